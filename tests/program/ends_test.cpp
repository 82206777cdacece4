// However the program ends at the name keyboard, the score is kept: the program as a user starts
// it, headless, taken to a new high score and ended there by a closed window, by the ends a
// terminal or a session asks for, or with its diagnostics going to a pipe nobody reads.
#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "hang_guard.h"
#include "own_x_server.h"
#include "temp_folder.h"

extern char** environ;

namespace {

const std::string program = std::string(MOSSYARD_BINARY_DIR) + "/bin/mossyard";

// "exit status N", or "ended by signal N".
std::string howEnded(int status) {
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// argv or envp for posix_spawn: the texts' own characters, and a null after them.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// The way to a game's name keyboard on the small screen, a score won on the way.
struct Game {
    const char* name;
    const char* store;       // its high-score table's record store
    std::string toKeyboard;  // script lines that end at its name keyboard
    uint32_t atKeyboard;     // by then, in milliseconds
    const char* said;        // the diagnostics it writes on the way
};

// Keys pressed one after another, every 400 ms from the given time.
std::string keys(uint32_t from, const std::vector<const char*>& names) {
    std::string lines;
    for (const char* key : names) {
        lines += std::to_string(from) + " keydown " + key + "\n" + std::to_string(from + 100) + " keyup " + key + "\n";
        from += 400;
    }
    return lines;
}

// Each game is started from the shell's icon grid and then left to lose every life, with a
// score above the first table's noughts: Dotvor's player eats a few dots, Rockvale's ship thrusts
// into the rocks.
const Game games[] = {
    {"Dotvor", "dotvorhs0",
     keys(3000, {"left", "left", "select"}) + keys(5000, {"select", "select"}) + "7000 keydown left\n9000 keyup left\n",
     90000, "Begin buildBoard....\nEnd buildBoard....\n"},
    {"Rockvale", "rockvalehs1",
     keys(3000, {"left", "select"}) + keys(5000, {"select"}) + "6000 keydown up\n30000 keyup up\n", 60000, ""},
};

// "ab" typed on the keyboard, its cursor on "a" as it opens.
std::string typeAb(uint32_t at) { return keys(at, {"select", "right", "select"}); }

struct Entry {
    std::string name;
    int32_t score;
};

// The table a record file of the registry holds: the value's type, then the stored table.
std::vector<Entry> readTable(const std::string& bytes) {
    std::vector<Entry> table;
    size_t at = 4;
    if (bytes.size() <= at) return table;
    const auto byte = [&](size_t i) { return i < bytes.size() ? uint8_t(bytes[i]) : 0; };
    const int count = byte(at++);
    for (int i = 0; i < count && at + 2 <= bytes.size(); ++i) {
        const size_t length = size_t(byte(at)) << 8 | byte(at + 1);
        at += 2;
        Entry e{bytes.substr(at, length), 0};
        at += length;
        e.score = int32_t(uint32_t(byte(at)) << 24 | uint32_t(byte(at + 1)) << 16 | uint32_t(byte(at + 2)) << 8 |
                          byte(at + 3));
        at += 4;
        table.push_back(e);
    }
    return table;
}

// The entries that are a game's score, not the first table's noughts.
std::vector<Entry> scored(const std::vector<Entry>& table) {
    std::vector<Entry> out;
    for (const Entry& e : table)
        if (e.score > 0) out.push_back(e);
    return out;
}

class ProgramEnd : public ::testing::Test {
protected:
    // The scores of the game's table as stored now, a first table's noughts left out.
    std::vector<Entry> storedScores(const Game& game) const {
        return scored(readTable(folder.read(std::string("data/registry/HKEY_CURRENT_USER/Software/Velloran/mossyard/") +
                                            game.store + "/=1")));
    }

    // Starts the program with these arguments and settings of the environment, its data in the
    // test's folder and its standard error written to errorFd.
    pid_t start(const std::vector<std::string>& arguments, std::vector<std::string> settings, int errorFd) {
        settings.push_back("MOSSYARD_DATA_DIR=" + folder.file("data"));
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            const std::string setting = *e;
            const auto named = [&](const std::string& own) {
                return setting.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0;
            };
            if (std::none_of(settings.begin(), settings.end(), named)) environment.push_back(setting);
        }
        environment.insert(environment.end(), settings.begin(), settings.end());
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
        pid_t pid = -1;
        const int failed =
            posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers(words).data(), pointers(environment).data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(failed, 0) << program;
        return failed ? -1 : pid;
    }

    // Headless, on the script.
    pid_t startHeadless(const std::string& script, int errorFd) {
        folder.write("keys.txt", script);
        return start({"--backend", "headless", "--script", folder.file("keys.txt")}, {}, errorFd);
    }

    // In a window of the server, its standard error written to the test's errors.txt; the window
    // shown, or the test failed.
    pid_t startInWindow(const OwnXServer& server) {
        const int errorFd = open(folder.file("errors.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // An end through exit() deep in Xlib, and the host's libraries below SDL (D-Bus), leave
        // memory held to the end, which the leak check would tell.
        const pid_t pid = start({"--scale", "1"},
                                {"DISPLAY=" + server.display, "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy",
                                 "SDL_VIDEODRIVER=x11", "XDG_RUNTIME_DIR=" + folder.path()},
                                errorFd);
        close(errorFd);
        EXPECT_GT(pid, 0);
        EXPECT_TRUE(pid > 0 && windowShown(server, pid)) << server.display << ": " << folder.read("errors.txt");
        return pid;
    }

    // The program's wait status once it has ended; a run that hangs is ended and fails the test.
    static int endOf(pid_t pid) {
        int status = -1;
        if (!waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, "the program's end")) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        return status;
    }

    // Waits until the program's window is shown; false when the program ended first.
    static bool windowShown(const OwnXServer& server, pid_t pid) {
        bool ended = false;
        waitUntil(
            [&] {
                ended = waitpid(pid, nullptr, WNOHANG) == pid;
                return ended || server.windowShown("Mossvane");
            },
            "the program's window");
        return !ended;
    }

    TempFolder folder;
};

TEST_F(ProgramEnd, AtTheNameKeyboardEveryEndKeepsTheScoreUnderTheNameTyped) {
    struct Way {
        const char* what;
        int signal;       // sent once "ab" is typed; 0: the script's own close ends the run
        bool closedPipe;  // standard error a pipe whose reader is gone: the name is finished, then the close
    } const ways[] = {
        {"a closed window", 0, false},
        {"SIGTERM", SIGTERM, false},
        {"SIGINT", SIGINT, false},
        {"SIGHUP", SIGHUP, false},
        // Xlib ends the program at once when the display goes away: nothing of its own end runs.
        {"an end without the program's own, as a lost display's", SIGKILL, false},
        {"a closed output pipe", 0, true},
    };
    for (const Game& game : games) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(game.name) + ", " + way.what);
            std::filesystem::remove_all(folder.file("data"));
            std::string script = game.toKeyboard + typeAb(game.atKeyboard);
            if (way.closedPipe) script += keys(game.atKeyboard + 1500, {"softleft"});
            // Long after the signal, one more letter and the close: a run that the signal did not
            // end names the score "abb", and one that never reached the keyboard ends all the same.
            const uint32_t late = way.signal ? 600000 : 0;
            if (late) script += keys(game.atKeyboard + late, {"select"});
            script += std::to_string(game.atKeyboard + late + 3000) + " close\n";

            int errorFds[2] = {-1, -1};
            if (way.closedPipe) {
                ASSERT_EQ(pipe(errorFds), 0);
                close(errorFds[0]);
            } else {
                errorFds[1] = open(folder.file("errors.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            }
            const pid_t pid = startHeadless(script, errorFds[1]);
            close(errorFds[1]);
            ASSERT_GT(pid, 0);

            int status = -1;
            bool ended = false;
            if (way.signal) {
                // The name is stored as it is typed: once "ab" is there, the program is at the keyboard.
                waitUntil(
                    [&] {
                        ended = waitpid(pid, &status, WNOHANG) == pid;
                        const auto entries = storedScores(game);
                        return ended || (entries.size() == 1 && entries[0].name == "ab");
                    },
                    "the name typed at the keyboard");
                ASSERT_FALSE(ended) << "the run ended before the keyboard took \"ab\"";
                kill(pid, way.signal);
            }
            status = endOf(pid);
            if (way.signal != SIGKILL) {
                EXPECT_EQ(howEnded(status), "exit status 0");
            }
            if (!way.closedPipe) {
                EXPECT_EQ(folder.read("errors.txt"), game.said) << "nothing said of the end";
            }
            const auto entries = storedScores(game);
            ASSERT_EQ(entries.size(), 1u) << "the score, once";
            EXPECT_EQ(entries[0].name, "ab");
        }
    }
}

}  // namespace

// The display gone, or the window destroyed by another program: the program cannot go on, and
// says so in its own line rather than Xlib's.
TEST_F(ProgramEnd, TheDisplayOrTheWindowGoneIsToldInTheProgramsOwnLine) {
    struct Way {
        const char* what;
        void (*end)(OwnXServer&);
        const char* line;
    };
    const Way ways[] = {
        {"the X server ends", [](OwnXServer& server) { server.end(); },
         "mossyard: the display has gone away; the program ends, its scores and options kept\n"},
        {"another program destroys the window", [](OwnXServer& server) { EXPECT_TRUE(server.destroyWindow("Mossvane")); },
         "mossyard: the display refused a request for the window, as when another program has destroyed it; the "
         "program ends, its scores and options kept\n"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        OwnXServer server;
        ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
        const pid_t pid = startInWindow(server);
        if (HasFailure()) return;
        way.end(server);
        const int status = endOf(pid);
        EXPECT_EQ(howEnded(status), "exit status 1");
        EXPECT_EQ(folder.read("errors.txt"), way.line);
    }
}

TEST_F(ProgramEnd, InAWindowTheEndsATerminalOrASessionAsksForCloseItAsItsUserDoes) {
    OwnXServer server;
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const pid_t pid = startInWindow(server);
        if (HasFailure()) return;
        kill(pid, signal);
        const int status = endOf(pid);
        EXPECT_EQ(howEnded(status), "exit status 0");
        EXPECT_EQ(folder.read("errors.txt"), "");
    }
}
