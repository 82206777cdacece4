/*
 * Formats the lines about a record that could not be read or saved, adding the store's folder on
 * this machine, and passes them to DamageLog. DamageLog is given a key made of the folder and the
 * reason, so one cause is named once, whether it met a read or a save.
 */
#include "recordreport.h"
#include <string>
#include "ce_registry.h"
#include "damagelog.h"
#include "dioexception.h"
#include "drecordstore.h"

using dfc::io::DEOFException;
using dfc::lang::DExceptionPtr;
using dfc::lang::DString;
using dfc::lang::DStringPtr;
using dfc::microedition::rms::DRecordStore;

namespace {

// "<failure> <what> in <folder>: <reason><outcome>", unless the store was named for that reason.
void name(const DStringPtr& store, const char16_t* failure, const DStringPtr& what, const DStringPtr& reason,
          const DStringPtr& outcome) {
    DStringPtr folder = DRecordStore::hostFolder(store);
    // The first argument is that key; the second is the line shown, for example "can't read option
    // sound in <folder>: the record is cut short; its default is used".
    DamageLog::name(folder + u": " + reason, failure + what + u" in " + folder + u": " + reason + outcome);
}

}  // namespace

void RecordReport::unreadable(const DStringPtr& store, const DStringPtr& what, const DStringPtr& reason,
                              const char16_t* outcome) {
    name(store, u"can't read ", what, reason, DStringPtr(u"; ") + outcome);
}

void RecordReport::unsaved(const DStringPtr& store, const DStringPtr& what, const DExceptionPtr& error) {
    name(store, u"can't save ", what, reasonOf(error), u"");
}

DStringPtr RecordReport::reasonOf(const DExceptionPtr& error) {
    std::u16string system = RegFailureReason();
    // A reason from the registry takes precedence over anything the stream's exception could tell.
    if (!system.empty()) return new DString(system.c_str());
    // An end of stream means the record holds fewer bytes than its reader needs; any other
    // exception counts as malformed.
    return dynamic_cast<DEOFException*>(error.get()) ? u"the record is cut short" : u"the record is malformed";
}
