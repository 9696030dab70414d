/*
 * The preview window for Stitch: StitchPreview owns a tool window whose scroll area forwards
 * paint, mouse, key and resize events back to it. Pictures, sizes and shift are read from the
 * owning StitchDlg at each use, so the preview keeps only view state: zoom level, drag offset, an
 * armed zoom and two alignment markers. The canvas is scaled by the zoom level and offset by the
 * scroll bars. Dragging the upper picture, or setting a marker on each picture, writes a custom
 * shift back through SetCustomShift and repaints the upper picture's old and new areas.
 */
#include "editor/dialogs/stitch/StitchPreview.h"

#include "blt/qt/QPainterDC.h"
#include "editor/progress/ProgramCursor.h"
#include "editor/preview/QtRegion.h"
#include "editor/dialogs/stitch/StitchDlg.h"
#include "editor/bars/SysColor.h"
#include "editor/bars/UiStrings.h"
#include "framework/App.h"
#include "framework/CommandIds.h"
#include "framework/EventGuard.h"
#include "framework/HelpProvider.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

namespace {

// Where a marker's hot spot lies in its picture, and the picture's size.
constexpr int kMarkerX = 14;
constexpr int kMarkerY = 13;
constexpr int kMarkerSize = 32;
constexpr int kPageStep = 10;
// The program's cursors, with the standard shapes that stand in for them.
constexpr uint32_t kOverUpperCursor = 130;
constexpr uint32_t kDragCursor = 131;
constexpr uint32_t kMarkCursor = 156;
constexpr uint32_t kZoomCursor = 157;
// Room the frame, the menu and the scroll bars take around the canvas.
constexpr int kFrameExtraWidth = 24;
constexpr int kFrameExtraHeight = 64;
const QColor kCanvasColour(255, 255, 255);

// Drawn once, on first use: a red circle and cross centred on the hot spot; the 0.5 puts the
// circle's centre in the middle of that pixel.
const QImage& MarkerImage()
{
    static const QImage marker = [] {
        QImage image(kMarkerSize, kMarkerSize, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.drawEllipse(QPointF(kMarkerX + 0.5, kMarkerY + 0.5), 9, 9);
        p.setPen(QPen(QColor(255, 0, 0), 1));
        p.drawLine(kMarkerX, kMarkerY - 12, kMarkerX, kMarkerY + 12);
        p.drawLine(kMarkerX - 12, kMarkerY, kMarkerX + 12, kMarkerY);
        return image;
    }();
    return marker;
}

}  // namespace

// The drawing area with its scroll bars; everything goes to the preview.
class StitchCanvasArea : public QAbstractScrollArea {
public:
    StitchCanvasArea(StitchPreview& preview, QWidget* parent) : QAbstractScrollArea(parent), preview_(preview)
    {
        // Mouse tracking delivers moves with no button down, so the cursor can change over the
        // upper picture; scroll steps are in client pixels.
        viewport()->setMouseTracking(true);
        horizontalScrollBar()->setSingleStep(1);
        verticalScrollBar()->setSingleStep(1);
        horizontalScrollBar()->setPageStep(kPageStep);
        verticalScrollBar()->setPageStep(kPageStep);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        fw::GuardedCall([&] { preview_.Paint(event); });
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        fw::GuardedCall([&] { preview_.UpdateScrollBars(); });
    }
    // Only the shown pixels are moved; Paint takes the scroll offset from the bars itself when the
    // exposed strip is repainted.
    void scrollContentsBy(int dx, int dy) override { viewport()->scroll(dx, dy); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            fw::GuardedCall([&] {
                preview_.OnLButtonDown(event->position().toPoint(), event->modifiers() & Qt::ShiftModifier);
            });
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        fw::GuardedCall([&] {
            preview_.OnMouseMove(event->position().toPoint());
            preview_.UpdateCursor(event->modifiers() & Qt::ShiftModifier);
        });
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            fw::GuardedCall([&] { preview_.OnLButtonUp(); });
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Any key disarms a pending zoom, and pressing or releasing Shift switches the marker
        // cursor on or off before the base class scrolls.
        fw::GuardedCall([&] {
            preview_.OnKey(true);
            preview_.UpdateCursor(event->modifiers() & Qt::ShiftModifier);
        });
        QAbstractScrollArea::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        fw::GuardedCall([&] { preview_.UpdateCursor(event->modifiers() & Qt::ShiftModifier); });
        QAbstractScrollArea::keyReleaseEvent(event);
    }

private:
    StitchPreview& preview_;
};

class StitchPreviewWnd : public QMainWindow {
public:
    StitchPreviewWnd(StitchPreview& preview, QWidget* owner) : QMainWindow(owner, Qt::Tool), preview_(preview)
    {
        // Closing the window deletes it, so IsOpen turns false without Close being called.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QString::fromStdString(LdUiString(IDS_STITCH_PREVIEW)));
        area = new StitchCanvasArea(preview, this);
        setCentralWidget(area);
        QMenuBar* bar = menuBar();
        auto add = [&](const char* text, uint32_t id) {
            QAction* action = bar->addAction(text);
            connect(action, &QAction::triggered, this, [this, id] { fw::GuardedCall([&] { preview_.OnCommand(id); }); });
        };
        add("Close", StitchPreview::ID_CLOSE);
        add("Zoom &In", StitchPreview::ID_ZOOM_IN);
        add("Zoom &Out", StitchPreview::ID_ZOOM_OUT);
        add("&Help", fw::ID_HELP);
    }

    StitchCanvasArea* area;

private:
    StitchPreview& preview_;
};

StitchPreview::StitchPreview(StitchDlg& owner) : owner_(owner) {}

StitchPreview::~StitchPreview()
{
    Close();
}

bool StitchPreview::IsOpen() const
{
    return !window_.isNull();
}

QWidget* StitchPreview::Window() const
{
    return window_.data();
}

QWidget* StitchPreview::Canvas() const
{
    return window_ ? window_->area->viewport() : nullptr;
}

void StitchPreview::Open()
{
    // Any earlier window is closed and all view state reset; both blitters repaint fully, as their
    // cached content belongs to the old view.
    Close();
    dragging_ = false;
    zoomArmed_ = false;
    lowerMarkerSet_ = upperMarkerSet_ = false;
    lowerBlt_.ForceFullRepaint();
    upperBlt_.ForceFullRepaint();

    const QnRect canvas = StitchCanvas(owner_.Sizes());
    // Room is added for frame, menu and scroll bars; 1024 x 768 is used when no primary screen is
    // known.
    const QnPoint frame{int32_t(canvas.Width()) + kFrameExtraWidth, int32_t(canvas.Height()) + kFrameExtraHeight};
    QnPoint screen{1024, 768};
    if (const QScreen* s = QGuiApplication::primaryScreen())
        screen = QnPoint{s->availableGeometry().width(), s->availableGeometry().height()};
    const int32_t k = StitchReduction(frame, screen);
    // Example: canvas 1500 x 600 gives frame 1524 x 664; on a 1280 x 1024 screen the reduction is
    // 2, so level -2 shows the canvas at half size.
    level_ = k == 1 ? 1 : -k;

    window_ = new StitchPreviewWnd(*this, &owner_);
    const QnRect shown = View().XForm(canvas, QN_XF_SORTED);
    // The window is sized to hold the whole shown canvas plus the area's frame on both sides and
    // the menu bar; a window larger than the screen gets scroll bars.
    const int frameWidth = 2 * window_->area->frameWidth();
    window_->resize(int(shown.Width()) + frameWidth,
                    int(shown.Height()) + frameWidth + window_->menuBar()->sizeHint().height());
    UpdateScrollBars();
    // Starts scrolled to the middle of the canvas.
    for (QScrollBar* bar : {window_->area->horizontalScrollBar(), window_->area->verticalScrollBar()})
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
    window_->show();
}

void StitchPreview::Close()
{
    if (window_) {
        // A drag cannot survive its window.
        dragging_ = false;
        delete window_.data();
    }
}

void StitchPreview::Raise()
{
    if (window_) {
        window_->raise();
        window_->activateWindow();
    }
}

QnXFormXY StitchPreview::View() const
{
    // One axis transform serves X and Y, so every level scales both axes alike.
    const QnXForm axis = level_ >= 1 ? QnXForm(0, 1, 0, level_) : QnXForm(0, -level_, 0, 1);
    return QnXFormXY(axis, axis);
}

QPoint StitchPreview::Scroll() const
{
    if (!window_)
        return {};
    return QPoint(window_->area->horizontalScrollBar()->value(), window_->area->verticalScrollBar()->value());
}

QnPoint StitchPreview::ClientToCanvas(const QPoint& client) const
{
    const QPoint s = Scroll();
    // Client point plus scroll gives the point in the scaled canvas, which the view maps back to
    // canvas units.
    return View().RevXForm(QnPoint{client.x() + s.x(), client.y() + s.y()}, QN_XF_CENTRE);
}

QPoint StitchPreview::CanvasToClient(const QnPoint& canvas) const
{
    const QnPoint p = View().XForm(canvas, QN_XF_CENTRE);
    const QPoint s = Scroll();
    return QPoint(p.x - s.x(), p.y - s.y());
}

QnRect StitchPreview::ClientRect(const QnRect& canvasRect) const
{
    const QnRect r = View().XForm(canvasRect, QN_XF_SORTED);
    const QPoint s = Scroll();
    return QnRect{r.left - s.x(), r.top - s.y(), r.right - s.x(), r.bottom - s.y()};
}

QnRect StitchPreview::UpperRect() const
{
    return StitchUpperRect(owner_.Sizes(), owner_.Shift());
}

void StitchPreview::InvalidateCanvas(const QnRect& canvasRect)
{
    if (window_)
        window_->area->viewport()->update(LdToQRect(ClientRect(canvasRect)));
}

void StitchPreview::InvalidateUpper()
{
    InvalidateCanvas(UpperRect());
}

void StitchPreview::RefreshUpper()
{
    // The upper picture's place is read from the dialog at each paint.
    InvalidateUpper();
}

void StitchPreview::UpdateScrollBars()
{
    if (!window_)
        return;
    const QnRect shown = View().XForm(StitchCanvas(owner_.Sizes()), QN_XF_SORTED);
    // Showing one bar takes room from the other: two passes settle both.
    for (int pass = 0; pass < 2; ++pass) {
        const QSize client = window_->area->viewport()->size();
        window_->area->horizontalScrollBar()->setRange(0, std::max(0, int(shown.Width()) - client.width()));
        window_->area->verticalScrollBar()->setRange(0, std::max(0, int(shown.Height()) - client.height()));
    }
}

void StitchPreview::ZoomTo(int level, const QPoint& client)
{
    if (!window_ || level == 0)
        return;
    // The canvas point under the click is taken before the level changes; afterwards the bars are
    // set so that point lands in the middle of the viewport, the bars clamping values outside
    // their ranges.
    const QnPoint kept = ClientToCanvas(client);
    level_ = level;
    upperBlt_.ForceFullRepaint();
    lowerBlt_.ForceFullRepaint();
    UpdateScrollBars();
    const QnPoint at = View().XForm(kept, QN_XF_CENTRE);
    const QSize size = window_->area->viewport()->size();
    window_->area->horizontalScrollBar()->setValue(at.x - size.width() / 2);
    window_->area->verticalScrollBar()->setValue(at.y - size.height() / 2);
    window_->area->viewport()->update();
}

void StitchPreview::ZoomIn()
{
    const int next = StitchZoomIn(level_);
    if (next == 0)
        return;
    // Zooming in waits for a click: the next left button press zooms at the clicked point.
    zoomArmed_ = true;
    armedLevel_ = next;
    UpdateCursor(false);
}

void StitchPreview::ZoomOut()
{
    // Zooming out cancels an armed zoom and acts at once about the viewport's centre.
    zoomArmed_ = false;
    const int next = StitchZoomOut(level_);
    if (next == 0 || !window_)
        return;
    const QSize size = window_->area->viewport()->size();
    ZoomTo(next, QPoint(size.width() / 2, size.height() / 2));
}

void StitchPreview::OnCommand(uint32_t id)
{
    switch (id) {
    case ID_CLOSE:
        Close();
        break;
    case ID_ZOOM_IN:
        ZoomIn();
        break;
    case ID_ZOOM_OUT:
        ZoomOut();
        break;
    case fw::ID_HELP:
        if (fw::App* app = fw::App::Get())
            app->WinHelp(owner_.helpId, fw::HELP_CONTEXT);
        break;
    default:
        break;
    }
}

// Markers are kept as offsets inside their pictures, so the upper marker moves with the upper
// picture when the shift changes.
QPoint StitchPreview::MarkerClient(bool upper) const
{
    const QnRect picture = upper ? UpperRect() : StitchLowerRect(owner_.Sizes());
    const QnPoint offset = upper ? upperMarker_ : lowerMarker_;
    return CanvasToClient(QnPoint{picture.left + offset.x, picture.top + offset.y});
}

void StitchPreview::InvalidateMarker(bool upper)
{
    if (!window_ || !MarkerSet(upper))
        return;
    const QPoint p = MarkerClient(upper);
    // Repaints the marker image's square, placed so its hot spot sits on the marker.
    window_->area->viewport()->update(QRect(p.x() - kMarkerX, p.y() - kMarkerY, kMarkerSize, kMarkerSize));
}

void StitchPreview::OnLButtonDown(const QPoint& client, bool shift)
{
    const QnPoint point = ClientToCanvas(client);
    // A left click first completes an armed zoom, then a Shift click sets a marker, else it may
    // start a drag.
    if (zoomArmed_) {
        zoomArmed_ = false;
        ZoomTo(armedLevel_, client);
        UpdateCursor(shift);
        return;
    }
    const QnRect upper = UpperRect();
    if (shift) {
        const QnRect lower = StitchLowerRect(owner_.Sizes());
        // Where the pictures overlap the upper one wins, as it is drawn on top; any canvas point
        // outside the upper picture sets the lower marker, with an offset that may lie outside the
        // lower picture.
        bool onUpper = upper.Contains(point);
        if (!onUpper && !StitchCanvas(owner_.Sizes()).Contains(point))
            return;
        const QnRect& picture = onUpper ? upper : lower;
        // The marker's old place is repainted before it moves and its new place after it.
        InvalidateMarker(onUpper);
        (onUpper ? upperMarker_ : lowerMarker_) = QnPoint{point.x - picture.left, point.y - picture.top};
        (onUpper ? upperMarkerSet_ : lowerMarkerSet_) = true;
        // With both markers set, the shift is computed to put the upper marker on the lower one,
        // and both markers are cleared. Example: lower marker (120, 40), upper (10, 5) gives shift
        // (110, 35) before clamping.
        if (lowerMarkerSet_ && upperMarkerSet_) {
            InvalidateMarker(false);
            InvalidateUpper();
            lowerMarkerSet_ = upperMarkerSet_ = false;
            owner_.SetCustomShift(StitchAlignMarkers(lowerMarker_, upperMarker_, owner_.Sizes()));
            RefreshUpper();
            return;
        }
        InvalidateMarker(onUpper);
        return;
    }
    if (!upper.Contains(point))
        return;
    dragging_ = true;
    // Grabbing the mouse keeps move and release events coming when the pointer leaves the
    // viewport.
    if (window_)
        window_->area->viewport()->grabMouse();
    // Storing shift minus point lets each move set shift to offset plus point, keeping the grabbed
    // spot under the pointer.
    dragOffset_ = QnPoint{owner_.xShift - point.x, owner_.yShift - point.y};
    UpdateCursor(false);
}

void StitchPreview::OnMouseMove(const QPoint& client)
{
    if (!dragging_)
        return;
    const QnPoint point = ClientToCanvas(client);
    InvalidateUpper();
    // SetCustomShift clamps, so the upper picture stops at the edges ClampStitchShift allows.
    owner_.SetCustomShift(QnPoint{dragOffset_.x + point.x, dragOffset_.y + point.y});
    RefreshUpper();
}

void StitchPreview::OnLButtonUp()
{
    if (!dragging_)
        return;
    dragging_ = false;
    if (window_)
        window_->area->viewport()->releaseMouse();
    UpdateCursor(false);
}

void StitchPreview::OnKey(bool down)
{
    if (down)
        zoomArmed_ = false;
}

void StitchPreview::UpdateCursor(bool shift)
{
    if (!window_)
        return;
    QWidget* canvas = window_->area->viewport();
    // Priority: armed zoom, then Shift for markers (even during a drag), then dragging, then over
    // the upper picture, else an arrow.
    if (zoomArmed_)
        canvas->setCursor(LdProgramCursor(kZoomCursor, Qt::PointingHandCursor));
    else if (shift)
        canvas->setCursor(LdProgramCursor(kMarkCursor, Qt::CrossCursor));
    else if (dragging_)
        canvas->setCursor(LdProgramCursor(kDragCursor, Qt::ClosedHandCursor));
    else if (UpperRect().Contains(ClientToCanvas(canvas->mapFromGlobal(QCursor::pos()))))
        canvas->setCursor(LdProgramCursor(kOverUpperCursor, Qt::OpenHandCursor));
    else
        canvas->setCursor(Qt::ArrowCursor);
}

void StitchPreview::DrawPicture(DeviceContext& dc, QnBlt& blt, const PpQnRenderObj& picture,
                                const QnRect& canvasRect, const QnRgn& clip)
{
    // The picture's own rectangle is mapped onto its place on the canvas and then scaled by the
    // view; the scroll offset is passed to the blitter separately.
    const QnRect own = picture->GetRect(QnXFormXY());
    const QnXFormXY place(own, canvasRect);
    const QPoint s = Scroll();
    blt.Draw(dc, clip, picture, s.x(), s.y(), View() * place, QnXFormXY(), 0, nullptr);
}

void StitchPreview::DrawMarker(QPainter& painter, bool upper, const QnRect& pictureClient)
{
    if (!MarkerSet(upper))
        return;
    const QPoint p = MarkerClient(upper);
    painter.save();
    // Clipping to the picture keeps a marker near an edge from spilling onto the other picture or
    // the margin.
    painter.setClipRect(LdToQRect(pictureClient));
    painter.drawImage(QPoint(p.x() - kMarkerX, p.y() - kMarkerY), MarkerImage());
    painter.restore();
}

void StitchPreview::Paint(QPaintEvent* event)
{
    // Nothing is drawn unless both pictures are chosen.
    if (!window_ || !owner_.HasBoth())
        return;
    QWidget* canvas = window_->area->viewport();
    QPainter painter(canvas);
    QnRgn update = LdToQnRgn(event->region());
    const QnRect upperClient = ClientRect(UpperRect());
    const QnRect lowerClient = ClientRect(StitchLowerRect(owner_.Sizes()));
    struct Layer {
        bool upper;
        QnBlt& blt;
        const PpQnRenderObj& picture;
        QnRect canvasRect;
        QnRect client;
    };
    // The upper layer comes first: each layer paints only the part of the update region still
    // left, then removes its own rectangle from it, so the upper picture covers the lower where
    // they overlap.
    const Layer layers[] = {
        {true, upperBlt_, owner_.UpperPicture(), UpperRect(), upperClient},
        {false, lowerBlt_, owner_.LowerPicture(), StitchLowerRect(owner_.Sizes()), lowerClient},
    };
    for (const Layer& layer : layers) {
        const QnRgn clip = update * QnRgn(layer.client);
        if (clip) {
            {
                // The device context lives only for the picture's draw, so it is finished with the
                // painter before the marker is drawn.
                QPainterDC dc(painter, LdToQRegion(clip));
                DrawPicture(dc, layer.blt, layer.picture, layer.canvasRect, clip);
            }
            painter.save();
            painter.setClipRegion(LdToQRegion(clip));
            DrawMarker(painter, layer.upper, layer.client);
            painter.restore();
        }
        update = update - QnRgn(layer.client);
    }
    const QnRect canvasClient = ClientRect(StitchCanvas(owner_.Sizes()));
    // The part of the canvas covered by neither picture is filled with the canvas colour.
    const QnRgn empty = update * QnRgn(canvasClient);
    for (const QnRect& r : empty.rects())
        painter.fillRect(LdToQRect(r), kCanvasColour);
    if (empty) {
        painter.save();
        painter.setClipRegion(LdToQRegion(empty));
        DrawMarker(painter, false, lowerClient);
        painter.restore();
    }
    // Whatever lies beyond the canvas, when it is smaller than the viewport, gets the button-face
    // colour.
    const QnRgn outside = update - QnRgn(canvasClient);
    for (const QnRect& r : outside.rects())
        painter.fillRect(LdToQRect(r), LdQColor(LdGetSysColor(LD_COLOR_BTNFACE)));
}
