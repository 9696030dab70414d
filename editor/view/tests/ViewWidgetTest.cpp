// The view in a real MDI frame (offscreen): a new picture opens zoomed out
// to fit the room, what the view shows is the picture stretched to that
// zoom, the painting goes on tile by tile by itself, coordinates map both
// ways, and the zoom commands keep the centre.
#include "blt/RgnMap.h"
#include "editor/builtins/BuiltinRegistration.h"
#include "editor/builtins/CheckedCast.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/operations/PixelColor.h"
#include "editor/progress/LdStatusBar.h"
#include "editor/progress/StatusTexts.h"
#include "editor/view/Lodo40View.h"
#include "OneTileAPaint.h"
#include "editor/view/ViewTool.h"
#include "framework/App.h"
#include "framework/DocTemplate.h"
#include "framework/MDIChildWnd.h"
#include "framework/MDIFrameWnd.h"
#include "framework/MessageBox.h"
#include "lang/FlVal.h"
#include "lang/MachineContext.h"
#include "lang/ProgressIndicatorAuto.h"
#include "lang/ValueExpr.h"
#include "imexp/ImExp.h"
#include "picture/Picture.h"
#include "picture/tests/ShrunkJpeg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

class ViewWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new fw::MDIFrameWnd;
        app.SetMainWnd(frame);
        frame->resize(900, 700);
        frame->show();
        auto docTemplate = std::make_unique<fw::MultiDocTemplate>(
            "\nPicture\nPicture\nBitmap (*.bmp)\n.BMP\nid\nname", FW_RUNTIME_CLASS(CLodo40Doc),
            FW_RUNTIME_CLASS(fw::MDIChildWnd), FW_RUNTIME_CLASS(CLodo40View));
        tmpl = docTemplate.get();
        app.AddDocTemplate(std::move(docTemplate));
        folder = std::filesystem::temp_directory_path() / ("qnview-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        app.CloseAllDocuments(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete frame;
        std::filesystem::remove_all(folder);
    }
    // A picture of w x h: blue = x, green = y (both mod 256), red 77.
    std::string Picture(int32_t w, int32_t h)
    {
        PpQnPicture p(w, h, WA_RGB24, nullptr);
        std::vector<uint8_t> row(size_t(w) * 3);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                row[size_t(3 * x)] = uint8_t(x);
                row[size_t(3 * x + 1)] = uint8_t(y);
                row[size_t(3 * x + 2)] = 77;
            }
            p->SetRow(0, 0, h - 1 - y, row.data());
        }
        char name[64];
        std::snprintf(name, sizeof name, "p%dx%d.bmp", int(w), int(h));
        const std::string path = (folder / name).string();
        EXPECT_TRUE(imexp::WritePicture(path, *p));
        return path;
    }
    CLodo40View* Open(const std::string& path)
    {
        fw::Document* doc = tmpl->OpenDocumentFile(path);
        EXPECT_NE(doc, nullptr);
        if (!doc)
            return nullptr;
        QCoreApplication::processEvents();
        return dynamic_cast<CLodo40View*>(doc->GetFirstView());
    }

    fw::App app{"Telvy12ViewTest"};
    fw::MDIFrameWnd* frame = nullptr;
    fw::DocTemplate* tmpl = nullptr;
    std::filesystem::path folder;
};

}  // namespace

TEST_F(ViewWidget, ALargePictureOpensZoomedOutAndShowsStretched)
{
    CLodo40View* view = Open(Picture(3000, 600));
    ASSERT_NE(view, nullptr);
    const QSize room = frame->GetMdiArea()->viewport()->size();
    ASSERT_GT(room.width(), 0);
    EXPECT_EQ(view->Zoom().num, 1);
    EXPECT_GE(view->Zoom().den, 4);
    EXPECT_EQ(view->Zoom().den % 2, 0);
    const auto* child = dynamic_cast<fw::MDIChildWnd*>(view->GetParentFrame());
    EXPECT_LE(child->GetSubWindow()->width(), room.width());

    // What the view shows: each window pixel is the picture pixel its
    // centre maps to.
    view->OnViewActualView();
    view->OnViewZoomOut();
    view->OnViewZoomOut();  // 1/4
    const QImage shown = view->Grab();
    int checked = 0;
    for (int y = 0; y < shown.height(); y += 7) {
        for (int x = 0; x < shown.width(); x += 13) {
            const QnPoint p = view->ClientToPicture(QnPoint{x, y});
            if (!view->GetPictureRect().Contains(p))
                continue;
            const QColor c = shown.pixelColor(x, y);
            ASSERT_EQ(c.red(), 77) << x << "," << y;
            ASSERT_LE(std::abs(c.blue() - (p.x & 255)), 4) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

TEST_F(ViewWidget, PaintingGoesOnByItselfUntilEveryTileIsDrawn)
{
    CLodo40View* view = Open(Picture(700, 500));
    ASSERT_NE(view, nullptr);
    view->OnViewActualView();
    view->viewport()->update();
    // Only events: no more input, no more calls.
    for (int i = 0; i < 400 && view->Blitter().CachedTiles() < 1; ++i)
        QCoreApplication::processEvents();
    for (int i = 0; i < 400; ++i)
        QCoreApplication::processEvents();
    const QnRect visible = view->GetPictureClientRect();
    const int32_t expected = int32_t(((visible.Width() + view->ScrollX() % 128 + 127) / 128 + 1) *
                                     ((visible.Height() + 127) / 128 + 1));
    EXPECT_GE(view->Blitter().CachedTiles(), std::min<int32_t>(expected, 4));
    EXPECT_FALSE(view->Blitter().InvalidRgn() * QnRgn(view->Blitter().Bounds()));
}

// Tiles of a cached picture are cheap: one paint (one round trip to the
// screen) does many of them, in the grid's order, until its slice is spent.
TEST_F(ViewWidget, CheapTilesShareAPaint)
{
    CLodo40View* view = Open(Picture(700, 500));
    ASSERT_NE(view, nullptr);
    view->OnViewActualView();
    view->PaintAll();
    struct Count : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    view->viewport()->installEventFilter(&count);
    view->viewport()->update();
    for (int i = 0; i < 400 && (count.paints == 0 || view->TilesWaiting()); ++i)
        QCoreApplication::processEvents();
    view->viewport()->removeEventFilter(&count);
    const QnRect visible = view->GetPictureClientRect();
    const int64_t tiles = ((visible.Width() + 127) / 128) * ((visible.Height() + 127) / 128);
    ASSERT_GE(tiles, 12);
    EXPECT_GE(count.paints, 1);
    EXPECT_LE(count.paints, tiles / 2);
    EXPECT_FALSE(view->TilesWaiting());
    EXPECT_FALSE(view->Blitter().InvalidRgn() * QnRgn(view->Blitter().Bounds()));
}

// A view going on with the tiles of an update by itself says so while it
// does and once, when the last is painted, that they are done; its turns
// come as updates, which are no new activity for the idle work.
TEST_F(ViewWidget, AViewGoingOnWithItsTilesSaysWhenTheyAreDone)
{
    struct Host : CLdViewHost {
        int ViewMode() override { return 0; }
        CLdViewTool* CurrentTool() override { return nullptr; }
        void LockOutline(bool) override {}
        void ViewActivated(CLodo40View*) override {}
        void TilesDone(CLodo40View& view) override
        {
            ++done;
            waitingWhenDone = view.TilesWaiting();
            invalidWhenDone = view.Blitter().InvalidRgn() * QnRgn(view.Blitter().Bounds());
        }
        int done = 0;
        bool waitingWhenDone = true;
        QnRgn invalidWhenDone;
    } host;
    LdSetViewHost(&host);
    struct Unset {
        ~Unset() { LdSetViewHost(nullptr); }
    } unset;
    CLodo40View* view = Open(Picture(700, 500));
    ASSERT_NE(view, nullptr);
    view->OnViewActualView();
    view->PaintAll();
    host.done = 0;
    view->Blitter().InvalidateBits(nullptr);
    const OneTileAPaint oneTile;
    view->viewport()->update();
    // The first paint does one tile and leaves the rest waiting.
    for (int i = 0; i < 400 && !view->TilesWaiting(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(view->TilesWaiting());
    EXPECT_EQ(host.done, 0);
    int posted = 0;
    struct Watch : QObject {
        int& posted;
        explicit Watch(int& p) : posted(p) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            posted += event->type() == QEvent::MetaCall;
            return false;
        }
    } watch(posted);
    view->installEventFilter(&watch);
    for (int i = 0; i < 4000 && view->TilesWaiting(); ++i)
        QCoreApplication::processEvents();
    view->removeEventFilter(&watch);
    EXPECT_FALSE(view->TilesWaiting());
    EXPECT_EQ(host.done, 1);
    EXPECT_FALSE(host.waitingWhenDone);
    EXPECT_FALSE(host.invalidWhenDone);
    EXPECT_EQ(posted, 0);
    // Nothing more to paint, nothing more said.
    for (int i = 0; i < 100; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(host.done, 1);
}

TEST_F(ViewWidget, PaintAllDrawsEveryVisibleTileInOneCall)
{
    CLodo40View* view = Open(Picture(700, 500));
    ASSERT_NE(view, nullptr);
    view->OnViewActualView();
    view->Blitter().InvalidateBits(nullptr);
    view->PaintAll();
    // Nothing the window shows is left out of date, without a turn of the
    // event loop after the call.
    const QnRect visible = QnOffsetRect(view->GetPictureClientRect(), view->ScrollX(), view->ScrollY());
    ASSERT_GT(visible.Width() * visible.Height(), 3 * 128 * 128);
    EXPECT_FALSE(view->Blitter().InvalidRgn() * QnRgn(visible));
}

TEST_F(ViewWidget, CoordinatesMapBothWaysAndZoomKeepsTheCentre)
{
    CLodo40View* view = Open(Picture(640, 480));
    ASSERT_NE(view, nullptr);
    view->OnViewActualView();
    for (int i = 0; i < 3; ++i)
        view->OnViewZoomIn();  // 6/1
    EXPECT_EQ(view->Zoom(), (ViewZoom{6, 1}));
    const QnPoint centre = view->ClientToPicture(QnPoint{view->viewport()->width() / 2, view->viewport()->height() / 2});
    EXPECT_NEAR(centre.x, 320, 3);
    EXPECT_NEAR(centre.y, 240, 3);
    const QnPoint p{100, 200};
    const QnPoint back = view->ClientToPicture(view->PictureToClient(p));
    EXPECT_EQ(back, p);
    EXPECT_EQ(view->GetViewXForm().XForm(QnPoint{10, 10}, 128), (QnPoint{63, 63}));
    view->OnViewFitInWindow();
    EXPECT_EQ(view->Zoom().num, 1);
    // A small picture is centred: its corner lies inside the window.
    CLodo40View* small = Open(Picture(20, 10));
    ASSERT_NE(small, nullptr);
    small->OnViewActualView();
    const QnPoint corner = small->PictureToClient(QnPoint{0, 0});
    EXPECT_GE(corner.x, 0);
    EXPECT_EQ(small->ClientToPicture(corner), (QnPoint{0, 0}));
}

namespace {

// A test built-in that reports half of its work done, and notes what the
// view shows meanwhile.
struct StripSeen {
    CLodo40View* view = nullptr;
    bool shown = false;
    QString text;
    bool overFoot = false;
};
StripSeen seen;

PpQnExpr HalfDoneFunction(QnMachineContext& m, int, QnEvalControl* control)
{
    const PpQnPicture picture = QnCheckedCast<QnPicture>(QnValueOf(*m.arg_get(1)), "test", __LINE__);
    QnProgressIndicatorAuto progress(control, 0);
    progress.Show(1);
    progress.SetText("Testing...");
    progress.SetProgress(50, 100);
    const CLodoProgress& strip = seen.view->ProgressStrip();
    seen.shown = strip.isVisible();
    seen.text = strip.Shown();
    const QRect area = seen.view->viewport()->geometry();
    seen.overFoot = strip.geometry().bottom() == area.bottom() && strip.width() == area.width();
    progress.Show(0);
    return PpQnExpr(PpQnFlVal(PpQnPicture(picture, 1)));
}

}  // namespace

// While its document evaluates, a view shows the work's name and how much
// of it is done in a strip along its foot; then the strip goes.
TEST_F(ViewWidget, TheProgressStripShowsWhileTheDocumentEvaluates)
{
    seen = StripSeen{};
    seen.view = Open(Picture(300, 200));
    ASSERT_NE(seen.view, nullptr);
    EXPECT_FALSE(seen.view->ProgressStrip().isVisible());
    static BuiltinSlot slot(HalfDoneFunction, 1);
    CLodo40Doc* doc = seen.view->GetDocument();
    doc->ApplyExpression(PpQnExpr(PpQnExpr(slot.Id(), -1), doc->GetExpression()), nullptr, nullptr, "Half", true,
                         true);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, "50% done (Testing...)");
    EXPECT_TRUE(seen.overFoot);
    EXPECT_FALSE(seen.view->ProgressStrip().isVisible());
    EXPECT_EQ(seen.view->ProgressStrip().Shown(), "Ready");
}

// Scrolled as far as the bars go, the window ends exactly at the picture's
// last row and column; in a direction without a bar the whole picture shows.
TEST_F(ViewWidget, TheBarsScrollExactlyToThePicturesEdges)
{
    const struct {
        int32_t w, h;
    } sizes[] = {{1500, 1200}, {300, 1200}, {1500, 200}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        CLodo40View* view = Open(Picture(size.w, size.h));
        ASSERT_NE(view, nullptr);
        view->OnViewActualView();
        QCoreApplication::processEvents();
        for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
        const QSize client = view->viewport()->size();
        const QnPoint last = view->ClientToPicture(QnPoint{client.width() - 1, client.height() - 1});
        const QnPoint first = view->ClientToPicture(QnPoint{0, 0});
        const bool barX = view->horizontalScrollBar()->isVisible(), barY = view->verticalScrollBar()->isVisible();
        EXPECT_EQ(barX, size.w > client.width()) << "width " << client.width();
        EXPECT_EQ(barY, size.h > client.height()) << "height " << client.height();
        if (barX)
            EXPECT_EQ(last.x, size.w - 1);
        else
            EXPECT_TRUE(first.x <= 0 && last.x >= size.w - 1);
        if (barY)
            EXPECT_EQ(last.y, size.h - 1);
        else
            EXPECT_TRUE(first.y <= 0 && last.y >= size.h - 1);
        // The status bar's sample: the corner's pixel, and nothing off the
        // picture's pixels (once the view has drawn it).
        view->PaintAll();
        const auto corner = LdSampleView(*view, view->viewport()->mapToGlobal(QPoint(client.width() - 1, client.height() - 1)));
        EXPECT_EQ(corner.has_value(), barX && barY);
        if (!barX || !barY) {
            const QnPoint off = barX ? QnPoint{0, size.h} : QnPoint{size.w, 0};
            const QnPoint at = view->PictureToClient(off);
            EXPECT_FALSE(LdSampleView(*view, view->viewport()->mapToGlobal(QPoint(at.x, at.y))));
        }
        view->GetDocument()->OnCloseDocument();
    }
}

// The status bar's texts for the pointer over a view that has not drawn its
// picture yet are empty: a large JPEG opened shrunk keeps its full pixels
// waiting until its first paint, drawn from the reduced copy, is done. Then
// they tell the picture's own colour.
TEST_F(ViewWidget, TheStatusBarTellsOfAPictureOnceItsViewHasDrawnIt)
{
    const std::string path = (folder / "large.jpg").string();
    shrunktest::WriteJpeg(shrunktest::PhotoLike(2000, 1600), path);
    const PpQnPicture whole = shrunktest::ReadWhole(path);
    fw::Document* doc = tmpl->OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CLodo40View*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    const PpQnPicture& picture = view->GetDocument()->GetPicture();
    ASSERT_TRUE(picture->PixelsPending());
    const QPoint over = view->viewport()->mapToGlobal(view->viewport()->rect().center());
    CLdStatusBar bar;
    bar.UpdateTexts(over);
    EXPECT_EQ(bar.Texts().position, "");
    EXPECT_EQ(bar.Texts().colour, "");
    EXPECT_TRUE(picture->PixelsPending());

    view->PaintAll();
    ASSERT_TRUE(view->Shown());
    EXPECT_TRUE(picture->PixelsPending());
    bar.UpdateTexts(over);
    const QnPoint at = view->ScreenToPicture(over);
    LdPictureSample sample;
    sample.at = at;
    sample.colour = GetRenderObjPixelColor(PpQnRenderObj(whole), at);
    EXPECT_EQ(bar.Texts().position, LdStatusTexts::For(sample).position);
    EXPECT_EQ(bar.Texts().colour, LdStatusTexts::For(sample).colour);
}

// The wheel over the picture scrolls it as in any picture viewer: the
// ordinary wheel up and down, the sideways wheel (X buttons 6 and 7) and
// Shift with the ordinary wheel left and right.
TEST_F(ViewWidget, TheWheelsScrollThePictureBothWays)
{
    const struct {
        const char* what;
        QPoint angle;  // eighths of a degree, as Qt gives them
        Qt::KeyboardModifiers modifiers;
        int right, down;  // the way the picture is expected to scroll
    } turns[] = {
        {"wheel towards the user", {0, -120}, Qt::NoModifier, 0, 1},
        {"wheel away", {0, 120}, Qt::NoModifier, 0, -1},
        {"sideways wheel right (button 7)", {-120, 0}, Qt::NoModifier, 1, 0},
        {"sideways wheel left (button 6)", {120, 0}, Qt::NoModifier, -1, 0},
        {"Shift and wheel towards the user", {0, -120}, Qt::ShiftModifier, 1, 0},
        {"Shift and wheel away", {0, 120}, Qt::ShiftModifier, -1, 0},
    };
    CLodo40View* view = Open(Picture(3000, 2400));
    ASSERT_NE(view, nullptr);
    view->OnViewActualView();
    QCoreApplication::processEvents();
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.what);
        view->ScrollTo(1000, 1000);
        ASSERT_EQ(view->ScrollX(), 1000);
        ASSERT_EQ(view->ScrollY(), 1000);
        const QPointF at = QRectF(view->viewport()->rect()).center();
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), turn.angle, Qt::NoButton, turn.modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
        EXPECT_EQ((view->ScrollX() > 1000) - (view->ScrollX() < 1000), turn.right) << view->ScrollX();
        EXPECT_EQ((view->ScrollY() > 1000) - (view->ScrollY() < 1000), turn.down) << view->ScrollY();
        // What the view shows follows its position.
        EXPECT_EQ(view->ClientToPicture(QnPoint{0, 0}), (QnPoint{view->ScrollX(), view->ScrollY()}));
    }
}

// Fit in Window fits the client as it is without the bars that the picture
// at 1:1 needed: twice as wide as that client is a half.
TEST_F(ViewWidget, FitInWindowTakesTheClientWithoutItsBars)
{
    CLodo40View* probe = Open(Picture(2000, 1500));
    ASSERT_NE(probe, nullptr);
    probe->OnViewActualView();
    QCoreApplication::processEvents();
    ASSERT_TRUE(probe->verticalScrollBar()->isVisible());
    const int width = probe->viewport()->width() + probe->verticalScrollBar()->width();
    probe->GetDocument()->OnCloseDocument();

    CLodo40View* view = Open(Picture(2 * width, 100));
    ASSERT_NE(view, nullptr);
    view->OnViewActualView();
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->horizontalScrollBar()->isVisible());
    view->OnViewFitInWindow();
    EXPECT_EQ(view->Zoom(), (ViewZoom{1, 2}));
}

TEST_F(ViewWidget, ClosingAChangedPictureAsksAndCancelKeepsItOpen)
{
    CLodo40View* view = Open(Picture(30, 20));
    ASSERT_NE(view, nullptr);
    CLodo40Doc* doc = view->GetDocument();
    EXPECT_EQ(doc->GetTitle(), "p30x20.bmp");
    // Any edit: a picture of its own in place of the opened one.
    doc->ApplyExpression(PpQnExpr(PpQnFlVal(PpQnPicture(30, 20, 0u))), nullptr, nullptr, "Edit", true, true);
    EXPECT_EQ(doc->GetTitle(), "p30x20.bmp*");
    std::vector<std::string> asked;
    int answer = fw::IDCANCEL;
    fw::SetMessageBoxHook([&](const fw::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return answer;
    });
    doc->OnFileClose();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("p30x20.bmp"), std::string::npos);
    EXPECT_EQ(tmpl->GetDocuments().size(), 1u);
    answer = fw::IDNO;
    doc->OnFileClose();
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(tmpl->GetDocuments().empty());
    fw::SetMessageBoxHook({});
}
