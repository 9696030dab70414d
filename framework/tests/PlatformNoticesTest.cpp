// What the platform tells the user, as the program shows it: later, from
// the event loop, and every notice told meanwhile (a save meets many files)
// in one box.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>
#include <vector>

#include "framework/MessageBox.h"
#include "framework/PlatformNotices.h"
#include "platform/UserNotice.h"

TEST(PlatformNotices, WhatIsToldBeforeTheEventLoopComesRoundShowsInOneBox)
{
    std::vector<std::string> shown;
    const fw::MessageBoxHook previous = fw::SetMessageBoxHook([&](const fw::MessageBoxRequest& request) {
        shown.push_back(request.text);
        return fw::IDOK;
    });
    {
        fw::PlatformNotices notices;
        platform::NoticeToUser("/shown/first", "The first.");
        platform::NoticeToUser("/shown/second", "The second.");
        EXPECT_TRUE(shown.empty()) << "shown inside the work that told it";
        QCoreApplication::processEvents();
        platform::NoticeToUser("/shown/third", "The third.");
        QCoreApplication::processEvents();
    }
    fw::SetMessageBoxHook(previous);
    EXPECT_EQ(shown, (std::vector<std::string>{"The first.\n\nThe second.", "The third."}));
}
