// What another program does to a file, done again until the file's stamp
// shows it: the clock of a file's times moves in ticks, so a change right
// after the last may leave the stamp as it was.
#pragma once

#include "platform/FileIdentity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

inline void ChangeUntilStamped(const std::string& path, const std::function<void()>& change)
{
    const std::optional<platform::FileStamp> before = platform::StampNow(path);
    for (int i = 0; i < 1000; ++i) {
        change();
        if (platform::StampNow(path) != before)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ADD_FAILURE() << "the stamp of " << path << " does not change";
}
