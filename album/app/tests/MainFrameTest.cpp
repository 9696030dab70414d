// The album's main frame: its commands and when they are enabled, the
// toolbar, the menus' access keys, Save As of a dotted name, the smallest
// size and the status text.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QToolBar>

#include "AppTestSupport.h"
#include "GrabChecks.h"
#include "album/app/AlbumIds.h"
#include "album/app/FakeAlbumScanner.h"
#include "album/app/FrameSizeLimits.h"
#include "album/app/MainFrm.h"
#include "album/app/OvalbumApp.h"
#include "album/doc/OvalbumDoc.h"
#include "framework/CommandIds.h"
#include "framework/ControlId.h"
#include "framework/StatusBar.h"
#include "framework/tests/AnswerFileDialog.h"
#include "framework/tests/SharedAccessKeys.h"

namespace {

// Looks through every QAction under root and returns the first one whose control id matches and
// that is not a separator, or null when there is none. The tests below dereference the result at
// once.
QAction* FindAction(QWidget* root, uint32_t id)
{
    for (QAction* action : root->findChildren<QAction*>())
        if (fw::ControlId(action) == id && !action->isSeparator())
            return action;
    return nullptr;
}

// Each test starts with the app initialised: its program folder is inside the fixture's folder, a
// recording launcher takes the place of real program starts, and a fake scanner stands in for the
// device.
class MainFrameTest : public albumapptest::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app.SetProgramFolder(ProgramFolder());
        app.SetLauncher(std::make_unique<albumapptest::RecordingLauncher>());
        auto fake = std::make_unique<FakeAlbumScanner>();
        // The pointer is taken before std::move empties fake. The app owns the scanner after that,
        // so this pointer stays usable only while app lives.
        scanner = fake.get();
        app.SetScanner(std::move(fake));
        // InitInstance makes the main window. The tests rely on it opening an album as well.
        ASSERT_TRUE(app.InitInstance());
        frame = dynamic_cast<CMainFrame*>(app.GetMainWnd());
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        // Documents are closed first. The posted deferred deletes then run, so widgets queued with
        // deleteLater are destroyed before the app and the folder go away.
        app.CloseAllDocuments(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppFixture::TearDown();
    }

    COvalbumApp app;
    FakeAlbumScanner* scanner = nullptr;
    CMainFrame* frame = nullptr;
};

// Each access key of a menu chooses one item, with an album open.
TEST_F(MainFrameTest, NoTwoItemsOfOneMenuShareAnAccessKey)
{
    ASSERT_NE(app.ActiveAlbum(), nullptr);
    EXPECT_EQ(SharedAccessKeys(frame->menuBar()), std::vector<std::string>{});
}

// File > Save As through the dialog, a name with a dot typed: the album's
// extension is added unless the name ends in it.
TEST_F(MainFrameTest, SaveAsGivesADottedNameTheAlbumsExtension)
{
    // The dot in "holiday.2026" is no extension, so ".ova" is appended. "trip.OVA" already ends in
    // the extension, differing only in case, and is kept as typed.
    const std::pair<const char*, const char*> cases[] = {{"holiday.2026", "holiday.2026.ova"}, {"trip.OVA", "trip.OVA"}};
    for (const auto& [typed, saved] : cases) {
        SCOPED_TRACE(typed);
        // The answer is queued before the command opens the dialog that consumes it.
        AnswerFileDialog(QString::fromStdString(PathOf(typed)));
        frame->SendCommand(fw::ID_FILE_SAVE_AS);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(PathOf(saved))));
        EXPECT_EQ(app.ActiveAlbum()->GetPathName(), PathOf(saved));
    }
}

TEST_F(MainFrameTest, ScannerCommandsFollowTheScannerAndTheTransferMethod)
{
    // busy is set on the fake scanner and transfer on the frame. By the checked columns, 1 is
    // native and 0 is through memory.
    struct Case {
        const char* name;
        int32_t busy;
        int transfer;
        bool acquire, select, memory, native;  // enabled
        bool memoryChecked, nativeChecked;
    } const cases[] = {
        {"idle, native", 0, 1, true, true, true, true, false, true},
        {"idle, memory", 0, 0, true, true, true, true, true, false},
        {"busy", 1, 1, false, false, false, false, false, true},
    };
    // In the busy case every command is disabled, yet native stays checked because transfer is
    // still 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scanner->busy = c.busy;
        frame->transferMethod = c.transfer;
        // The actions' enabled and checked states are refreshed, through the command update and
        // each menu's update, before they are read.
        frame->UpdateCommandUI();
        for (QMenu* menu : frame->menuBar()->findChildren<QMenu*>())
            frame->UpdateMenu(menu);
        EXPECT_EQ(FindAction(frame, ID_ACQUIRE)->isEnabled(), c.acquire);
        EXPECT_EQ(FindAction(frame, ID_SELECT_SOURCE)->isEnabled(), c.select);
        EXPECT_EQ(FindAction(frame, ID_THRU_MEMORY)->isEnabled(), c.memory);
        EXPECT_EQ(FindAction(frame, ID_NATIVE)->isEnabled(), c.native);
        EXPECT_EQ(FindAction(frame, ID_THRU_MEMORY)->isChecked(), c.memoryChecked);
        EXPECT_EQ(FindAction(frame, ID_NATIVE)->isChecked(), c.nativeChecked);
    }
}

TEST_F(MainFrameTest, ScannerCommandsPassTheTransferMethod)
{
    // The frame starts with the native transfer.
    EXPECT_EQ(frame->transferMethod, 1);
    // Two acquires bracket the switch to memory, so the scanner's calls show that each acquire
    // uses the method in force when it is sent. The two switching commands add no scanner call.
    frame->SendCommand(ID_ACQUIRE);
    frame->SendCommand(ID_THRU_MEMORY);
    EXPECT_EQ(frame->transferMethod, 0);
    frame->SendCommand(ID_ACQUIRE);
    frame->SendCommand(ID_SELECT_SOURCE);
    frame->SendCommand(ID_NATIVE);
    EXPECT_EQ(frame->transferMethod, 1);
    const std::vector<std::string> want = {"acquire native", "acquire memory", "select"};
    std::vector<std::string> got;
    // The "init" calls are left out, so only the calls made by the commands are compared.
    for (const std::string& call : scanner->calls)
        if (call != "init")
            got.push_back(call);
    EXPECT_EQ(got, want);
}

TEST_F(MainFrameTest, ToolbarHoldsTheCommonCommandsInGroups)
{
    std::vector<uint32_t> ids;
    // Separators become 0, so the group boundaries appear in the compared list.
    for (QAction* action : frame->ToolBar()->actions())
        ids.push_back(action->isSeparator() ? 0 : fw::ControlId(action));
    // There are 17 entries, 5 of them separators, which leaves the 12 buttons counted below.
    const std::vector<uint32_t> want = {fw::ID_FILE_NEW, fw::ID_FILE_OPEN, fw::ID_FILE_SAVE, 0,
                                        ID_ALBUM_CUT, ID_ALBUM_COPY, ID_ALBUM_PASTE, 0,
                                        ID_ALBUM_UNDO, 0, ID_ADD_ITEMS, ID_DELETE_ITEM, 0,
                                        ID_SEARCH, ID_VIEW_FOUND, 0, fw::ID_APP_ABOUT};
    EXPECT_EQ(ids, want);

    // Each button shows a picture of its own, 24 by 22 with the strip's
    // grey let through, and names its command in a tool tip.
    std::vector<QImage> pictures;
    for (QAction* action : frame->ToolBar()->actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(fw::ControlId(action));
        EXPECT_FALSE(action->toolTip().isEmpty());
        ASSERT_FALSE(action->icon().isNull());
        // The picture is converted to ARGB32 so that qAlpha and the equality checks work on one
        // format. A transparent top-left pixel shows the strip's grey was let through.
        const QImage picture = action->icon().pixmap(QSize(24, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(picture.size(), QSize(24, 22));
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        // Each picture is compared with every earlier one, so any two equal pictures fail.
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other);
        pictures.push_back(picture);
    }
    EXPECT_EQ(pictures.size(), 12u);
}

TEST_F(MainFrameTest, StatusTextAndSmallestSize)
{
    frame->SetStatusText("Creating thumbnail No 3");
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), "Creating thumbnail No 3");
    // The frame is asked for a size below its least size and must keep at least the least size.
    frame->resize(200, 100);
    EXPECT_GE(frame->width(), kAlbumFrameMinWidth);
    EXPECT_GE(frame->height(), kAlbumFrameMinHeight);
    frame->resize(800, 600);
    // The frame is shown so the grab has something drawn in it.
    frame->show();

    // The grab shows the status text and every button of the toolbar with
    // its picture, where they sit.
    const QImage shot = albumapptest::Shot(frame);
    ASSERT_EQ(shot.size(), frame->size());
    const QRect status = albumapptest::PlaceIn(frame, frame->GetStatusBar());
    // Ink is counted with the text shown, then again with the text cleared. The first count must
    // exceed the second by more than 20 pixels, which shows the text was drawn inside the status
    // bar.
    const int inked = albumapptest::InkPixels(shot, status);
    frame->SetStatusText("");
    EXPECT_GT(inked, albumapptest::InkPixels(albumapptest::Shot(frame), status) + 20);

    QToolBar* bar = frame->ToolBar();
    int buttons = 0;
    // Disabled buttons are passed over. At least three enabled buttons must be checked in place
    // with their pictures.
    for (QAction* action : bar->actions()) {
        if (action->isSeparator() || !action->isEnabled())
            continue;
        SCOPED_TRACE(fw::ControlId(action));
        QWidget* button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        albumapptest::ExpectDrawnInPlace(shot, frame, button);
        EXPECT_TRUE(albumapptest::ShowsIcon(shot, albumapptest::PlaceIn(frame, button), action->icon(), bar->iconSize()));
        ++buttons;
    }
    EXPECT_GE(buttons, 3);
}

TEST(FrameSizeLimits, TheDraggedEdgeGivesWay)
{
    // Rectangles are left, top, right, bottom. Only the dragged edge moves. By these cases the
    // least size is 400 by 300: a left edge at 100 with width 300 moves to 0, and the bottom-left
    // case moves left to -200 and bottom to 300.
    struct Case {
        const char* name;
        QnRect r;
        SizingEdge edge;
        QnRect want;
    } const cases[] = {
        {"left to 300 wide stops at 400", {100, 0, 400, 500}, SizingEdge::Left, {0, 0, 400, 500}},
        {"right", {100, 0, 400, 500}, SizingEdge::Right, {100, 0, 500, 500}},
        {"top", {0, 300, 500, 500}, SizingEdge::Top, {0, 200, 500, 500}},
        {"bottom-left corner", {100, 0, 200, 100}, SizingEdge::BottomLeft, {-200, 0, 200, 300}},
        {"large enough stays", {0, 0, 400, 300}, SizingEdge::TopLeft, {0, 0, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QnRect r = c.r;
        KeepMinimumFrameSize(r, c.edge);
        EXPECT_EQ(r, c.want);
    }
}

}  // namespace
