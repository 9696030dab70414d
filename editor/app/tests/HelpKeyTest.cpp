// F1 in the editor's main window over the parts that have help of their
// own: a button of a dialog bar or the bar itself shows its topic as a
// pop-up, the tool palette opens its page (also with F1 pressed in it),
// and elsewhere the main window's page opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QTest>

#include "MainWindowFixture.h"
#include "editor/bars/LdBarIds.h"
#include "editor/bars/LdDialogBar.h"
#include "framework/CommandIds.h"
#include "framework/HelpProvider.h"

namespace {

struct Shown {
    uint32_t id;
    uint32_t command;
    bool operator==(const Shown&) const = default;
};

class HelpKey : public MainWindowFixture {
protected:
    void SetUp() override
    {
        fw::HelpProvider::Instance().SetBackend(
            [this](const fw::HelpRequest& r) { shown.push_back({r.data, r.command}); });
        ShowMainWindow(true);
        ASSERT_TRUE(frame->Palette());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->Palette()));
        // The rows of buttons of the task bar, as a stage shows them.
        CLdDialogBar& tasks = *frame->Manager().TaskBar();
        tasks.Logic().SetButtons(0, 0, 0, 1);
        tasks.Logic().Layout();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        fw::HelpProvider::Instance().SetBackend({});
    }

    // F1 in the main window with the pointer at point of widget.
    Shown F1At(QWidget* widget, QPoint point)
    {
        QCursor::setPos(widget->mapToGlobal(point));
        QTest::keyClick(frame, Qt::Key_F1);
        return shown.empty() ? Shown{} : shown.back();
    }

    std::vector<Shown> shown;
};

}  // namespace

TEST_F(HelpKey, F1ShowsTheHelpOfWhatIsUnderThePointer)
{
    CLdDialogBar* tasks = frame->Manager().TaskBar();
    CLdDialogBar* tools = frame->Manager().ToolBar();
    QWidget* pictures = frame->findChild<QMdiArea*>();
    ASSERT_TRUE(pictures);
    ASSERT_TRUE(tasks->IsControlShown(IDC_BAR_UNDO));
    const Shown windowPage{fw::kHelpBaseResource + fw::kMainFrameResource, fw::HELP_CONTEXT};
    const struct {
        const char* what;
        QWidget* widget;
        QPoint at;
        Shown expected;
    } cases[] = {
        {"Undo on the task bar", tasks, tasks->ControlRect(IDC_BAR_UNDO).center(),
         {IDH_BAR_UNDO, fw::HELP_CONTEXTPOPUP}},
        {"the task bar's stage box", tasks, tasks->Logic().StageBox().center(), {IDH_TASK_BAR, fw::HELP_CONTEXTPOPUP}},
        {"the tool bar", tools, QPoint(tools->width() / 2, 50), {IDH_TOOL_BAR, fw::HELP_CONTEXTPOPUP}},
        {"the tool palette", frame->Palette(), QPoint(40, 60), {CLdPalette::kHelpId, fw::HELP_CONTEXT}},
        {"the pictures' area", pictures, QPoint(100, 100), windowPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        EXPECT_EQ(F1At(c.widget, c.at), c.expected);
        EXPECT_EQ(shown.size(), 1u);
    }
    // F1 pressed in the palette opens its page wherever the pointer is.
    shown.clear();
    QCursor::setPos(pictures->mapToGlobal(QPoint(100, 100)));
    QTest::keyClick(&frame->Palette()->Pane(), Qt::Key_F1);
    EXPECT_EQ(shown, (std::vector<Shown>{{CLdPalette::kHelpId, fw::HELP_CONTEXT}}));
    // Help Topics is the contents, wherever the pointer is.
    shown.clear();
    QCursor::setPos(tasks->mapToGlobal(tasks->Logic().StageBox().center()));
    frame->SendCommand(fw::ID_HELP_FINDER);
    EXPECT_EQ(shown, (std::vector<Shown>{{0, fw::HELP_FINDER}}));
}
