// A help page asked for without a browser: no opener on the PATH, or an
// opener that finds no browser, and the page shows in the program's own
// help window; an opener that opens it leaves the program's window shut.
// While the opener looks for a browser the busy cursor shows.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>

#include "framework/App.h"
#include "framework/HelpProvider.h"
#include "framework/HelpWindow.h"
#include "platform/tests/TestFolder.h"

namespace {

class HelpWithoutBrowser : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestFolder::Write(pages / "index.html", "<html><body><h1>Contents</h1><p>Every topic.</p></body></html>");
        TestFolder::Write(pages / "7.html", "<html><body><h1>Seven</h1><a href=\"index.html\">All</a></body></html>");
        path_ = qgetenv("PATH");
    }
    void TearDown() override
    {
        qputenv("PATH", path_);
        delete fw::HelpWindow::Current();
    }

    // The PATH holds only bin, with an xdg-open doing script (if any).
    void Opener(const char* script)
    {
        std::filesystem::create_directories(bin / "");
        if (script) {
            TestFolder::Write(bin / "xdg-open", std::string("#!/bin/sh\n") + script + "\n");
            std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        }
        qputenv("PATH", QByteArray::fromStdString(bin.Path()));
    }

    // The text of the program's help window once it shows, empty if it
    // never does.
    static std::string Shown(int ms = 5000)
    {
        if (!QTest::qWaitFor([] { return fw::HelpWindow::Current() != nullptr; }, ms))
            return {};
        return fw::HelpWindow::Current()->toPlainText().toStdString();
    }

    TestFolder pages;
    TestFolder bin;
    TestFolder record;
    QByteArray path_;
};

}  // namespace

TEST_F(HelpWithoutBrowser, ThePageShowsInTheProgramsOwnWindow)
{
    const struct {
        const char* what;
        const char* opener;
    } cases[] = {
        {"no opener", nullptr},
        {"an opener that finds no browser", "echo 'xdg-open: no method available' >&2; exit 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Opener(c.opener);
        fw::HelpProvider::Instance().Show(pages.Path(), 0, fw::HELP_FINDER);
        EXPECT_NE(Shown().find("Contents"), std::string::npos);
        // A topic asked for next shows in the same window.
        QTextBrowser* window = fw::HelpWindow::Current();
        fw::HelpProvider::Instance().Show(pages.Path(), 7, fw::HELP_CONTEXT);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->toPlainText().startsWith("Seven"); }, 5000));
        EXPECT_EQ(fw::HelpWindow::Current(), window);
        EXPECT_TRUE(window->isVisible());
        delete window;
    }
}

TEST_F(HelpWithoutBrowser, APageTheBrowserOpensStaysThere)
{
    const std::string handed = record / "handed";
    Opener(("echo \"$1\" > " + handed).c_str());
    fw::HelpProvider::Instance().Show(pages.Path(), 7, fw::HELP_CONTEXT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(handed); }, 5000));
    EXPECT_EQ(Shown(500), "");
    EXPECT_EQ(TestFolder::Read(handed), "file://" + (pages / "7.html") + "\n");
}

// An opener takes seconds to find that there is no browser: meanwhile the
// pointer shows the program busy, and it is the arrow again once the page
// shows, in the program's window or in the browser.
TEST_F(HelpWithoutBrowser, BusyCursorWhileTheOpenerLooks)
{
    const struct {
        const char* what;
        const char* opener;
        bool ownWindow;
    } cases[] = {
        {"finds no browser", "/bin/sleep 1; exit 3", true},
        {"hands the page to a browser", "/bin/sleep 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Opener(c.opener);
        fw::HelpProvider::Instance().Show(pages.Path(), 0, fw::HELP_FINDER);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->shape(), Qt::BusyCursor);
        EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; }, 5000));
        EXPECT_EQ(Shown(c.ownWindow ? 5000 : 500) != "", c.ownWindow);
        delete fw::HelpWindow::Current();
    }
}

// Asked for again, the window comes to the front from behind another
// window and from minimised.
TEST_F(HelpWithoutBrowser, AskedForAgainTheWindowComesToTheFront)
{
    Opener(nullptr);
    fw::HelpProvider::Instance().Show(pages.Path(), 0, fw::HELP_FINDER);
    ASSERT_NE(Shown(), "");
    QTextBrowser* window = fw::HelpWindow::Current();
    QWidget other;
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "behind another window");
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        if (minimised)
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
        fw::HelpProvider::Instance().Show(pages.Path(), 7, fw::HELP_CONTEXT);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 5000));
        EXPECT_FALSE(window->isMinimized());
    }
}
