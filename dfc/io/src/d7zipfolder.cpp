/*
 * Checks a folder's coder, LZMA dictionary and stored bounds, then unpacks the start of its
 * output: LZMA through a packed stream, Copy by reading straight from its packed start. The header
 * reader runs these checks before each unpack.
 */
#include "d7zipfolder.h"
#include "d7ziplzma.h"
#include "d7zippackedstream.h"
#include "d7ziprefusal.h"

namespace dfc::io {

using namespace d7zip;

void D7zipFolder::checkCoder(const std::string& packed) const {
    if (coder == Coder::other)
        refuseRepackable(otherCoder + " packs " + packed + ": this program unpacks Copy and LZMA only");
}

void D7zipFolder::checkDictionary(const std::string& subject) const {
    if (coder == Coder::lzma && dictionaryOf(lzmaProperties) > maxDictionary)
        refuse(subject + " uses an LZMA dictionary of " + sizeText(dictionaryOf(lzmaProperties)) + ", more than the " +
               sizeText(maxDictionary) + " this program unpacks with");
}

void D7zipFolder::checkStored(const D7zipFile& file, const std::string& subject) const {
    const uint64_t fileSize = file.size();
    // Tested as a difference, so packStart plus packSize never overflows.
    if (packStart > fileSize || packSize > fileSize - packStart)
        damaged(subject, "its packed bytes lie past the end of the file");
    // A Copy folder stores its bytes as they are, so the two sizes must be equal.
    if (coder == Coder::copy && packSize != unpackSize)
        damaged(subject,
                "its folder claims " + countText(unpackSize, "byte") + " and stores " + std::to_string(packSize));
}

std::vector<uint8_t> D7zipFolder::unpack(const D7zipFile& file, uint64_t wanted, const std::string& subject) const {
    if (coder == Coder::lzma) {
        D7zipPackedStream packed(file, packStart, packSize);
        return unpackLzma(packed, lzmaProperties, wanted, subject);
    }
    // Copy reads only the first wanted bytes, the part of the folder that the entry ends in.
    return file.read(packStart, wanted);
}

}  // namespace dfc::io
