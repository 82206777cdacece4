#include "raiselistener.h"
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

bool addressOf(const std::string& path, sockaddr_un* address) {
    *address = sockaddr_un{};
    if (path.size() >= sizeof address->sun_path) return false;
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

sockaddr* generic(sockaddr_un* address) { return reinterpret_cast<sockaddr*>(address); }

}  // namespace

RaiseListener::RaiseListener(const std::string& socketPath, std::function<void()> request)
    : path(socketPath), onRequest(std::move(request)) {
    sockaddr_un address;
    if (!addressOf(path, &address)) return;
    socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return;
    // One left by a copy that ended without removing it: the lock is this copy's now.
    unlink(path.c_str());
    if (bind(socket, generic(&address), sizeof address) != 0 || listen(socket, 4) != 0) {
        close(socket);
        socket = -1;
        return;
    }
    thread = std::thread([this] { serve(); });
}

RaiseListener::~RaiseListener() {
    if (socket < 0) return;
    // Ends the accept the thread waits in.
    shutdown(socket, SHUT_RDWR);
    thread.join();
    close(socket);
    unlink(path.c_str());
}

void RaiseListener::serve() {
    for (;;) {
        const int caller = accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (caller < 0 && errno == EINTR) continue;
        if (caller < 0) return;
        close(caller);
        onRequest();
    }
}

bool RaiseListener::ask(const std::string& path) {
    sockaddr_un address;
    if (!addressOf(path, &address)) return false;
    const int caller = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (caller < 0) return false;
    const bool heard = connect(caller, generic(&address), sizeof address) == 0;
    close(caller);
    return heard;
}

}  // namespace platform
