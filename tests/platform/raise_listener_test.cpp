// The running copy's socket: a later copy that asks for the window waits for the answer that the
// window came forward, and no longer than it was told to.
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>
#include "child_process.h"
#include "hang_guard.h"
#include "raiselistener.h"
#include "temp_folder.h"

using platform::RaiseListener;
using namespace std::chrono_literals;

namespace {

// What ask gave, run in a child process: 1 answered, 0 not, -1 (and a failure) when it hung.
int askedInChild(const std::function<bool()>& ask) {
    ChildProcess child([&](ChildProcess&) { _exit(ask() ? 0 : 1); });
    const int status = child.wait();
    if (status < 0) return -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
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
    ChildProcess child([&](ChildProcess& test) {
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
        test.send('f');
        test.next("the test's asks without descriptors");
        for (int fd : filler) close(fd);
        setrlimit(RLIMIT_NOFILE, &all);
        answering = true;
        test.send('e');
        test.next("the end of the test");
    });
    ASSERT_EQ(child.next("the listener's copy has not used up its descriptors"), 'f');
    EXPECT_FALSE(RaiseListener::ask(path, 300ms)) << "held";
    EXPECT_FALSE(RaiseListener::ask(path, 300ms)) << "no descriptor to accept with";
    child.send('e');
    ASSERT_EQ(child.next("the listener's copy has not got its descriptors back"), 'e');
    EXPECT_TRUE(RaiseListener::ask(path, hangLimit));
}

// Out of threads, the listener keeps no socket: no descriptor stays open, nothing is left at the
// path, and a later copy's ask is no answer at once rather than one waited for.
TEST_F(RaiseListenerTest, WithoutAThreadNoSocketIsKept) {
    ChildProcess child([&](ChildProcess&) {
        // Root may start threads past the limit: the child gives up its rights first.
        if (geteuid() == 0 && (chmod(folder.path().c_str(), 0777) != 0 || setuid(65534) != 0)) _exit(2);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_NPROC, &none);
        try {
            std::thread([] {}).join();
            _exit(3);
        } catch (const std::system_error&) {}
        const int free = open("/dev/null", O_RDONLY);
        close(free);
        RaiseListener listener(path, [] {});
        const int next = open("/dev/null", O_RDONLY);
        if (next != free) _exit(4);
        if (access(path.c_str(), F_OK) == 0) _exit(5);
        _exit(RaiseListener::ask(path, hangLimit) ? 6 : 0);
    });
    const int status = child.wait();
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no rights to give up, 3: threads still start, 4: a descriptor kept, "
                                         "5: a socket left at the path, 6: answered";
}

// A listener of another user's turns this user's ask away.
TEST_F(RaiseListenerTest, AnotherUsersAskIsNotHeard) {
    std::atomic<int> requests = 0;
    RaiseListener listener(
        path,
        [&] {
            ++requests;
            listener.answer();
        },
        geteuid() + 1);
    EXPECT_FALSE(RaiseListener::ask(path, hangLimit));
    EXPECT_EQ(requests, 0);
}
