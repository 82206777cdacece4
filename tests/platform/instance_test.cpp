#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include "ce.h"
#include "headless.h"

namespace {

// The headless device with the desktop's rule that only one copy runs.
class SingleCopyBackend : public platform::headless::HeadlessBackend {
    bool singleInstance() const override { return true; }
};

LRESULT quietProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }

HWND openWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = quietProc;
    wc.lpszClassName = u"GameEngine";
    RegisterClassW(&wc);
    return CreateWindowExW(0, u"GameEngine", u"Mossvane", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

std::string useRuntimeFolder() {
    std::string runtime = ::testing::TempDir() + "runtime-XXXXXX";
    if (!mkdtemp(runtime.data())) ADD_FAILURE() << "no runtime folder";
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    platform::resetState();
    platform::useBackend(std::make_unique<SingleCopyBackend>());
    return runtime;
}

// The first copy, forked: it opens its window and says so ('o'), sends 'r' for each request
// for its window, and ends with the object. Given a runtime folder, it removes every socket
// there once its window is open, so that no request reaches it.
class FirstCopy {
public:
    explicit FirstCopy(const std::string& removeSocketsIn = "") {
        if (pipe(ready) != 0 || pipe(done) != 0) ADD_FAILURE() << "no pipes";
        pid = fork();
        if (pid != 0) return;
        const int out = ready[1];
        platform::onRaiseRequest([out] { (void)!write(out, "r", 1); });
        char byte = openWindow() ? 'o' : 'x';
        if (!removeSocketsIn.empty())
            for (const auto& entry : std::filesystem::directory_iterator(removeSocketsIn))
                if (entry.is_socket()) std::filesystem::remove(entry.path());
        (void)!write(out, &byte, 1);
        (void)!read(done[0], &byte, 1);
        _exit(0);
    }
    ~FirstCopy() {
        char byte = 0;
        (void)!write(done[1], &byte, 1);
        waitpid(pid, nullptr, 0);
        for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
    }
    // The next byte the copy sends; 0 when none comes within ten seconds.
    char next() {
        pollfd wait{ready[0], POLLIN, 0};
        char byte = 0;
        if (poll(&wait, 1, 10000) == 1 && read(ready[0], &byte, 1) == 1) return byte;
        return 0;
    }

private:
    int ready[2], done[2];
    pid_t pid;
};

}  // namespace

// The second first copy starts where the first, ended at once, left its socket behind.
TEST(SingleInstance, ASecondCopyFindsTheWindowOfTheFirstAndAsksItToTheFront) {
    useRuntimeFolder();
    for (int run = 0; run < 2; ++run) {
        FirstCopy first;
        ASSERT_EQ(first.next(), 'o');

        HWND found = FindWindowW(u"GameEngine", u"Mossvane");
        EXPECT_NE(found, nullptr);
        EXPECT_EQ(openWindow(), nullptr);  // the lock is taken
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(found) | 1)));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the first copy answers for itself, run " << run;
        EXPECT_EQ(first.next(), 'r') << run;
        platform::resetState();
        platform::useBackend(std::make_unique<SingleCopyBackend>());
    }
    EXPECT_EQ(FindWindowW(u"GameEngine", u"Mossvane"), nullptr);  // the first copy has ended
    EXPECT_NE(openWindow(), nullptr);
    platform::resetState();
    platform::useBackend(nullptr);
}

TEST(SingleInstance, AFirstCopyThatCannotBeAskedIsNamed) {
    const std::string runtime = useRuntimeFolder();
    {
        FirstCopy first(runtime);
        ASSERT_EQ(first.next(), 'o');
        HWND found = FindWindowW(u"GameEngine", u"Mossvane");
        ASSERT_NE(found, nullptr);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(SetForegroundWindow(found));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Mossvane is already running; switch to its window.\n");
    }
    platform::resetState();
    platform::useBackend(nullptr);
}
