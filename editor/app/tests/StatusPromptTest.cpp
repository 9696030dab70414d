// The status bar while the pointer is on a menu item: the item's prompt from
// the program's string table, for every command of both menus; one prompt
// for all plug-in filters; "Ready" once the menu closes.
#include "MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "editor/frame/FrameMenus.h"
#include "editor/progress/LdStatusBar.h"
#include "framework/ControlId.h"

namespace {

class StatusPrompt : public MainWindowFixture {
protected:
    void SetUp() override { ShowMainWindow(false); }

    std::string Shown() const { return frame->GetLdStatusBar()->GetPaneText(0); }

    // Every command of menu and its submenus.
    static void Commands(const QMenu& menu, std::vector<QAction*>& out)
    {
        for (QAction* action : menu.actions()) {
            if (action->menu())
                Commands(*action->menu(), out);
            else if (fw::ControlId(action) != 0)
                out.push_back(action);
        }
    }
};

}  // namespace

TEST_F(StatusPrompt, TheItemUnderThePointerShowsItsPrompt)
{
    QMenu* file = frame->menuBar()->actions()[0]->menu();
    file->popup(frame->mapToGlobal(QPoint(10, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    for (const auto& [id, prompt] : {std::pair{57601u, "Open an existing picture"},
                                     std::pair{32773u, "Open a picture of the album"},
                                     std::pair{57665u, "Quit the program; asks to save pictures"}}) {
        QAction* item = nullptr;
        for (QAction* action : file->actions())
            if (fw::ControlId(action) == id)
                item = action;
        ASSERT_TRUE(item) << id;
        QTest::mouseMove(file, file->actionGeometry(item).center());
        EXPECT_EQ(Shown(), prompt);
    }
    file->close();
    EXPECT_EQ(Shown(), "Ready");

    // The plug-in filters' items, whichever command each has.
    frame->OnMenuSelect(CMainFrame::kFirstPlugInCommand + 42);
    EXPECT_EQ(Shown(), "Execute plug-in filter");
}

TEST_F(StatusPrompt, EveryCommandOfBothMenusHasAPrompt)
{
    for (const uint32_t menuId : {150u, 151u}) {
        QMenuBar bar;
        std::vector<QAction*> commands;
        for (QMenu* menu : LdFillMenuBar(*frame, &bar, menuId))
            Commands(*menu, commands);
        EXPECT_GT(commands.size(), 20u) << menuId;
        for (QAction* command : commands) {
            const std::string prompt = frame->GetMessageString(fw::ControlId(command));
            EXPECT_FALSE(prompt.empty()) << menuId << ": " << command->text().toStdString();
            EXPECT_EQ(prompt.find('\n'), std::string::npos);
        }
    }
}
