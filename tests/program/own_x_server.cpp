/*
 * Runs a private Xvfb server and lets tests look for, or destroy, a window with a given title on
 * it. The constructor hands Xvfb a pipe as descriptor 3 and reads the display number it writes
 * there. The display stays empty if spawning fails or no full line arrives. Each window call opens
 * its own connection, searches the window tree for a viewable window with that title, and closes
 * the connection. end stops and reaps the server only once.
 */
#include "own_x_server.h"
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The window of that title below under, shown; 0 when there is none.
Window shownBelow(Display* x, Window under, const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    // Depth-first: each child's own subtree is searched before its later siblings, and the first
    // match stops the search.
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(x, children[i], &name) && name && title == name &&
            XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
        if (name) XFree(name);
        if (!found) found = shownBelow(x, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

OwnXServer::OwnXServer() {
    int ready[2];
    if (pipe(ready) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 3 in the child is the pipe's write end, which the -displayfd 3 argument names.
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // No reset when the last client goes: the test looks at the windows by short connections of its own.
    std::vector<std::string> words{"Xvfb",     "-displayfd", "3", "-nolisten", "tcp",
                                   "-noreset", "-screen",    "0", "640x480x24"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Without closing this copy, the read below would block forever if Xvfb ended without writing.
    close(ready[1]);
    // The server writes its number once it takes clients; one that ends first closes the pipe.
    std::string digits;
    char c = 0;
    while (pid > 0 && read(ready[0], &c, 1) == 1 && c != '\n') digits += c;
    close(ready[0]);
    if (c == '\n' && !digits.empty()) display = ":" + digits;
}

OwnXServer::~OwnXServer() { end(); }

bool OwnXServer::windowShown(const std::string& title) const {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    const bool shown = shownBelow(x, DefaultRootWindow(x), title) != 0;
    XCloseDisplay(x);
    return shown;
}

bool OwnXServer::destroyWindow(const std::string& title) const {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    const Window window = shownBelow(x, DefaultRootWindow(x), title);
    if (window) XDestroyWindow(x, window);
    XCloseDisplay(x);
    return window != 0;
}

void OwnXServer::end() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // Setting pid to -1 makes the destructor's call after an explicit end do nothing.
    pid = -1;
}
