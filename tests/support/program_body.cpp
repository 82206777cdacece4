#include "program_body.h"
#include <gtest/gtest.h>
#include <string>
#include "dexception.h"
#include "dprintstream.h"
#include "dsystem.h"
#include "platform.h"

using dfc::io::DOutputStream;
using dfc::io::DOutputStreamPtr;
using dfc::io::DPrintStream;
using dfc::lang::DExceptionPtr;
using dfc::lang::DSystem;

namespace {

ProgramBody* current = nullptr;
// What the program printed while it started, kept until the body runs.
std::string said;
bool keeping = false;

// The diagnostic stream the program had, with a copy kept of what goes through while keeping:
// the person running the test still sees every line where it always went.
class KeepingStream : public DOutputStream {
public:
    explicit KeepingStream(const DOutputStreamPtr& through) : through(through) {}
    void write(int v) override {
        if (keeping && v != '\r') said += char(v);
        if (through) through->write(v);
    }
    void flush() override {
        if (through) through->flush();
    }
    // The stream it writes through is the program's, closed by the program.
    void close() override {}

private:
    DOutputStreamPtr through;
};

}  // namespace

ProgramBody::ProgramBody(const std::function<void()>& body) : body(body) {
    EXPECT_EQ(current, nullptr) << "a body handed to the program while another is";
    current = this;
    said.clear();
    keeping = false;
}

ProgramBody::~ProgramBody() {
    current = nullptr;
    keeping = false;
    said.clear();
}

void ProgramBody::startingUp() {
    said.clear();
    keeping = true;
    DSystem::err = new DPrintStream(new KeepingStream(DSystem::err));
}

void ProgramBody::run() {
    keeping = false;
    if (!current) return;
    current->bodyRan = true;
    try {
        current->body();
    } catch (DExceptionPtr& e) {
        ADD_FAILURE() << "exception: " << platform::narrow(e->toString()->chars());
    }
}

void ProgramBody::expectRan(int status) const {
    if (bodyRan) return;
    std::string lines = said;
    while (!lines.empty() && lines.back() == '\n') lines.pop_back();
    ADD_FAILURE() << "the test's body never ran: the program did not start (it ended with status " << status << ") and "
                  << (lines.empty() ? "said nothing on its diagnostic stream" : "said:\n" + lines);
}
