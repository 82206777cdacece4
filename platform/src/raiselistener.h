// The running copy of the program listens on a socket beside its lock; a later copy that finds
// it running asks there for its window to come to the front, and waits for the answer.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

class RaiseListener {
public:
    // Hears requests of user on the socket at path, on a thread of its own, and passes each to
    // onRequest there. Without a socket (a path too long for one, a folder it may not write) or a
    // thread it hears none.
    RaiseListener(const std::string& path, std::function<void()> onRequest, uid_t user = geteuid());
    ~RaiseListener();
    RaiseListener(const RaiseListener&) = delete;
    RaiseListener& operator=(const RaiseListener&) = delete;

    // The window has come forward: every copy that asked so far is told.
    void answer();

    // Asks the copy listening at path and waits at most patience for its answer; false when none
    // listens there or it does not answer in time (stopped, or too busy to bring its window).
    static bool ask(const std::string& path, std::chrono::milliseconds patience);

private:
    void hearNone();
    void serve();
    // Keeps a caller of the user until the answer; drops any other.
    bool hold(int caller);

    std::string path;
    std::function<void()> onRequest;
    uid_t user;
    int socket = -1;
    std::atomic<bool> stopping = false;
    std::mutex callersMutex;
    std::vector<int> callers;
    std::thread thread;
};

}  // namespace platform
