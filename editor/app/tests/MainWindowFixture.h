// The editor's application object with its main window made and shown at
// 1024 x 768 as the program makes it (the bars, the status bar, the menus,
// the tool palette when asked), without the rest of the program's start.
// The palette, in a config folder of the test's own, holds one plain tool.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "editor/app/Lodo40App.h"
#include "editor/frame/MainFrm.h"
#include "editor/palette/LdPaletteItem.h"
#include "editor/palette/PaletteLayout.h"
#include "editor/progress/SplashWnd.h"
#include "platform/tests/TestFolder.h"

class MainWindowFixture : public ::testing::Test {
protected:
    void ShowMainWindow(bool palette)
    {
        setenv("QN_CONFIG_HOME", config.Path().c_str(), 1);
        CLdPaletteLayout layout;
        layout.AddTab("Tools");
        layout.Panes()[0].push_back(std::make_unique<CLdPaletteItem>(1, "Plain", 0, 0));
        std::filesystem::create_directories(std::filesystem::path(LdPaletteLayoutPath()).parent_path());
        LdStorePaletteLayout(LdPaletteLayoutPath(), layout);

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
        unsetenv("QN_CONFIG_HOME");
    }

    TestFolder config;
    CLodo40App app;
    CMainFrame* frame = nullptr;
};
