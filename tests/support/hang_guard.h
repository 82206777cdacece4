// Waits in real time, for an answer from another thread or process. Their limit only guards
// against a hang: it lies far above any run however loaded the machine, so that a slow machine
// never fails a test, and a wait that reaches it says that something hung.
#pragma once
#include <chrono>
#include <functional>
#include <string>

constexpr std::chrono::minutes hangLimit{10};

// "hung: <what> after 10 minutes".
std::string hungMessage(const std::string& what);

// Polls until done holds; when it still does not after hangLimit, a failure says that what hung.
bool waitUntil(const std::function<bool()>& done, const std::string& what);
