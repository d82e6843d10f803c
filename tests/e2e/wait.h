#pragma once
// Bounded waits: every wait of the end-to-end tests ends at its deadline, so a broken game
// fails a test instead of hanging it.
#include <chrono>
#include <thread>

using DURATION = std::chrono::milliseconds;

// How long a test waits for anything the game should do at once (a window, an exit, a frame).
constexpr DURATION patience{10000};

// Checks `condition` until it holds or `timeout` has passed; whether it held.
template <typename CONDITION>
bool wait_until(CONDITION condition, DURATION timeout) {
    constexpr DURATION poll_interval{5};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(poll_interval);
    }
    return true;
}
