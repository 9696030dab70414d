/*
 * Runs one saver program from its command line. InitInstance picks the settings dialog, a preview
 * drawn inside another program's X window, or the full-screen saver, and Run then drives the event
 * loop unless the dialog has already run. Both window modes hand their effect window to
 * AdoptEffectWindow, whose destruction hook clears the window pointers and exits the loop, so the
 * window's end is the program's end. SIGTERM only sets a flag, which a timer in Run polls in order
 * to close that window.
 */
#include "savers/CSaverApp.h"

#include "platform/ProgramLocation.h"
#include "savers/CSaverDlg.h"
#include "savers/CSaverFullScreenWnd.h"
#include "savers/SaverHostWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace {

// xscreensaver and the desktop's saver control end a running saver with
// SIGTERM: the window is then closed as after input, so that it still
// writes what it writes when it goes.
volatile std::sig_atomic_t terminateRequested = 0;

void OnTerminate(int) { terminateRequested = 1; }

} // namespace

CSaverApp::CSaverApp(const SaverProgram& program, platform::RegistryStore store)
    : fw::App(program.name), program_(program), store_(std::move(store))
{
}

bool CSaverApp::InitInstance()
{
    const char* xscreensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
    // An unset XSCREENSAVER_WINDOW is passed as an empty string, so the parser always gets a
    // string.
    const SaverCommand command = ParseSaverCommandLine(GetArguments(), xscreensaverWindow ? xscreensaverWindow : "");
    switch (command.mode) {
    case SaverMode::Settings:
        RunSettingsDialog();
        // The dialog has already run modally here, so Run must return at once rather than enter
        // the event loop.
        windowless_ = true;
        return true;
    case SaverMode::Preview:
        if (CreatePreview(command.window))
            return true;
        std::cerr << GetAppName() << ": no window " << command.window << " to draw into\n";
        return false;
    case SaverMode::FullScreen:
        CreateFullScreen();
        return true;
    case SaverMode::Quit:
        break;
    }
    std::cerr << "usage: " << platform::ProgramLocation::ProgramName()
              << " [/c | /p <window> | /s | -root | -window-id <window>]\n";
    return false;
}

int CSaverApp::Run()
{
    if (windowless_)
        return 0;
    // The handler only sets a sig_atomic_t; the 50 ms timer checks that flag from the event loop
    // and closes the window there.
    std::signal(SIGTERM, OnTerminate);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this] {
        if (terminateRequested && effectWnd_)
            effectWnd_->close();
    });
    watch.start(50);
    return fw::App::Run();
}

void CSaverApp::RunSettingsDialog()
{
    CSaverDlg dialog(program_, Settings(), Screen(), platform::ProgramLocation::ProgramPath());
    dialog.DoModal();
}

void CSaverApp::AdoptEffectWindow(CSaverWnd* window)
{
    effectWnd_ = window;
    QObject::connect(window, &QObject::destroyed, [this] {
        effectWnd_ = nullptr;
        fullScreen_ = nullptr;
        // exit is called only while an application object exists.
        if (QCoreApplication::instance())
            QCoreApplication::exit(0);
    });
}

bool CSaverApp::CreatePreview(uint64_t window)
{
    const std::optional<QSize> hostSize = SaverHostWindow::ClientSize(window);
    if (!hostSize)
        return false;
    auto* preview = new CSaverWnd(program_, Settings(), Screen(), true);
    preview->setAttribute(Qt::WA_NativeWindow);
    // Calling winId makes the native window exist now, so windowHandle is non-null for the
    // reparenting into the foreign window.
    preview->winId();
    preview->windowHandle()->setParent(QWindow::fromWinId(WId(window)));
    preview->setGeometry(QRect(QPoint(0, 0), *hostSize));
    preview->show();
    AdoptEffectWindow(preview);
    // The host's size is followed, and its end is the preview's: the host
    // tells nothing to a window of another program, so it is asked.
    auto* follow = new QTimer(preview);
    // Parented to the preview, the timer goes with it. Every kHostPollMs (100) ms it closes the
    // preview once the host is gone, and otherwise matches the host's size.
    QObject::connect(follow, &QTimer::timeout, preview, [preview, window] {
        const std::optional<QSize> size = SaverHostWindow::ClientSize(window);
        if (!size)
            preview->close();
        else if (*size != preview->size())
            preview->setGeometry(QRect(QPoint(0, 0), *size));
    });
    follow->start(kHostPollMs);
    return true;
}

void CSaverApp::CreateFullScreen()
{
    // The desktop copy is taken while constructing, before the window shows.
    fullScreen_ = new CSaverFullScreenWnd(program_, Settings(), Screen());
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window falls back to 640 by 480.
    fullScreen_->setGeometry(screen ? screen->geometry() : QRect(0, 0, 640, 480));
    fullScreen_->showFullScreen();
    fullScreen_->activateWindow();
    AdoptEffectWindow(fullScreen_);
}
