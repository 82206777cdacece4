/*
 * Switches only the file-system user id, and only when running as root; the destructor sets it
 * back to root.
 */
#include "unprivileged_files.h"
#include <sys/fsuid.h>
#include <unistd.h>

UnprivilegedFiles::UnprivilegedFiles() : root(geteuid() == 0) {
    if (root) setfsuid(nobody);
}

UnprivilegedFiles::~UnprivilegedFiles() {
    if (root) setfsuid(0);
}
