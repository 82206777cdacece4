/*
 * Polls a condition once a millisecond against a steady-clock deadline. On reaching the deadline
 * it records a non-fatal test failure and returns false.
 */
#include "hang_guard.h"
#include <gtest/gtest.h>
#include <thread>

std::string hungMessage(const std::string& what) {
    return "hung: " + what + " after " + std::to_string(hangLimit.count()) + " minutes";
}

bool waitUntil(const std::function<bool()>& done, const std::string& what) {
    // The steady clock keeps a change to the wall clock from moving the deadline.
    const auto deadline = std::chrono::steady_clock::now() + hangLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << hungMessage(what);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
