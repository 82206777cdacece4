/*
 * Keeps each option as one int in the record store "op_" + key, through StoredRecord. A failed
 * save or an unreadable value is reported through RecordReport and never thrown, and load then
 * falls back to the default.
 */
#include "options.h"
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
using dfc::lang::DStringPtr;

namespace {

DStringPtr storeName(const DStringPtr& key) { return u"op_" + key; }

}  // namespace

void Options::save(const DStringPtr& key, int value) {
    try {
        DByteArrayOutputStreamPtr bytes = new DByteArrayOutputStream();
        // writeInt gives the four big-endian bytes of the value.
        DDataOutputStreamPtr(new DDataOutputStream(bytes))->writeInt(value);
        StoredRecord::write(storeName(key), bytes);
    } catch (DExceptionPtr& e) {
        RecordReport::unsaved(storeName(key), u"option " + key, e);
    }
}

int Options::load(const DStringPtr& key, int defaultValue, Range range) {
    DStringPtr reason;
    try {
        DDataInputStreamPtr in = StoredRecord::read(storeName(key));
        // A store that holds nothing yet is no fault: the default comes back and nothing is
        // reported.
        if (!in) return defaultValue;
        const int value = in->readInt();
        // Both ends are inclusive: a range of 0 to 3 accepts 3 and refuses 4.
        if (value >= range.lowest && value <= range.highest) return value;
        reason = DStringPtr(u"the value ") + value + u" lies outside " + range.lowest + u" to " + range.highest;
    } catch (DExceptionPtr& e) {
        reason = RecordReport::reasonOf(e);
    }
    RecordReport::unreadable(storeName(key), u"option " + key, reason, u"its default is used");
    return defaultValue;
}
