// An empty file system mounted read-only over a folder, while it lasts: the system then refuses
// every write in it as a read-only disk does, whatever the writer's privileges. The mount lives
// in a mount namespace of this process's own, so that nothing outside the test sees it; where
// the sandbox allows neither, `refused` says why and the folder stays as it was.
#pragma once
#include <string>

class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const std::string& folder);
    ~ReadOnlyMount();
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

    // Empty when the mount stands; else the system's reason it could not be made.
    const std::string& refused() const { return why; }

private:
    std::string folder;
    std::string why;
};
