/*
 * Reads and writes record 1 of a named record store: read wraps that record's bytes in a data
 * stream, and write replaces the record, or adds one when the store has none.
 */
#include "storedrecord.h"
#include "dbytearrayinputstream.h"
#include "drecordstore.h"

using dfc::io::DByteArrayInputStream;
using dfc::io::DByteArrayOutputStreamPtr;
using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::lang::DbyteArrayPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::rms::DRecordStore;
using dfc::microedition::rms::DRecordStoreNotFoundExceptionPtr;
using dfc::microedition::rms::DRecordStorePtr;

DDataInputStreamPtr StoredRecord::read(const DStringPtr& store) {
    DRecordStorePtr records;
    try {
        // Opened without creating it, so reading never makes an empty store.
        records = DRecordStore::openRecordStore(store, false);
    } catch (DRecordStoreNotFoundExceptionPtr&) {
        // A missing store holds no record; the first save makes it, and names a failure to.
        return DDataInputStreamPtr();
    }
    // A store with no records gives null, just as a missing one does.
    if (records->getNumRecords() < 1) return DDataInputStreamPtr();
    // The stream is built over the array getRecord returned before the store is closed.
    DDataInputStreamPtr in = new DDataInputStream(new DByteArrayInputStream(records->getRecord(1)));
    records->closeRecordStore();
    return in;
}

void StoredRecord::write(const DStringPtr& store, const DByteArrayOutputStreamPtr& bytes) {
    DRecordStorePtr records = DRecordStore::openRecordStore(store, true);
    DbyteArrayPtr record = bytes->toByteArray();
    // The record count decides between replacing record 1 and adding the first record; the full
    // length of the array from toByteArray is written.
    if (records->getNumRecords() >= 1) records->setRecord(1, record, 0, record->length);
    else records->addRecord(record, 0, record->length);
    records->closeRecordStore();
}
