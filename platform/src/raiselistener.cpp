#include "raiselistener.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Copies that asked while the window had not come forward yet; later ones are turned away.
constexpr size_t maxCallers = 16;
// How long the listener rests after accept fails for want of descriptors or memory, and how
// often an asker tries again while the listener's queue is full.
constexpr auto retryPause = std::chrono::milliseconds(50);

bool addressOf(const std::string& path, sockaddr_un* address) {
    *address = sockaddr_un{};
    if (path.size() >= sizeof address->sun_path) return false;
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

sockaddr* generic(sockaddr_un* address) { return reinterpret_cast<sockaddr*>(address); }

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<int64_t>(0, left.count()));
}

// Connects a non-blocking socket, trying again while the listener's queue is full (a copy
// stopped or too busy to accept) until the deadline.
bool connectBy(int caller, sockaddr_un* address, Clock::time_point deadline) {
    for (;;) {
        if (connect(caller, generic(address), sizeof *address) == 0) return true;
        if (errno != EAGAIN && errno != EINTR) return false;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(retryPause);
    }
}

bool answeredBy(int caller, Clock::time_point deadline) {
    for (;;) {
        pollfd wait{caller, POLLIN, 0};
        const int ready = poll(&wait, 1, millisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char answer = 0;
        return recv(caller, &answer, 1, 0) == 1;
    }
}

}  // namespace

RaiseListener::RaiseListener(const std::string& socketPath, std::function<void()> request, uid_t listensFor)
    : path(socketPath), onRequest(std::move(request)), user(listensFor) {
    sockaddr_un address;
    if (!addressOf(path, &address)) return;
    socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return;
    // One left by a copy that ended without removing it: the lock is this copy's now.
    unlink(path.c_str());
    if (bind(socket, generic(&address), sizeof address) != 0 || listen(socket, 4) != 0) {
        hearNone();
        return;
    }
    try {
        thread = std::thread([this] { serve(); });
    } catch (const std::system_error&) {
        // Out of threads: with the socket gone, later copies are told at once rather than kept waiting.
        hearNone();
    }
}

void RaiseListener::hearNone() {
    close(socket);
    socket = -1;
    unlink(path.c_str());
}

RaiseListener::~RaiseListener() {
    if (socket < 0) return;
    stopping = true;
    // Ends the accept the thread waits in, and every later one.
    shutdown(socket, SHUT_RDWR);
    thread.join();
    for (int caller : callers) close(caller);
    hearNone();
}

void RaiseListener::serve() {
    while (!stopping) {
        const int caller = accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (caller >= 0) {
            if (hold(caller)) onRequest();
            continue;
        }
        // Out of descriptors or memory for now: later copies still ask, so the listener stays.
        if (!stopping) std::this_thread::sleep_for(retryPause);
    }
}

bool RaiseListener::hold(int caller) {
    ucred peer{};
    socklen_t size = sizeof peer;
    std::lock_guard<std::mutex> guard(callersMutex);
    if (getsockopt(caller, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != user ||
        callers.size() >= maxCallers) {
        close(caller);
        return false;
    }
    callers.push_back(caller);
    return true;
}

void RaiseListener::answer() {
    std::lock_guard<std::mutex> guard(callersMutex);
    for (int caller : callers) {
        // A caller that gave up has gone; writing to it must not end this copy.
        (void)!send(caller, "r", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        close(caller);
    }
    callers.clear();
}

bool RaiseListener::ask(const std::string& path, std::chrono::milliseconds patience) {
    sockaddr_un address;
    if (!addressOf(path, &address)) return false;
    const int caller = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (caller < 0) return false;
    const auto deadline = Clock::now() + patience;
    const bool answered = connectBy(caller, &address, deadline) && answeredBy(caller, deadline);
    close(caller);
    return answered;
}

}  // namespace platform
