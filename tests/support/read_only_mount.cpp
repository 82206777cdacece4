/*
 * Gives the process a private mount namespace once, then mounts a 64k read-only tmpfs over the
 * folder. If either step fails, the system's error text is kept instead.
 */
#include "read_only_mount.h"
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace {

// Once a process: mounts made from here on stay in it.
std::string ownMountNamespace() {
    static const std::string failure = [] {
        if (unshare(CLONE_NEWNS) != 0) return "unshare: " + std::string(std::strerror(errno));
        // Making every mount private keeps mounts made afterwards from propagating out of the new
        // namespace.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "private mounts: " + std::string(std::strerror(errno));
        return std::string();
    }();
    return failure;
}

}  // namespace

ReadOnlyMount::ReadOnlyMount(const std::string& folder) : folder(folder), why(ownMountNamespace()) {
    if (why.empty() && mount("mossyard-test", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        why = "mount: " + std::string(std::strerror(errno));
}

ReadOnlyMount::~ReadOnlyMount() {
    // A lazy detach, which succeeds even while files in the folder are still open.
    if (why.empty()) umount2(folder.c_str(), MNT_DETACH);
}
