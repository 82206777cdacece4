/*
 * Builds the sentence telling a user that an entry could not be found and where it was sought,
 * adding how to repack it when the archive holds it under a slightly different name.
 */
#include "ddamageddataexception.h"
#include "d7zipinputstream.h"

namespace dfc::io {

using lang::DStringPtr;

namespace {

// Where the archive holds an entry tried under a name a little off, and what to do about it.
DStringPtr misplaced(const std::vector<DStringPtr>& tried) {
    // Only the first tried entry with a lookalike is reported; if none has one, nothing is added.
    for (const DStringPtr& entry : tried) {
        const DStringPtr held = D7zipInputStream::lookalike(entry);
        if (!held) continue;
        const DStringPtr holds = u"; the archive holds " + entry + u" as " + held + u": ";
        if (held->length() == entry->length()) return holds + u"names differ in case only, and must match";
        // A longer held name means the entry sits inside a folder: held "pics/a.png" names the
        // folder "pics".
        return holds + u"pack the contents of its folder " + held->substring(0, held->indexOf(u'/')) +
               u", not the folder";
    }
    return u"";
}

}  // namespace

DStringPtr DDamagedDataException::missingReason(const std::vector<DStringPtr>& tried, const DStringPtr& note) {
    // tried must hold at least one entry; two entries read as "a nor b".
    DStringPtr entries = tried.front();
    for (size_t i = 1; i < tried.size(); ++i) entries = entries + u" nor " + tried[i];
    const DStringPtr archive = D7zipInputStream::archivePath();
    const DStringPtr lacking = archive ? u"the data archive " + archive + u" has no readable entry " + entries + note
                                       : u"no data archive is open to hold " + entries + note;
    return lacking + u" and there is no such file beside the program" + misplaced(tried);
}

}  // namespace dfc::io
