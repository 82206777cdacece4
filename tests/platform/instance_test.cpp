#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include "ce.h"
#include "child_process.h"
#include "hang_guard.h"
#include "headless.h"
#include "program_window.h"
#include "state.h"

namespace {

// The headless device with the desktop's rule that only one copy runs.
class SingleCopyBackend : public platform::headless::HeadlessBackend {
    bool singleInstance() const override { return true; }
};

std::string useRuntimeFolder() {
    std::string runtime = ::testing::TempDir() + "runtime-XXXXXX";
    if (!mkdtemp(runtime.data())) ADD_FAILURE() << "no runtime folder";
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    platform::resetState();
    platform::useBackend(std::make_unique<SingleCopyBackend>());
    return runtime;
}

enum class Answer { yes, never };

// The first copy, forked: it opens its window and says so ('o'), sends 'r' for each request
// for its window and, unless it never answers, says its window came forward; it ends with the
// object. Given a runtime folder, it removes every socket there once its window is open, so that
// no request reaches it.
class FirstCopy {
public:
    explicit FirstCopy(const std::string& removeSocketsIn = "", Answer answer = Answer::yes)
        : copy([&](ChildProcess& test) { run(test, removeSocketsIn, answer); }) {}
    // The next byte the copy sends; 0, and a failure, when it ended or hangs.
    char next() { return copy.next("the first copy has said nothing"); }
    // As Ctrl-Z in its terminal does. The stop reaches each of its threads in turn, and a loaded
    // machine may run the listener's before it does: the stop is waited for.
    void stop() {
        kill(copy.id(), SIGSTOP);
        int status = 0;
        waitpid(copy.id(), &status, WUNTRACED);
    }

private:
    static void run(ChildProcess& test, const std::string& removeSocketsIn, Answer answer) {
        platform::onRaiseRequest([&test, answer] {
            test.send('r');
            if (answer == Answer::yes) platform::raiseAnswered();
        });
        const char opened = openProgramWindow() ? 'o' : 'x';
        if (!removeSocketsIn.empty())
            for (const auto& entry : std::filesystem::recursive_directory_iterator(removeSocketsIn))
                if (entry.is_socket()) std::filesystem::remove(entry.path());
        test.send(opened);
        test.next("the end of the test");
    }

    ChildProcess copy;
};

// The line a second start prints on standard error when it asks for the first copy's window. A
// copy that answers is waited for as long as it takes, so that a loaded machine, slow to run it,
// is not taken for a copy that does not; one that cannot answer is given the program's patience.
std::string lineOfSecondStart(HWND found, bool answers) {
    if (!found) return "(no first copy found)";
    platform::state().raisePatience = answers ? std::chrono::milliseconds(hangLimit) : platform::defaultRaisePatience;
    ::testing::internal::CaptureStderr();
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_TRUE(SetForegroundWindow(found));
    const std::string line = ::testing::internal::GetCapturedStderr();
    if (answers && std::chrono::steady_clock::now() - asked >= hangLimit)
        ADD_FAILURE() << hungMessage("the first copy has not answered");
    return line;
}

}  // namespace

// The second first copy starts where the first, ended at once, left its socket behind.
TEST(SingleInstance, ASecondCopyFindsTheWindowOfTheFirstAndAsksItToTheFront) {
    useRuntimeFolder();
    for (int run = 0; run < 2; ++run) {
        FirstCopy first;
        ASSERT_EQ(first.next(), 'o');

        HWND found = FindWindowW(u"GameEngine", u"Mossvane");
        EXPECT_NE(found, nullptr);
        EXPECT_EQ(openProgramWindow(), nullptr);  // the lock is taken
        EXPECT_EQ(lineOfSecondStart(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(found) | 1), true), "")
            << "the first copy answers for itself, run " << run;
        EXPECT_EQ(first.next(), 'r') << run;
        platform::resetState();
        platform::useBackend(std::make_unique<SingleCopyBackend>());
    }
    EXPECT_EQ(FindWindowW(u"GameEngine", u"Mossvane"), nullptr);  // the first copy has ended
    EXPECT_NE(openProgramWindow(), nullptr);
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
        EXPECT_EQ(lineOfSecondStart(found, false), "Mossvane is already running; switch to its window.\n");
    }
    platform::resetState();
    platform::useBackend(nullptr);
}

// The line says whether the window came forward and names the options the running copy does not
// take; a copy stopped or too busy to bring its window is no answer.
TEST(SingleInstance, TheLineOfASecondStartSaysWhatCameOfIt) {
    const std::string notTaken = " (it keeps its own options, not --profile pocketpc --scale 1)";
    struct Case {
        Answer answer;
        bool stopped;
        std::string options, line;
    };
    const Case cases[] = {
        {Answer::yes, false, "", ""},
        {Answer::yes, false, "--profile pocketpc --scale 1",
         "Mossvane is already running; its window came forward" + notTaken + ".\n"},
        {Answer::never, false, "", "Mossvane is already running; switch to its window.\n"},
        {Answer::never, false, "--profile pocketpc --scale 1",
         "Mossvane is already running; switch to its window" + notTaken + ".\n"},
        {Answer::yes, true, "", "Mossvane is already running; switch to its window.\n"},
    };
    for (const Case& c : cases) {
        useRuntimeFolder();
        FirstCopy first("", c.answer);
        ASSERT_EQ(first.next(), 'o');
        if (c.stopped) first.stop();
        platform::setStartOptions(c.options);
        const bool answers = c.answer == Answer::yes && !c.stopped;
        EXPECT_EQ(lineOfSecondStart(FindWindowW(u"GameEngine", u"Mossvane"), answers), c.line)
            << c.options << (c.stopped ? " stopped" : "");
    }
    platform::resetState();
    platform::useBackend(nullptr);
}

// A handler may answer on the listener's own thread just as the lock is let go: the answer finds
// the listener or none, and the letting go waits for it.
TEST(SingleInstance, AnAnswerAsTheLockIsLetGoIsSafe) {
    useRuntimeFolder();
    std::atomic<bool> asked = false;
    platform::onRaiseRequest([&] {
        asked = true;
        platform::raiseAnswered();
    });
    ASSERT_NE(openProgramWindow(), nullptr);
    std::thread asking([] { platform::instanceRaise(u"GameEngine", u"Mossvane"); });
    waitUntil([&] { return asked.load(); }, "the request is still not heard");
    platform::instanceLockRelease();
    asking.join();
    platform::onRaiseRequest(nullptr);
    platform::resetState();
    platform::useBackend(nullptr);
}

TEST(SingleInstance, EachDisplayHasAWindowOfItsOwn) {
    setenv("DISPLAY", ":1", 1);
    useRuntimeFolder();
    FirstCopy first;
    ASSERT_EQ(first.next(), 'o');
    struct Case {
        const char* display;
        bool running;
    };
    for (const Case c : {Case{":2", false}, Case{":1.0", true}, Case{"unix:1", true}, Case{":1", true}}) {
        setenv("DISPLAY", c.display, 1);
        EXPECT_EQ(FindWindowW(u"GameEngine", u"Mossvane") != nullptr, c.running) << c.display;
        EXPECT_EQ(openProgramWindow() != nullptr, !c.running) << c.display;
        platform::resetState();
        platform::useBackend(std::make_unique<SingleCopyBackend>());
    }
    unsetenv("DISPLAY");
    platform::resetState();
    platform::useBackend(nullptr);
}

// Where the runtime folder is shared (/tmp), another user may make the lock folder's name first:
// a link, a file, a folder of theirs holding the lock, or one anyone may write in. The program
// runs all the same, writes nothing there, and says once why it runs unlocked. A link in place
// of the lock is not followed either. Standing in for another user, the program finds this user's
// folder under that user's name.
TEST(SingleInstance, ALockFolderNotTheUsersOwnIsNeitherUsedNorFollowed) {
    setenv("DISPLAY", ":5", 1);
    const std::string runtime = useRuntimeFolder();
    const uid_t self = geteuid(), other = self + 1;
    const auto folderOf = [&](uid_t user) { return runtime + "/mossyard-" + std::to_string(user); };
    const std::string folder = folderOf(self), othersFolder = folderOf(other);
    const std::string lock = "/GameEngine-Mossvane-:5.lock";
    const std::string elsewhere = runtime + "/elsewhere";
    struct Case {
        uid_t user;
        std::string why;
        std::function<bool()> plant;
    };
    int heldLock = -1;
    const Case cases[] = {
        {self, "the lock folder " + folder + " is a link",
         [&] {
             std::filesystem::create_directory_symlink(elsewhere, folder);
             return true;
         }},
        {self, "the lock folder " + folder + " is no folder",
         [&] { return close(open(folder.c_str(), O_WRONLY | O_CREAT, 0644)) == 0; }},
        {self, "the lock folder " + folder + " is open to other users",
         [&] { return mkdir(folder.c_str(), 0700) == 0 && chmod(folder.c_str(), 0777) == 0; }},
        {other, "the lock folder " + othersFolder + " belongs to another user",
         [&] {
             heldLock = mkdir(othersFolder.c_str(), 0700) == 0
                            ? open((othersFolder + lock).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)
                            : -1;
             return heldLock >= 0 && flock(heldLock, LOCK_EX) == 0;
         }},
        {self, "the lock " + folder + lock + " cannot be opened: Too many levels of symbolic links",
         [&] {
             return mkdir(folder.c_str(), 0700) == 0 &&
                    symlink((elsewhere + "/lock").c_str(), (folder + lock).c_str()) == 0;
         }},
    };
    std::filesystem::create_directory(elsewhere);
    for (const Case& c : cases) {
        ASSERT_TRUE(c.plant()) << c.why;
        platform::state().instanceUser = c.user;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(FindWindowW(u"GameEngine", u"Mossvane"), nullptr) << c.why;
        EXPECT_NE(openProgramWindow(), nullptr) << c.why;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "mossyard: " + c.why + "; running without the one-window lock\n");
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << c.why;
        if (heldLock >= 0) close(heldLock);
        heldLock = -1;
        std::filesystem::remove_all(folderOf(c.user));
        platform::resetState();
        platform::useBackend(std::make_unique<SingleCopyBackend>());
    }
    unsetenv("DISPLAY");
    platform::resetState();
    platform::useBackend(nullptr);
}
