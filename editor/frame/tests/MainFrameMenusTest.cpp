// The main frame's menu bar: the main frame's menu while no picture window
// is open, the picture menu while one is active, and back when it closes;
// an access key to each item.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "editor/frame/MainFrm.h"
#include "editor/loadable/LdLoadable.h"
#include "editor/loadable/SelectParams.h"
#include "editor/registry/LdRegistry.h"
#include "editor/bars/LdBarHost.h"
#include "framework/MDIChildWnd.h"
#include "framework/tests/SharedAccessKeys.h"

namespace {

// The frame's bars are never made here; the host only has to exist.
class NullHost : public CLdBarHost {
public:
    // No loadable is ever made: every tool request gets nullptr, and the other overrides return
    // zero, null or empty values, or do nothing.
    std::unique_ptr<CLdLoadable> CreateLoadable(const std::string&) override { return nullptr; }
    void ResetToStart(CLdBarLogic*) override {}
    void SetMode(int) override {}
    bool AnimationOn() override { return false; }
    fw::ColorRef Foreground() override { return 0; }
    fw::ColorRef Background() override { return 0; }
    void SetForeground(fw::ColorRef) override {}
    void SetBackground(fw::ColorRef) override {}
    fw::Object* TextParams() override { return nullptr; }
    fw::Object* BrushParams() override { return nullptr; }
    fw::Object* FillParams() override { return nullptr; }
    CSelectParams& SelectParams() override { return select; }
    void SetTextColour(fw::ColorRef) override {}
    void SetBrushColour(fw::ColorRef) override {}
    void SetFillColours(fw::ColorRef, fw::ColorRef) override {}
    CLdBarDocument* ActiveDocument() override { return nullptr; }
    void InvalidateActiveView() override {}
    void CommitText(CLdBarDocument&) override {}
    void AttachSelector(const QnRgn&) override {}
    QnRgn SelectorSelection() override { return {}; }
    void SetSelectorSelection(const QnRgn&) override {}
    bool AcquireUnavailable() override { return true; }
    void SendCommand(uint32_t) override {}

    // The only state the host keeps; SelectParams hands out a reference to it.
    CSelectParams select;
};

// Titles keep their "&" access markers, so they compare directly with the literal lists in the
// tests.
std::vector<std::string> Titles(QMenuBar* bar)
{
    std::vector<std::string> titles;
    for (QAction* action : bar->actions())
        titles.push_back(action->text().toStdString());
    return titles;
}

// A separator becomes "-", so an expected list shows where each separator falls among the items.
std::vector<std::string> Texts(QMenu* menu)
{
    std::vector<std::string> texts;
    for (QAction* action : menu->actions())
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return texts;
}

class MainFrameMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Built over an empty registry and without OnCreate, so only the menu bar is exercised.
        frame = new CMainFrame(registry, host);
        frame->resize(800, 600);
        frame->show();
    }
    // If the frame is already gone, the QPointer reads null and the delete does nothing.
    void TearDown() override { delete frame.data(); }

    // The frame is deleted in TearDown, before these members are destroyed, so registry and host
    // outlive it.
    CLdRegistry registry;
    NullHost host;
    QPointer<CMainFrame> frame;
};

TEST_F(MainFrameMenus, FollowWhetherAPictureWindowIsActive)
{
    const std::vector<std::string> mainFrame = {"&File", "&Edit", "&View", "Wi&zard", "&Options", "&Help"};
    const std::vector<std::string> picture = {"&File",   "&Edit",    "&View",   "&Picture", "Effe&cts",
                                              "Wi&zard", "&Options", "&Window", "&Help"};
    // Called directly because nothing has yet prompted a rebuild, and the first check needs the
    // main frame's menus in place.
    frame->UpdateMenus();
    EXPECT_EQ(Titles(frame->menuBar()), mainFrame);
    EXPECT_EQ(Texts(frame->menuBar()->actions()[0]->menu()),
              (std::vector<std::string>{"&New...", "&Open...", "Open From A&lbum...", "-", "Ac&quire...",
                                        "Select Sou&rce...", "-", "Print Se&tup...", "-", "Recent File", "-",
                                        "E&xit"}));

    auto* child = new fw::MDIChildWnd;
    frame->AddChild(child);
    child->ActivateFrame();
    // Stops here if activation failed, since the picture-menu checks would then mean nothing.
    ASSERT_EQ(frame->MDIGetActive(), child);
    // The title update that the activation brings rebuilds the menus.
    QApplication::processEvents();
    ASSERT_EQ(Titles(frame->menuBar()), picture);
    // The index comes from the frame, not from a count in this test, so it follows the frame's own
    // layout.
    QMenu* effects = frame->menuBar()->actions()[CMainFrame::kEffectsMenuIndex]->menu();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(Texts(effects), (std::vector<std::string>{"&Artwork", "&Deformations", "-", "Ed&ges...", "&Textures"}));
    QMenu* file = frame->menuBar()->actions()[0]->menu();
    // The first File item ("&New..." in the main frame's list) must carry Ctrl+N in the picture
    // menus as well.
    EXPECT_EQ(file->actions()[0]->shortcut(), QKeySequence("Ctrl+N"));

    // Closing the last child leaves no active picture window, and the queued events rebuild the
    // menus.
    child->DestroyWindow();
    QApplication::processEvents();
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    EXPECT_EQ(Titles(frame->menuBar()), mainFrame);
}

// Each access key chooses one item: in the main frame's menus, and in the
// picture menus while a picture window is active.
TEST_F(MainFrameMenus, NoTwoItemsOfOneMenuShareAnAccessKey)
{
    frame->UpdateMenus();
    EXPECT_EQ(SharedAccessKeys(frame->menuBar()), std::vector<std::string>{});
    auto* child = new fw::MDIChildWnd;
    frame->AddChild(child);
    child->ActivateFrame();
    QApplication::processEvents();
    // Nine titles show the picture menus are in place, so the next check covers them rather than
    // the main frame's six.
    ASSERT_EQ(Titles(frame->menuBar()).size(), 9u);
    EXPECT_EQ(SharedAccessKeys(frame->menuBar()), std::vector<std::string>{});
    // The child is closed and its events handled before TearDown deletes the frame.
    child->DestroyWindow();
    QApplication::processEvents();
}

}  // namespace
