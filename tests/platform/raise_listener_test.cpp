// The running copy's socket: a later copy that asks for the window waits for the answer that the
// window came forward, and no longer than it was told to.
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "hang_guard.h"
#include "raiselistener.h"
#include "temp_folder.h"

using platform::RaiseListener;
using namespace std::chrono_literals;

namespace {

// What ask gave, run in a child process: 1 answered, 0 not, -1 (and a failure) when it hung.
int askedInChild(const std::function<bool()>& ask) {
    const pid_t pid = fork();
    if (pid == 0) _exit(ask() ? 0 : 1);
    int status = 0;
    if (!waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, "the asking copy is still running")) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
}

char readByte(int fd) {
    char byte = 0;
    return read(fd, &byte, 1) == 1 ? byte : 0;
}

class RaiseListenerTest : public ::testing::Test {
protected:
    TempFolder folder;
    const std::string path = folder.file("raise");
};

}  // namespace

TEST_F(RaiseListenerTest, AnAskIsAnsweredOnlyOnceTheWindowCameForward) {
    std::atomic<int> requests = 0;
    RaiseListener listener(path, [&] { ++requests; });
    EXPECT_FALSE(RaiseListener::ask(path, 200ms)) << "the request was heard, but the window has not come forward";
    // Heard on the listener's thread, which a loaded machine may run only after the ask gave up.
    waitUntil([&] { return requests >= 1; }, "the request is still not heard");
    EXPECT_EQ(requests, 1);

    std::future<bool> asked = std::async(std::launch::async, [&] { return RaiseListener::ask(path, hangLimit); });
    waitUntil([&] { return requests >= 2; }, "the second request is still not heard");
    listener.answer();
    EXPECT_TRUE(asked.get());
}

// A copy too busy to bring its window holds sixteen askers; the next is turned away at once.
TEST_F(RaiseListenerTest, AtMostSixteenAskersWaitForTheAnswer) {
    std::atomic<int> requests = 0;
    RaiseListener listener(path, [&] { ++requests; });
    std::vector<std::future<bool>> waiting;
    for (int n = 0; n < 16; ++n)
        waiting.push_back(std::async(std::launch::async, [&] { return RaiseListener::ask(path, hangLimit); }));
    waitUntil([&] { return requests >= 16; }, "sixteen requests are still not heard");
    // Turned away, the next asker hears so at once; held, it would be one more request.
    std::future<bool> turnedAway = std::async(std::launch::async, [&] { return RaiseListener::ask(path, hangLimit); });
    waitUntil([&] { return requests > 16 || turnedAway.wait_for(0s) == std::future_status::ready; },
              "the seventeenth asker is neither turned away nor held");
    EXPECT_EQ(requests, 16) << "held as well";
    listener.answer();
    EXPECT_FALSE(turnedAway.get());
    for (auto& asked : waiting) EXPECT_TRUE(asked.get());
}

// A copy stopped (Ctrl-Z) accepts nothing: its queue fills, and a connect on a full queue would
// wait for ever.
TEST_F(RaiseListenerTest, ACopyThatAcceptsNothingIsNoAnswerEachTime) {
    const int stopped = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(stopped, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(stopped, 1), 0);
    const auto ask = [&] { return RaiseListener::ask(path, 100ms); };
    EXPECT_EQ(askedInChild(ask), 0) << "queued, never answered";

    std::vector<int> queued;
    for (int n = 0; n < 64; ++n) {
        const int caller = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        queued.push_back(caller);
        if (connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) break;
    }
    ASSERT_EQ(errno, EAGAIN) << "the queue never filled";
    for (int start = 0; start < 7; ++start) EXPECT_EQ(askedInChild(ask), 0) << "start " << start;
    for (int caller : queued) close(caller);
    close(stopped);
}

// Run out of descriptors, accept fails; once there are some again, the listener hears the copies
// that ask. The first caller takes the one descriptor the listener kept for accepting, and is held
// unanswered, so that accept fails for the next.
TEST_F(RaiseListenerTest, ListensOnAfterAcceptFails) {
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        std::atomic<bool> answering = false;
        RaiseListener* self = nullptr;
        RaiseListener listener(path, [&] {
            if (answering) self->answer();
        });
        self = &listener;
        rlimit all{};
        getrlimit(RLIMIT_NOFILE, &all);
        rlimit few = all;
        few.rlim_cur = 64;
        setrlimit(RLIMIT_NOFILE, &few);
        std::vector<int> filler;
        for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) filler.push_back(fd);
        (void)!write(fromChild[1], "f", 1);
        readByte(toChild[0]);
        for (int fd : filler) close(fd);
        setrlimit(RLIMIT_NOFILE, &all);
        answering = true;
        (void)!write(fromChild[1], "e", 1);
        readByte(toChild[0]);
        _exit(0);
    }
    ASSERT_EQ(readByte(fromChild[0]), 'f');
    EXPECT_FALSE(RaiseListener::ask(path, 300ms)) << "held";
    EXPECT_FALSE(RaiseListener::ask(path, 300ms)) << "no descriptor to accept with";
    (void)!write(toChild[1], "e", 1);
    ASSERT_EQ(readByte(fromChild[0]), 'e');
    EXPECT_TRUE(RaiseListener::ask(path, hangLimit));
    (void)!write(toChild[1], "d", 1);
    waitpid(pid, nullptr, 0);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
}

TEST_F(RaiseListenerTest, AnotherUsersAskIsNotHeard) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can ask as another user";
    std::atomic<int> requests = 0;
    RaiseListener listener(path, [&] {
        ++requests;
        listener.answer();
    });
    // Open to everyone, as a socket in a shared folder would be.
    chmod(folder.path().c_str(), 0755);
    chmod(path.c_str(), 0777);
    EXPECT_EQ(askedInChild([&] { return setuid(65534) == 0 && RaiseListener::ask(path, 300ms); }), 0);
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(RaiseListener::ask(path, hangLimit));
    EXPECT_EQ(requests, 1);
}
