#include <csignal>
#include <signal.h>
#include "state.h"

namespace platform {
namespace {

// Set by the handler, taken by the message pump: all a handler may safely do.
volatile std::sig_atomic_t endAsked = 0;

void noteEnd(int) { endAsked = 1; }

}  // namespace

void endOnSignals() {
    struct sigaction asked {};
    asked.sa_handler = noteEnd;
    sigemptyset(&asked.sa_mask);
    asked.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &asked, nullptr);
    // A write to a pipe whose reader is gone then fails, and its line is dropped.
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    sigaction(SIGPIPE, &ignored, nullptr);
}

void deliverAskedEnd() {
    // Kept until there is a window to close: asked during the start, the end comes once it is up.
    if (!endAsked || !mainWindow()) return;
    endAsked = 0;
    deliverClose();
}

}  // namespace platform
