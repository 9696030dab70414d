// The editor's application object with its main window made and shown at
// 1024 x 768 as the program makes it (the bars, the status bar, the menus,
// the tool palette when asked), without the rest of the program's start.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "editor/app/Lodo40App.h"
#include "editor/frame/MainFrm.h"
#include "editor/ui/SplashWnd.h"

class MainWindowFixture : public ::testing::Test {
protected:
    void ShowMainWindow(bool palette)
    {
        CSplashWnd::EnableSplashScreen(false);
        frame = new CMainFrame(app.Registry(), app);
        app.SetMainWnd(frame);
        frame->resize(1024, 768);
        ASSERT_TRUE(frame->OnCreate(palette));
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        delete frame;
    }

    CLodo40App app;
    CMainFrame* frame = nullptr;
};
