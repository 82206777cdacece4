// A forked copy of the test program that talks with the test a byte at a time over two pipes.
// Each side closes the ends it does not use, so that a side that ends is an end of file to the
// other: a child that dies fails its test at once instead of leaving the test waiting.
#pragma once
#include <functional>
#include <string>
#include <sys/types.h>

class ChildProcess {
public:
    // The child runs body, handed its own side of the talk, and ends with status 0 unless body
    // ends it otherwise; an exception out of body aborts it.
    explicit ChildProcess(const std::function<void(ChildProcess& parent)>& body);
    // Closes this side's ends, which a child waiting in next hears as the end; lets a stopped
    // child go on, and waits for it to end.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void send(char byte);
    // The next byte from the other side; 0 when that side ended, or hung, without answering,
    // and then in the test a failure naming what was awaited.
    char next(const std::string& what);
    // The child's status as waitpid gives it, once it has ended; -1, and a failure, when it hangs
    // (it is killed then).
    int wait();
    pid_t id() const { return pid; }

private:
    int in = -1;
    int out = -1;
    pid_t pid = -1;
    bool waited = false;
    int status = -1;
};
