// The desktop asking the program to quit (a session's end, a window
// manager's quit), as Qt hands it to the program: true when the program
// took the request.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "framework/App.h"

inline bool AskToQuit()
{
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    return quit.isAccepted();
}

// The same request once the dialog about to open shows. While the program's
// main window stays, the user then answers the dialog (answer); else the
// dialog is closed, so that the test goes on. refused receives whether the
// program refused the request.
inline void AskToQuitOverTheNextDialog(const fw::App& app, std::function<void()> answer, bool* refused)
{
    QWidget* main = app.GetMainWidget();
    QTimer::singleShot(0, [&app, main, answer = std::move(answer), refused] {
        *refused = !AskToQuit();
        if (app.GetMainWidget() != main) {
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
            return;
        }
        answer();
    });
}
