#include "framework/QuitRequest.h"

#include <QEvent>
#include <QGuiApplication>

#include "framework/App.h"
#include "framework/EventGuard.h"

namespace fw {

QuitRequest::QuitRequest(App& app)
    : app_(app), filter_([this](QObject* receiver, QEvent* event) { return Filter(receiver, event); })
{
    filter_.Start();
}

bool QuitRequest::Filter(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::Quit || receiver != QCoreApplication::instance() || !app_.GetMainWnd())
        return false;
    // A modal window is open over a command that runs under it (a file
    // dialog, a question): closing now would take the command's documents
    // and windows from under it. The request is refused, as Qt refuses the
    // close of a window that a modal one blocks.
    if (QGuiApplication::modalWindow()) {
        event->ignore();
        return true;
    }
    GuardedCall([&] { app_.OnAppExit(); });
    // Refused (a document kept open) while the main window stays.
    if (app_.GetMainWnd())
        event->ignore();
    else
        event->accept();
    return true;
}

}  // namespace fw
