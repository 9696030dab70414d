/*
 * Sets up, lays out and paints the album view. The constructor accepts drops and starts a 50 ms
 * timer that asks the page pane for the marquee area that changed and repaints only that area.
 * OnInitialUpdate builds a fresh root pane from the cell size and the album's title. Each later
 * update and each resize lays the panes out again to the viewport's rectangle. OnDraw fills the
 * clip area with the button-face colour before the panes paint over it. Helpers that reach the
 * page go through Page(), which is null until the first update, so before then they do nothing.
 */
#include "album/app/OvalbumView.h"

#include <QMenu>
#include <QPainter>
#include <QResizeEvent>

#include "album/app/AlbumTestReport.h"
#include "album/app/MainFrm.h"
#include "album/app/book/AlbumBookStyle.h"
#include "album/app/book/PagePane.h"
#include "album/app/book/RootPane.h"
#include "album/doc/AlbumThumbnail.h"
#include "album/doc/OvalbumDoc.h"

FW_IMPLEMENT_DYNCREATE(COvalbumView, fw::View)

namespace {

constexpr int kMarqueeMilliseconds = 50;

} // namespace

COvalbumView::COvalbumView()
{
    viewport()->setAcceptDrops(true);
    setAcceptDrops(true);
    marquee_.setInterval(kMarqueeMilliseconds);
    // The timer runs from construction, before any root pane exists, so the tick first checks that
    // a page is there. An empty rectangle from the tick means nothing to repaint.
    connect(&marquee_, &QTimer::timeout, this, [this] {
        if (CPagePane* page = Page())
            if (const QRect r = page->TickMarquee(); !r.isEmpty())
                viewport()->update(r);
    });
    marquee_.start();
}

COvalbumView::~COvalbumView() = default;

COvalbumDoc* COvalbumView::GetDocument() const
{
    return dynamic_cast<COvalbumDoc*>(fw::View::GetDocument());
}

QSize COvalbumView::CellSize()
{
    // The cell is the thumbnail enlarged by a quarter in each direction, using integer division: a
    // 100×80 thumbnail gives a 125×100 cell.
    return QSize(kThumbnailWidth + kThumbnailWidth / 4, kThumbnailHeight + kThumbnailHeight / 4);
}

CPagePane* COvalbumView::Page() const
{
    return root_ ? &root_->Page() : nullptr;
}

void COvalbumView::OnInitialUpdate()
{
    // Both pointers are cleared before root_ is replaced, since they may refer to panes or records
    // of the album shown before.
    capturePane_ = nullptr;
    dragged_ = nullptr;
    reportedPaint_ = false;  // each album opened into the view is reported
    const COvalbumDoc* doc = GetDocument();
    // The title is read once here, when the book is built, and is empty when there is no document.
    root_ = std::make_unique<CRootPane>(*this, CellSize(), doc ? doc->GetAlbumTitle() : std::string());
    Relayout();
    fw::View::OnInitialUpdate();
}

void COvalbumView::OnUpdate(fw::View* sender, int64_t hint, const void* hintObject)
{
    // Records may have gone: a drag or capture must not hold on to them.
    if (dragged_ && GetDocument() && GetDocument()->IndexOf(dragged_) < 0)
        dragged_ = nullptr;
    // The layout always follows the current viewport rectangle, whatever the update's hint says.
    Relayout();
    fw::View::OnUpdate(sender, hint, hintObject);
}

void COvalbumView::Relayout()
{
    if (root_)
        root_->LayoutAll(viewport()->rect());
}

void COvalbumView::resizeEvent(QResizeEvent* event)
{
    fw::View::resizeEvent(event);
    Relayout();
}

void COvalbumView::OnDraw(QPainter& painter)
{
    // An empty clip bound means the painter has no clip, so the whole viewport is filled and
    // painted.
    const QRect clip = painter.clipBoundingRect().isEmpty() ? viewport()->rect()
                                                            : painter.clipBoundingRect().toAlignedRect();
    painter.fillRect(clip, albumbook::ButtonFace());
    if (root_)
        root_->PaintAll(painter, clip);
    const COvalbumDoc* doc = GetDocument();
    // The report is sent once per album opened into the view, and only once the album has a path
    // on disk.
    if (!reportedPaint_ && root_ && doc && !doc->GetPathName().empty()) {
        reportedPaint_ = true;
        // Once the paint has gone to the screen.
        QTimer::singleShot(0, this, [path = doc->GetPathName()] { AlbumTestReport("painted " + path); });
    }
}

COvalbumRec* COvalbumView::RecordAt(QPoint at) const
{
    return Page() ? Page()->RecordAt(at) : nullptr;
}

void COvalbumView::SelectRecord(const COvalbumRec* record)
{
    if (COvalbumDoc* doc = GetDocument())
        doc->Select(record);
    // The whole viewport is repainted, even when there is no document to select in.
    viewport()->update();
}

void COvalbumView::BringIntoSight(const COvalbumRec* record)
{
    if (CPagePane* page = Page()) {
        page->BringIntoSight(record);
        viewport()->update();
    }
}

void COvalbumView::SetStatusText(const std::string& text)
{
    // Status text is shown only when the parent frame is the main frame; in any other frame it is
    // dropped.
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        frame->SetStatusText(text);
}
