/*
 * Runs the full-screen picture window. The constructor notes which window and widget had focus,
 * covers the primary screen and claims the keyboard. ShowPicture hands the picture and the
 * screen's size to the PictureView. Paint, key and mouse events all pass to that view, and its
 * answer decides whether to repaint, close or do nothing. Closing gives focus back to the noted
 * window.
 */
#include "album/app/PictureWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "blt/qt/QPainterDC.h"

// The previous window and focus are read before show(), since once this window activates they
// would point to it.
CPictureWnd::CPictureWnd()
    : ZvWindow(nullptr, 0, 0), previousWindow_(QApplication::activeWindow()),
      previousFocus_(QApplication::focusWidget())
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    show();
    // A window the program opens by itself is not made active by every
    // desktop: without asking, the keys would go on to the album behind.
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void CPictureWnd::closeEvent(QCloseEvent* event)
{
    // The base class decides whether the close is accepted. Focus goes back only then, and only if
    // the earlier window still exists (a QPointer turns null once it is deleted) and is visible.
    ZvWindow::closeEvent(event);
    if (!event->isAccepted() || !previousWindow_ || !previousWindow_->isVisible())
        return;
    // Back to the album, so that its next click is a click and not the one
    // that activates it.
    previousWindow_->activateWindow();
    // Focus is restored only if that widget still belongs to the window just reactivated.
    if (previousFocus_ && previousFocus_->window() == previousWindow_)
        previousFocus_->setFocus(Qt::ActiveWindowFocusReason);
}

void CPictureWnd::ShowPicture(WA* picture)
{
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    // The view gets the primary screen's size, the same geometry the constructor gave the window.
    view_.Show(picture, desktop.width(), desktop.height());
    // repaint paints before returning, rather than queueing like update.
    repaint();
}

void CPictureWnd::paintEvent(QPaintEvent* event)
{
    QnRgn update;
    // The right and bottom edges are left plus width, one past QRect::right(); for example, x 10
    // with width 5 gives 10 to 15.
    for (const QRect& r : event->region())
        update += QnRgn(QnRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    QPainter painter(this);
    QPainterDC dc(painter, event->region());
    view_.Paint(dc, this, update, width(), height());
}

void CPictureWnd::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: Answer(view_.OnArrow(PictureView::Arrow::Left)); break;
    case Qt::Key_Right: Answer(view_.OnArrow(PictureView::Arrow::Right)); break;
    case Qt::Key_Up: Answer(view_.OnArrow(PictureView::Arrow::Up)); break;
    case Qt::Key_Down: Answer(view_.OnArrow(PictureView::Arrow::Down)); break;
    default: Answer(view_.OnOtherInput()); break;
    }
}

void CPictureWnd::mousePressEvent(QMouseEvent* event)
{
    // Only left and right clicks count, so other buttons are ignored.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        Answer(view_.OnOtherInput());
}

void CPictureWnd::Answer(PictureView::Answer answer)
{
    // Any other answer from the view leaves the window as it is.
    if (answer == PictureView::Answer::Moved)
        repaint();
    else if (answer == PictureView::Answer::Close)
        close();
}
