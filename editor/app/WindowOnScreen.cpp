/*
 * Runs a local event loop until a widget's window is exposed or minimised, or until a timeout
 * passes. A filter on the window ends the loop at the first Expose or state change that finds it
 * so.
 */
#include "editor/app/WindowOnScreen.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

bool OnScreenOrMinimised(const QWindow& window)
{
    return window.isExposed() || (window.windowStates() & Qt::WindowMinimized);
}

// Ends a loop once the window it watches is on the screen or minimised.
class WindowWatch : public QObject {
public:
    WindowWatch(QWindow& window, QEventLoop& loop) : window_(window), loop_(loop) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool news = event->type() == QEvent::Expose || event->type() == QEvent::WindowStateChange;
        if (news && OnScreenOrMinimised(window_))
            loop_.quit();
        // Returning false lets the window handle every event as it would anyway.
        return false;
    }

private:
    QWindow& window_;
    QEventLoop& loop_;
};

}  // namespace

void LdRunUntilOnScreen(QWidget& widget, int milliseconds)
{
    QWindow* window = widget.windowHandle();
    // With no native window yet, or one already on the screen, it returns at once without a loop.
    if (!window || OnScreenOrMinimised(*window))
        return;
    QEventLoop loop;
    const WindowWatch watch(*window, loop);
    // The timer is bound to loop, so it is dropped with the loop if the window comes first.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
