// Only one copy of the program runs in a window on a display at a time: the first holds a lock
// file named after its window class, title and display, in a folder of the user's own, and
// listens beside it for later copies that ask for its window.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "displaykey.h"
#include "state.h"

namespace platform {
namespace {

// Without a runtime folder (su, ssh, cron) the one every user shares.
std::string runtimeBase() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    return dir && *dir ? dir : "/tmp";
}

// Told once: without the lock, a second copy may open a second window.
void tellUnlocked(const std::string& why) {
    if (!state().instanceLockTold)
        std::fprintf(stderr, "mossyard: %s; running without the one-window lock\n", why.c_str());
    state().instanceLockTold = true;
}

// What stands at folder when it is not the user's own folder, closed to others; empty when it is.
std::string foreignFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::string("cannot be made: ") + strerror(errno);
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0) return std::string("cannot be read: ") + strerror(errno);
    if (S_ISLNK(info.st_mode)) return "is a link";
    if (!S_ISDIR(info.st_mode)) return "is no folder";
    if (info.st_uid != state().instanceUser) return "belongs to another user";
    if (info.st_mode & 077) return "is open to other users";
    return "";
}

// The folder of the lock and the socket; empty when there is none of the user's own. Others
// cannot put anything in it, so nothing there leads elsewhere.
std::string instanceFolder() {
    const std::string folder = runtimeBase() + "/mossyard-" + std::to_string(state().instanceUser);
    const std::string why = foreignFolder(folder);
    if (why.empty()) return folder;
    tellUnlocked("the lock folder " + folder + " " + why);
    return "";
}

// The lock's or the socket's name in the folder, by the ending.
std::string instancePath(const std::string& folder, const std::u16string& className, const std::u16string& title,
                         const char* ending) {
    std::string name =
        narrow(className) + "-" + narrow(title) + "-" +
        displayKey(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr(":.+-_", c)) c = '_';
    return folder + "/" + name + ending;
}

// The lock file, open; -1 when there is none to take.
int openLock(const std::string& folder, const std::u16string& className, const std::u16string& title) {
    if (folder.empty()) return -1;
    const std::string path = instancePath(folder, className, title, ".lock");
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) tellUnlocked("the lock " + path + " cannot be opened: " + strerror(errno));
    return fd;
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

void raiseAnswered() {
    std::lock_guard<std::mutex> hold(state().raiseListenerMutex);
    if (state().raiseListener) state().raiseListener->answer();
}

bool instanceLockTake(const std::u16string& className, const std::u16string& title) {
    if (state().instanceLock >= 0) return true;
    const std::string folder = instanceFolder();
    const int fd = openLock(folder, className, title);
    if (fd < 0) return true;  // no lock to take: run anyway
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    state().instanceLock = fd;
    // Held while the listener starts: a request it hears at once is answered once it is in place.
    std::lock_guard<std::mutex> hold(state().raiseListenerMutex);
    state().raiseListener = std::make_unique<RaiseListener>(instancePath(folder, className, title, ".raise"),
                                                            raiseRequested, state().instanceUser);
    return true;
}

bool instanceLockHeldElsewhere(const std::u16string& className, const std::u16string& title) {
    if (state().instanceLock >= 0) return false;
    const int fd = openLock(instanceFolder(), className, title);
    if (fd < 0) return false;
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

bool instanceRaise(const std::u16string& className, const std::u16string& title) {
    const std::string folder = instanceFolder();
    return !folder.empty() &&
           RaiseListener::ask(instancePath(folder, className, title, ".raise"), state().raisePatience);
}

void setStartOptions(std::string options) { state().startOptions = std::move(options); }

void tellRunning(const std::u16string& title, bool raised) {
    const std::string& options = state().startOptions;
    if (raised && options.empty()) return;
    const std::string unused = options.empty() ? "" : " (it keeps its own options, not " + options + ")";
    std::fprintf(stderr, "%s is already running; %s%s.\n", narrow(title).c_str(),
                 raised ? "its window came forward" : "switch to its window", unused.c_str());
}

void instanceLockRelease() {
    std::unique_ptr<RaiseListener> listener;
    {
        std::lock_guard<std::mutex> hold(state().raiseListenerMutex);
        listener = std::move(state().raiseListener);
    }
    // Ended outside the lock: its thread may be waiting for it in raiseAnswered.
    listener.reset();
    if (state().instanceLock < 0) return;
    close(state().instanceLock);
    state().instanceLock = -1;
}

}  // namespace platform
