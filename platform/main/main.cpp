// The program's start: the platform layer's own options, the backend, then the
// program's Windows-style entry point.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "ce.h"
#include "headless.h"
#include "platform.h"
#include "sdlbackend.h"

namespace {

// Far past any desktop: the window's size in pixels stays a small number.
constexpr int largestScale = 999;

// Filled by parse from the environment and then the command line. An empty text or a zero means
// the option was not given.
struct Options {
    // Empty keeps the platform's current profile, because main selects a profile only when this is
    // set.
    std::string profile;
    std::string backend = "sdl";
    int scale = 0;  // 0: the largest that fits the desktop
    // The script, frames and capture options are read only by the headless backend, and parse
    // refuses them for the window backend.
    std::string script;
    // Passed to stopAfterFrames; 0 sets no limit.
    int frames = 0;
    std::string capture;
    std::string headlessOnly;  // the last option given that only the headless backend reads
    // For example, "--scale 2 --profile X" is kept as exactly that text and handed to
    // setStartOptions.
    std::string windowOptions;  // those given that shape a window, as given
};

// The %d placeholder receives maxWindowScale, and the %s placeholder receives the SDL backend's
// list of desktop keys.
void usage(FILE* out) {
    std::fprintf(out,
                 "usage: mossyard [--profile NAME] [--backend sdl|headless] [--scale N]\n"
                 "                [--script FILE] [--frames N] [--capture FILE.png] [--profiles]\n"
                 "  --profile   the simulated device (also MOSSYARD_PROFILE); --profiles lists them\n"
                 "  --backend   sdl: a desktop window (default); headless: no window, virtual clock\n"
                 "  --scale     window size as a whole multiple of the device screen (default: the largest\n"
                 "              that fits the desktop, at most %d); one too large for the desktop gives way\n"
                 "              to the largest that fits, which the program names\n"
                 "  --script    headless: timed key and stylus events, one a line: \"<ms> <event> [args]\"\n"
                 "  --frames    headless: close the program once the panel has shown this many pictures\n"
                 "              (0: no limit): one a frame of 25 ms of device time on the shell and in\n"
                 "              play, one every 16 ms while the program waits (the start-up splash),\n"
                 "              none while a game loads\n"
                 "  --capture   headless: write the last frame as a PNG file at the end\n"
                 "Desktop keys:\n%s",
                 platform::maxWindowScale, platform::sdl::keyTable().c_str());
}

// Pads each name to the longest one so the descriptions start in one column. With names of 5 and 9
// characters, both are printed 9 wide.
void listProfiles() {
    size_t width = 0;
    for (const auto& p : platform::profiles()) width = std::max(width, p.name.size());
    for (const auto& p : platform::profiles())
        std::printf("%-*s  %s\n", int(width), p.name.c_str(), p.description.c_str());
}

// A whole number from low to high, digits only; false for anything else.
bool wholeNumber(const std::string& text, int low, int high, int* out) {
    // Nine digits at most keep stoi inside int: 999999999 is below 2^31-1, so the conversion
    // cannot overflow. A sign, a space or a decimal point fails the digit test.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const int n = std::stoi(text);
    if (n < low || n > high) return false;
    *out = n;
    return true;
}

// Reads the options into *o; on a bad one, *error names it.
bool parse(int argc, char** argv, Options* o, std::string* error) {
    // The environment is read first, so a --profile or --backend given on the command line
    // overrides it.
    if (const char* env = std::getenv("MOSSYARD_PROFILE")) o->profile = env;
    if (const char* env = std::getenv("MOSSYARD_BACKEND")) o->backend = env;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        // Takes the next argument as this option's value and moves i past it, so the loop does not
        // read the value as an option. It returns false with *error set when no argument is left
        // or the value is empty.
        auto next = [&]() {
            if (i + 1 >= argc) {
                *error = arg + " wants a value";
                return false;
            }
            value = argv[++i];
            // An empty value would be taken for the option not given.
            if (value.empty()) *error = arg + " wants a value, not an empty text";
            return !value.empty();
        };
        // A copy already running keeps the window it has: a later start names what it was given.
        auto shapesWindow = [&] { o->windowOptions += (o->windowOptions.empty() ? "" : " ") + arg + " " + value; };
        // --help and --profiles end the run at once with status 0. Options after them are never
        // checked, while a bad option before them has already returned false.
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            std::exit(0);
        } else if (arg == "--profiles") {
            listProfiles();
            std::exit(0);
        } else if (arg == "--profile") {
            if (!next()) return false;
            o->profile = value;
            shapesWindow();
        } else if (arg == "--backend") {
            if (!next()) return false;
            o->backend = value;
        } else if (arg == "--script") {
            if (!next()) return false;
            o->script = value;
            // Only the last headless-only option is remembered, and that is the one the backend
            // check names.
            o->headlessOnly = arg;
        } else if (arg == "--capture") {
            if (!next()) return false;
            o->capture = value;
            o->headlessOnly = arg;
        } else if (arg == "--scale") {
            if (!next()) return false;
            if (!wholeNumber(value, 1, largestScale, &o->scale)) {
                *error = "--scale wants a whole number from 1 to " + std::to_string(largestScale) + ", not \"" + value +
                         "\"";
                return false;
            }
            shapesWindow();
        } else if (arg == "--frames") {
            if (!next()) return false;
            // Zero is allowed here, unlike --scale, because 0 means no limit.
            if (!wholeNumber(value, 0, 999999999, &o->frames)) {
                *error = "--frames wants a whole number (0 for no limit), not \"" + value + "\"";
                return false;
            }
            o->headlessOnly = arg;
        } else {
            *error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    // This check comes after the loop so that a backend named by MOSSYARD_BACKEND is checked too.
    if (o->backend != "sdl" && o->backend != "headless") {
        *error = "unknown backend \"" + o->backend + "\"; it is sdl or headless";
        return false;
    }
    // A window run would drop it without a word.
    if (o->backend != "headless" && !o->headlessOnly.empty()) {
        *error = o->headlessOnly + " works only with --backend headless";
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 for a bad option, profile or script, and with 1 when there is no display or the
// capture cannot be written. Otherwise it returns WinMain's result.
int main(int argc, char** argv) {
    const std::string programPath = argv[0];
    Options options;
    std::string error;
    if (!parse(argc, argv, &options, &error)) {
        std::fprintf(stderr, "mossyard: %s; --help lists the options\n", error.c_str());
        return 2;
    }
    if (!options.profile.empty()) {
        const platform::Profile* p = platform::findProfile(options.profile);
        if (!p) {
            std::fprintf(stderr, "mossyard: no device profile \"%s\"; --profiles lists them\n",
                         options.profile.c_str());
            return 2;
        }
        platform::selectProfile(*p);
    }

    // Set up before any backend starts, so a signal arriving during the run closes the window the
    // way its user would.
    platform::endOnSignals();
    platform::headless::HeadlessBackend* headless = nullptr;
    if (options.backend == "sdl") {
        // A scale of 0 is passed through, so the backend picks the largest scale that fits the
        // desktop.
        auto backend = platform::sdl::create(options.scale, &error);
        if (!backend) {
            std::fprintf(stderr,
                         "mossyard: no display is available (%s).\n"
                         "Run without a window: %s --backend headless --frames 200 --capture frame.png\n",
                         error.c_str(), programPath.c_str());
            return 1;
        }
        platform::useBackend(std::move(backend));
        // Runs before the backend's own end at exit, as it is registered after the backend is in use.
        std::atexit(platform::sdl::leaveWindowAtExit);
        platform::setStartOptions(options.windowOptions);
    } else {
        // The backend is configured through the raw pointer before useBackend takes ownership of
        // it. The pointer is then used until useBackend(nullptr) at the end.
        auto backend = std::make_unique<platform::headless::HeadlessBackend>();
        headless = backend.get();
        if (!options.script.empty() && !headless->loadScript(options.script, &error)) {
            std::fprintf(stderr, "mossyard: %s\n", error.c_str());
            return 2;
        }
        headless->stopAfterFrames(options.frames);
        // Sound is played into nothing as virtual time passes, so sounds end on time when nobody
        // listens.
        headless->playAudioWithClock(true);
        platform::useBackend(std::move(backend));
    }

    // Called with null instance handles and no command line, and asked to show its window.
    int result = WinMain(nullptr, nullptr, nullptr, SW_SHOW);

    if (headless && !options.capture.empty()) {
        // When no frame was ever presented, the capture falls back to platform::screen().
        const platform::Picture& frame = headless->frames() ? headless->lastFrame() : platform::screen();
        std::string reason;
        if (!platform::savePng(frame, options.capture, &reason)) {
            std::fprintf(stderr, "mossyard: could not write the capture %s: %s\n", options.capture.c_str(),
                         reason.c_str());
            // The backend is dropped on this error path as well, before returning.
            platform::useBackend(nullptr);
            return 1;
        }
    }
    // This releases the backend that headless points into, which is why the capture has to be
    // written before this call.
    platform::useBackend(nullptr);
    return result;
}
