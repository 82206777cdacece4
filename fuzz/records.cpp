// The saved records, read back as the game menu reads them: the first byte chooses a stored
// high-score table (even) or a stored option (odd), the rest is the record. Its seeds, in
// fuzz/corpus/records, are a table and an option as the game saves them.
// Seeds:
// Timeout: 20 s
#include "drecordstore.h"
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "highscores.h"
#include "options.h"

namespace {

void store(const char16_t* name, const uint8_t* data, size_t size) {
    using dfc::microedition::rms::DRecordStore;
    dfc::microedition::rms::DRecordStorePtr records = DRecordStore::openRecordStore(name, true);
    dfc::lang::DbyteArrayPtr bytes = new dfc::lang::DbyteArray(int(size));
    for (size_t i = 0; i < size; ++i) bytes[int(i)] = int8_t(data[i]);
    records->setRecord(1, bytes, 0, bytes->length);
    records->closeRecordStore();
}

bool readRecord(const uint8_t* data, size_t size) {
    if (size == 0) return false;
    if (data[0] % 2 == 1) {
        store(u"op_fzsound", data + 1, size - 1);
        Options::load(u"fzsound", 2);
        return true;
    }
    store(u"fzhs1", data + 1, size - 1);
    dfc::lang::DStringArrayPtr names;
    dfc::lang::DintArrayPtr scores;
    if (!HighScores::load(u"fz", 1, &names, &scores)) return false;
    HighScores::isHighScore(scores, 100);
    return true;
}

const fuzz::Target target("records", readRecord);

}  // namespace
