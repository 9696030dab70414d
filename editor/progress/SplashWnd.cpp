/*
 * Shows one frameless, always-on-top start-up picture and removes it when its timer fires or at
 * the first key press or left, right or middle mouse press that reaches the program's event hook.
 * A static flag decides whether a splash may show at all, and a static QPointer tracks the one
 * live splash. ShowSplashScreen sets that pointer, while HideSplashScreen and the destructor clear
 * it. Hiding stops the timer, schedules deletion and repaints the main window. Nothing shows until
 * EnableSplashScreen(true) has been called.
 */
#include "editor/progress/SplashWnd.h"

#include "editor/bars/ProgramEnvironment.h"
#include "framework/EventGuard.h"

#include <QEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimerEvent>

namespace {

// A function-local static starts false regardless of initialisation order, so showing stays off
// until it is enabled.
bool& Enabled()
{
    static bool enabled = false;
    return enabled;
}

// QPointer nulls itself when the widget is destroyed, so a deleted splash reads as none.
QPointer<CSplashWnd>& Splash()
{
    static QPointer<CSplashWnd> splash;
    return splash;
}

// Any key press ends it, but a mouse press only does so for the left, right or middle button, in
// the client area or outside it; a press of any other button passes on.
bool EndsSplash(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick: {
        // The cast holds because Qt delivers these four event types as QMouseEvent.
        const auto button = static_cast<const QMouseEvent*>(event)->button();
        return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    }
    default:
        return false;
    }
}

}  // namespace

void CSplashWnd::EnableSplashScreen(bool enable)
{
    Enabled() = enable;
}

CSplashWnd* CSplashWnd::Current()
{
    return Splash().data();
}

void CSplashWnd::ShowSplashScreen(QWidget* parent)
{
    // The overload repeats these checks; checking here as well skips loading a bitmap that would
    // go unused.
    if (Enabled() && !Splash())
        ShowSplashScreen(parent, LdLoadProgramBitmap(IDB_SPLASH));
}

void CSplashWnd::ShowSplashScreen(QWidget* parent, std::optional<QImage> picture)
{
    if (!Enabled() || Splash() || !picture || picture->isNull())
        return;  // no picture, no splash
    auto* splash = new CSplashWnd(parent, std::move(*picture));
    Splash() = splash;
    splash->show();
    // repaint() paints at once, so the picture appears even before the event loop runs.
    splash->repaint();
}

CSplashWnd::CSplashWnd(QWidget* parent, QImage picture)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(std::move(picture)), mainWindow_(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The widget is exactly the picture's size, so paintEvent covers every pixel and no background
    // clear is needed.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    setFixedSize(picture_.size());
    QRect over = parent ? parent->frameGeometry() : QRect();
    if (!parent || !parent->isVisible())
        if (QScreen* screen = QGuiApplication::primaryScreen())
            over = screen->availableGeometry();
    // Centres the splash on the chosen area: a 640 x 480 picture on a 1920 x 1040 area at the
    // origin gives (959, 519) - (319, 239) = (640, 280).
    move(over.center() - rect().center());
    // This timer repeats, but its first tick hides the splash and kills it.
    timer_ = startTimer(kTimerMs);
}

CSplashWnd::~CSplashWnd()
{
    // The pointer is only cleared while it still names this splash, so a newer splash is never
    // forgotten.
    if (Splash() == this)
        Splash() = nullptr;
}

bool CSplashWnd::PreTranslateAppMessage(QObject*, QEvent* event)
{
    CSplashWnd* splash = Splash();
    if (!splash)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed, so that no menu shortcut fires before the key press
        // itself arrives here and ends the splash.
        event->accept();
        return true;
    }
    if (!EndsSplash(event))
        return false;
    // Returning true swallows the ending event, so it has no other effect.
    splash->HideSplashScreen();
    return true;
}

void CSplashWnd::HideSplashScreen()
{
    // A zero id means the timer has already been stopped, so a second hide does not kill it twice.
    if (timer_) {
        killTimer(timer_);
        timer_ = 0;
    }
    if (Splash() == this)
        Splash() = nullptr;
    hide();
    // deleteLater, because this can run inside the splash's own timer or event handling.
    deleteLater();
    if (mainWindow_)
        mainWindow_->update();
}

void CSplashWnd::OnTimer()
{
    HideSplashScreen();
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

void CSplashWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_)
        fw::GuardedCall([&] { OnTimer(); });
}
