/*
 * Turns the X display and Wayland socket names into one text key, so that differently written
 * names for the same display compare equal.
 */
#include "displaykey.h"
#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// No protocol at all counts as TCP, so "box:0" and "tcp/box:0" give the same key.
bool isTcp(const std::string& protocol) {
    return protocol.empty() || protocol == "tcp" || protocol == "inet" || protocol == "inet6";
}

// [protocol/][host]:display[.screen]; a socket's path, or anything else, as written.
std::string xKey(const std::string& name) {
    // The last colon starts the display number, so any colons before it stay in the host part.
    const size_t colon = name.rfind(':');
    if (name.empty() || name[0] == '/' || colon == std::string::npos) return name;
    std::string host = name.substr(0, colon), protocol;
    if (const size_t slash = host.find('/'); slash != std::string::npos) {
        protocol = host.substr(0, slash);
        host.erase(0, slash + 1);
    }
    const size_t dot = name.find('.', colon);
    const std::string number = name.substr(colon + 1, dot == std::string::npos ? std::string::npos : dot - colon - 1);
    // At most nine digits keeps stoul in range. The number is rewritten without leading zeros, and
    // the screen is dropped: "inet/Box:02.1" gives "box:2", and "unix:10.0" gives ":10".
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) return name;
    const std::string display = ":" + std::to_string(std::stoul(number));
    if (protocol == "unix" || host.empty() || host == "unix") return display;
    // Host names are not case-sensitive.
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return (isTcp(protocol) ? "" : protocol + "/") + host + display;
}

// A Wayland socket is named within the runtime folder, or by its whole path.
std::string waylandKey(const std::string& name, const std::string& runtimeFolder) {
    const std::string within = runtimeFolder + "/";
    // With runtime folder R, "R/wayland-0" gives "wayland-0"; a path elsewhere stays whole.
    return !runtimeFolder.empty() && name.starts_with(within) ? name.substr(within.size()) : name;
}

std::string text(const char* variable) { return variable ? variable : ""; }

}  // namespace

std::string displayKey(const char* xDisplay, const char* waylandDisplay, const char* runtimeFolder) {
    std::string key = xKey(text(xDisplay));
    if (const std::string wayland = text(waylandDisplay); !wayland.empty())
        key += "+" + waylandKey(wayland, text(runtimeFolder));
    return key;
}

}  // namespace platform
