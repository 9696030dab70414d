// Waits for what another thread does: whether done() came to hold within a
// bound generous for a busy machine, looking every few milliseconds.
#pragma once

#include <chrono>
#include <thread>

template <typename Done>
bool Eventually(Done done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
