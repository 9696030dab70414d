#include "framework/HelpWindow.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "framework/App.h"

namespace fw {

namespace {

QPointer<QTextBrowser>& Window()
{
    static QPointer<QTextBrowser> window;
    return window;
}

}  // namespace

void HelpWindow::Show(const std::string& page)
{
    QPointer<QTextBrowser>& window = Window();
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName("HelpWindow");
        // Pages on the web go to the desktop; the pages beside this one
        // open here.
        window->setOpenExternalLinks(true);
        const App* app = App::Get();
        const std::string title = app ? app->GetAppTitle() : std::string();
        window->setWindowTitle(QString::fromStdString(title.empty() ? "Help" : title + " Help"));
        window->resize(640, 480);
    }
    window->setSource(QUrl::fromLocalFile(QString::fromStdString(page)));
    // To the front, also when it was open already: one the user minimised
    // comes back first, as showing an open window alone leaves it minimised
    // and a minimised window cannot be raised or activated.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

QTextBrowser* HelpWindow::Current()
{
    return Window();
}

}  // namespace fw
