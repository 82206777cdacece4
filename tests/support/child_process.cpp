/*
 * Runs a test body in a forked child, linked to the parent by one pipe in each direction so that
 * either side can send single bytes and wait for the next one within a time limit. In the child,
 * the constructor runs the body and exits without returning. The destructor closes both ends,
 * continues the child and reaps it.
 */
#include "child_process.h"
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include "hang_guard.h"

namespace {

// An exception out of body ends the child as it ends a program, never returning into the tests.
[[noreturn]] void runAsChild(const std::function<void(ChildProcess& parent)>& body, ChildProcess& parent) noexcept {
    body(parent);
    // _exit skips the atexit handlers and static destructors inherited from the test program.
    _exit(0);
}

}  // namespace

ChildProcess::ChildProcess(const std::function<void(ChildProcess& parent)>& body) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes to a child process";
        return;
    }
    pid = fork();
    if (pid < 0) ADD_FAILURE() << "no child process";
    const bool inChild = pid == 0;
    in = inChild ? toChild[0] : fromChild[0];
    out = inChild ? fromChild[1] : toChild[1];
    // Each side closes the ends it does not use, so that the peer closing its write end gives
    // end-of-file.
    close(inChild ? toChild[1] : fromChild[1]);
    close(inChild ? fromChild[0] : toChild[0]);
    if (inChild) runAsChild(body, *this);
}

ChildProcess::~ChildProcess() {
    close(in);
    close(out);
    // SIGCONT lets a stopped child run on and end before wait reaps it.
    if (pid > 0) kill(pid, SIGCONT);
    wait();
}

void ChildProcess::send(char byte) { (void)!write(out, &byte, 1); }

char ChildProcess::next(const std::string& what) {
    if (in < 0) return 0;
    // The deadline is fixed once, so retries after EINTR do not extend the limit.
    const auto deadline = std::chrono::steady_clock::now() + hangLimit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{in, POLLIN, 0};
        const int polled = poll(&wait, 1, int(std::max<int64_t>(0, left.count())));
        if (polled < 0 && errno == EINTR) continue;
        char byte = 0;
        // A read that returns 0 after poll means the peer closed its end.
        if (polled == 1 && read(in, &byte, 1) == 1) return byte;
        // The test's end is the child's cue to end, no failure.
        if (pid == 0) return 0;
        if (polled == 0)
            ADD_FAILURE() << hungMessage(what);
        else
            ADD_FAILURE() << what << ": the child ended without answering";
        return 0;
    }
}

int ChildProcess::wait() {
    // The status is kept after the first call. The child, and a parent whose fork failed, never
    // wait.
    if (waited || pid <= 0) return status;
    waited = true;
    // If the child has not ended by the limit, it is killed, reaped, and the status becomes -1.
    if (!waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, "the child process has not ended")) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        status = -1;
    }
    return status;
}
