// Files as a user of no privileges meets them, for this thread, while it lasts: root would read
// and write a file or folder whatever its mode says. Under another user the thread is unprivileged
// already and nothing changes.
#pragma once
#include <sys/types.h>

class UnprivilegedFiles {
public:
    UnprivilegedFiles();
    ~UnprivilegedFiles();
    UnprivilegedFiles(const UnprivilegedFiles&) = delete;
    UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

private:
    static constexpr uid_t nobody = 65534;
    bool root;
};
