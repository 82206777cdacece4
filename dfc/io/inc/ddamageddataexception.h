#pragma once
#include <vector>
#include "ddamageddataexception.ptr"
#include "dioexception.h"

namespace dfc::io {

// Data of the data archive (or a file beside the program) that cannot be used. Its message is
// the whole diagnostic in the user's terms, what is missing or damaged and where, with nothing
// of the source that noticed it: whoever stops on it prints that one line.
class DDamagedDataException : public DIOException {
public:
    using DIOException::DIOException;
    lang::DStringPtr toString() override { return u"DDamagedDataException"; }

    // Why entries cannot be read that are neither in the open data archive nor beside the
    // program: tried lists them as the archive would, in the order tried, and note follows them.
    // An entry the archive holds inside a folder or in another case is pointed to.
    static lang::DStringPtr missingReason(const std::vector<lang::DStringPtr>& tried,
                                          const lang::DStringPtr& note = u"");
};

}  // namespace dfc::io
