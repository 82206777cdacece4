// The running copy of the program listens on a socket beside its lock; a later copy that finds
// it running asks there for its window to come to the front.
#pragma once
#include <functional>
#include <string>
#include <thread>

namespace platform {

class RaiseListener {
public:
    // Hears requests on the socket at path, on a thread of its own, and passes each to onRequest
    // there. Without a socket (a path too long for one, a folder it may not write) it hears none.
    RaiseListener(const std::string& path, std::function<void()> onRequest);
    ~RaiseListener();
    RaiseListener(const RaiseListener&) = delete;
    RaiseListener& operator=(const RaiseListener&) = delete;

    // Asks the copy listening at path; false when none listens there.
    static bool ask(const std::string& path);

private:
    void serve();

    std::string path;
    std::function<void()> onRequest;
    int socket = -1;
    std::thread thread;
};

}  // namespace platform
