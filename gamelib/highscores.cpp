/*
 * Stores a game's high-score table as one record of bytes and keeps it ordered best first in
 * memory. load and save build the store name from prefix and number. load fills the caller's
 * arrays only when the whole table reads back, and reports a missing count or a read failure
 * through RecordReport. save serializes the whole table before it writes anything. insert and
 * isHighScore work on arrays kept sorted best first, as load returns them.
 */
#include "highscores.h"
#include "ddataoutputstream.h"
#include "dexception.h"
#include "recordreport.h"
#include "storedrecord.h"

using dfc::io::DByteArrayOutputStream;
using dfc::io::DByteArrayOutputStreamPtr;
using dfc::io::DDataInputStreamPtr;
using dfc::io::DDataOutputStream;
using dfc::io::DDataOutputStreamPtr;
using dfc::lang::DExceptionPtr;
using dfc::lang::DintArray;
using dfc::lang::DintArrayPtr;
using dfc::lang::DStringArray;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;

namespace {

const char16_t* const replaced = u"the defaults replace them";

DStringPtr tableName(const DStringPtr& store) { return u"high scores " + store; }

}  // namespace

// Example: prefix "game" and number 2 give "gamehs2"; tableName then names it "high scores
// gamehs2".
DStringPtr HighScores::storeName(const DStringPtr& prefix, int number) { return prefix + u"hs" + number; }

bool HighScores::load(const DStringPtr& prefix, int number, DStringArrayPtr* names, DintArrayPtr* scores) {
    DStringPtr store = storeName(prefix, number);
    try {
        DDataInputStreamPtr in = StoredRecord::read(store);
        // A null stream means there is nothing stored: false with no report, so the caller falls
        // back on the defaults.
        if (!in) return false;
        int count = in->readUnsignedByte();
        // A count of 0 is read as damage, not as an empty table.
        if (count == 0) {
            RecordReport::unreadable(store, tableName(store), u"the table has no entries", replaced);
            return false;
        }
        // The entries go into fresh arrays, and the caller's arrays are replaced only after the
        // loop. A stream cut short throws before that, so names and scores keep their old
        // contents.
        DStringArrayPtr readNames = new DStringArray(count);
        DintArrayPtr readScores = new DintArray(count);
        for (int i = 0; i < count; ++i) {
            (*readNames)[i] = in->readUTF();
            (*readScores)[i] = in->readInt();
        }
        *names = readNames;
        *scores = readScores;
        return true;
    } catch (DExceptionPtr& e) {
        // Any DException while reading is reported with its reason and ends in false.
        RecordReport::unreadable(store, tableName(store), RecordReport::reasonOf(e), replaced);
        return false;
    }
}

void HighScores::save(const DStringPtr& prefix, int number, const DStringArrayPtr& names, const DintArrayPtr& scores) {
    DStringPtr store = storeName(prefix, number);
    try {
        DByteArrayOutputStreamPtr bytes = new DByteArrayOutputStream();
        DDataOutputStreamPtr out = new DDataOutputStream(bytes);
        // The count is written with write, which load reads back with readUnsignedByte; scores
        // must be at least as long as names.
        out->write(names->length);
        for (int i = 0; i < names->length; ++i) {
            out->writeUTF((*names)[i]);
            out->writeInt((*scores)[i]);
        }
        // The store is written only once every entry is in the byte stream, so a failure while
        // serializing leaves the old record.
        StoredRecord::write(store, bytes);
    } catch (DExceptionPtr& e) {
        RecordReport::unsaved(store, tableName(store), e);
    }
}

void HighScores::defaults(const DStringPtr& emptyText, DStringArrayPtr* names, DintArrayPtr* scores) {
    *names = new DStringArray(defaultEntries);
    *scores = new DintArray(defaultEntries);
    // Only the names are filled here; the scores stay as the new DintArray holds them.
    for (int i = 0; i < defaultEntries; ++i) (**names)[i] = unnamed(emptyText);
}

int HighScores::insert(const DStringArrayPtr& names, const DintArrayPtr& scores, const DStringPtr& name, int score) {
    int at = 0;
    while (at < scores->length && (*scores)[at] >= score) ++at;
    // The score beats no entry, so the table is left unchanged.
    if (at == scores->length) return -1;
    // Entries are shifted down from the bottom up to keep each copy's source unread, and the last
    // entry falls off.
    for (int i = scores->length - 1; i > at; --i) {
        (*names)[i] = (*names)[i - 1];
        (*scores)[i] = (*scores)[i - 1];
    }
    (*names)[at] = name;
    (*scores)[at] = score;
    return at;
}

bool HighScores::isHighScore(const DintArrayPtr& scores, int score) {
    // A null table holds no high score.
    if (!scores) return false;
    // Scans from the lowest entry upward; with the table best first, the last entry decides.
    // Example: {50,40,10} and 20 gives true at the last entry.
    for (int i = scores->length - 1; i >= 0; --i)
        if ((*scores)[i] < score) return true;
    return false;
}
