// Only one copy of the program runs at a time: the first holds a lock file in the user's
// runtime directory, named after its window class and title, and listens beside it for later
// copies that ask for its window.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdlib>
#include "state.h"

namespace platform {
namespace {

// The lock's path, or the socket's beside it, by the ending.
std::string instancePath(const std::u16string& className, const std::u16string& title, const char* ending) {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    std::string base = dir && *dir ? dir : "/tmp";
    std::string name = narrow(className) + "-" + narrow(title);
    for (char& c : name)
        if (c == '/' || c == ' ') c = '_';
    return base + "/mossyard-" + std::to_string(getuid()) + "-" + name + ending;
}

std::string lockPath(const std::u16string& className, const std::u16string& title) {
    return instancePath(className, title, ".lock");
}

std::string raisePath(const std::u16string& className, const std::u16string& title) {
    return instancePath(className, title, ".raise");
}

void raiseRequested() {
    std::lock_guard<std::mutex> hold(state().raiseMutex);
    if (state().raiseHandler) state().raiseHandler();
}

}  // namespace

void onRaiseRequest(std::function<void()> handler) {
    std::lock_guard<std::mutex> hold(state().raiseMutex);
    state().raiseHandler = std::move(handler);
}

bool instanceLockTake(const std::u16string& className, const std::u16string& title) {
    if (state().instanceLock >= 0) return true;
    int fd = open(lockPath(className, title).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;  // no runtime directory to lock in: run anyway
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    state().instanceLock = fd;
    state().raiseListener = std::make_unique<RaiseListener>(raisePath(className, title), raiseRequested);
    return true;
}

bool instanceLockHeldElsewhere(const std::u16string& className, const std::u16string& title) {
    if (state().instanceLock >= 0) return false;
    int fd = open(lockPath(className, title).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

bool instanceRaise(const std::u16string& className, const std::u16string& title) {
    return RaiseListener::ask(raisePath(className, title));
}

void instanceLockRelease() {
    state().raiseListener.reset();
    if (state().instanceLock < 0) return;
    close(state().instanceLock);
    state().instanceLock = -1;
}

}  // namespace platform
