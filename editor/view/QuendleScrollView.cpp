/*
 * The scroll position lives in scrollX_ and scrollY_, not in the bars. UpdateBars lays the bars
 * out from the extent given to SetScrollSizes and the client area without bars, and moves the
 * content when the layout changes the position. A bar moved by the user arrives in
 * scrollContentsBy, which turns the bar's value into a delta for OnScrollBy. OnScrollBy clamps
 * that delta, shifts the viewport through MoveContent and writes the bars back.
 */
#include "editor/view/QuendleScrollView.h"

#include <QScrollBar>
#include <QWheelEvent>

#include "editor/view/ScrollBars.h"

FW_IMPLEMENT_DYNAMIC(CQuendleScrollView, fw::View)

namespace {

// Signals stay blocked so that setting the range and value does not re-enter scrollContentsBy. A
// hidden bar gets range 0, the page and single steps are at least 1 (a page of 25 gives a step of
// 2), and a negative centring position shows as 0.
void SetBar(QScrollBar* bar, bool shown, int32_t range, int32_t page, int32_t position)
{
    const bool blocked = bar->blockSignals(true);
    bar->setRange(0, shown ? range : 0);
    bar->setPageStep(std::max(page, 1));
    bar->setSingleStep(std::max(page / 10, 1));
    bar->setValue(std::max(position, 0));
    bar->blockSignals(blocked);
}

}  // namespace

CQuendleScrollView::CQuendleScrollView(QWidget* parent) : fw::View(parent) {}

void CQuendleScrollView::SetScrollSizes(int32_t totalX, int32_t totalY)
{
    totalX_ = totalX;
    totalY_ = totalY;
    UpdateBars();
}

void CQuendleScrollView::UpdateBars()
{
    // Guards against re-entry: changing the bar policies can resize the viewport, and resizeEvent
    // calls UpdateBars again.
    if (insideUpdate_)
        return;
    insideUpdate_ = true;
    // The extent Qt lays a bar out with.
    const int barSize = verticalScrollBar()->sizeHint().width();
    const QSize client = ClientWithoutBars();
    const ScrollLayout l = LayOutScrollBars(totalX_, totalY_, client.width(), client.height(), barSize, scrollX_,
                                            scrollY_, centre);
    setHorizontalScrollBarPolicy(l.x.bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(l.y.bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    SetBar(horizontalScrollBar(), l.x.bar, l.x.range, l.x.client, l.x.position);
    SetBar(verticalScrollBar(), l.y.bar, l.y.range, l.y.client, l.y.position);
    if (l.x.position != scrollX_ || l.y.position != scrollY_)
        MoveContent(l.x.position, l.y.position);
    insideUpdate_ = false;
}

QSize CQuendleScrollView::ClientWithoutBars() const
{
    // maximumViewportSize leaves out the bars that are on now.
    QSize client = maximumViewportSize();
    // Adds back the extent of each bar the policy keeps on, so the layout starts from the whole
    // area.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        client.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        client.rheight() += horizontalScrollBar()->sizeHint().height();
    return client;
}

void CQuendleScrollView::ScrollTo(int32_t x, int32_t y)
{
    // A direction with no scroll range keeps its position, which may be negative for centring.
    const int32_t dx = horizontalScrollBar()->maximum() > 0 ? x - scrollX_ : 0;
    const int32_t dy = verticalScrollBar()->maximum() > 0 ? y - scrollY_ : 0;
    OnScrollBy(dx, dy, true);
}

bool CQuendleScrollView::OnScrollBy(int32_t dx, int32_t dy, bool doScroll)
{
    QScrollBar* hbar = horizontalScrollBar();
    QScrollBar* vbar = verticalScrollBar();
    const int32_t x = hbar->maximum() > 0 ? std::clamp(scrollX_ + dx, 0, hbar->maximum()) : scrollX_;
    const int32_t y = vbar->maximum() > 0 ? std::clamp(scrollY_ + dy, 0, vbar->maximum()) : scrollY_;
    if (x == scrollX_ && y == scrollY_)
        return false;
    if (doScroll) {
        MoveContent(x, y);
        SetBar(hbar, hbar->maximum() > 0, hbar->maximum(), hbar->pageStep(), x);
        SetBar(vbar, vbar->maximum() > 0, vbar->maximum(), vbar->pageStep(), y);
    }
    return true;
}

void CQuendleScrollView::MoveContent(int32_t x, int32_t y)
{
    // The content moves against the position: going from 0 to 40 shifts the viewport's pixels by
    // -40, and Qt repaints the strip this exposes.
    const int32_t dx = scrollX_ - x, dy = scrollY_ - y;
    scrollX_ = x;
    scrollY_ = y;
    viewport()->scroll(dx, dy);
}

void CQuendleScrollView::scrollContentsBy(int, int)
{
    // The bars moved (by the user): their values are the wanted position.
    const int32_t dx = horizontalScrollBar()->value() - std::max(scrollX_, 0);
    const int32_t dy = verticalScrollBar()->value() - std::max(scrollY_, 0);
    // With updateAfterScroll the exposed strip is painted at once rather than on a later pass of
    // the event loop.
    if (OnScrollBy(dx, dy, true) && updateAfterScroll)
        viewport()->repaint();
}

void CQuendleScrollView::resizeEvent(QResizeEvent* event)
{
    fw::View::resizeEvent(event);
    UpdateBars();
}

void CQuendleScrollView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ShiftModifier) || event->angleDelta().x() != 0) {
        fw::View::wheelEvent(event);
        return;
    }
    // As a turn of the sideways wheel: the horizontal bar moves by its
    // steps as the vertical one does for the plain wheel, where Shift alone
    // would move the vertical bar a page.
    QWheelEvent sideways(event->position(), event->globalPosition(), event->pixelDelta().transposed(),
                         event->angleDelta().transposed(), event->buttons(),
                         event->modifiers() & ~Qt::ShiftModifier, event->phase(), event->inverted(),
                         event->source(), event->pointingDevice());
    fw::View::wheelEvent(&sideways);
    event->setAccepted(sideways.isAccepted());
}
