// An X server of a test's own (Xvfb), on a display number it picks itself, for the program's
// window runs.
#pragma once
#include <string>
#include <sys/types.h>

class OwnXServer {
public:
    OwnXServer();
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Whether a window of that title is shown on the display.
    bool windowShown(const std::string& title) const;
    // Destroys the shown window of that title, as another program may; false when there is none.
    bool destroyWindow(const std::string& title) const;
    // The server goes, as when the user's session ends.
    void end();

    std::string display;  // ":N"; empty when the server did not start

private:
    pid_t pid = -1;
};
