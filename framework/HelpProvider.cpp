#include "framework/HelpProvider.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QWhatsThis>

#include <memory>

#include "framework/App.h"
#include "framework/HelpWindow.h"

namespace fw {

namespace {

// An opener that fails does so at once; one that ends badly long after
// (a browser closed by its user) has shown the page.
constexpr qint64 kOpenerFailsWithinMs = 30000;
// An opener that finds no browser takes seconds to say so (1.5 to 7 s,
// trying one desktop's tool after another). The busy cursor shows until it
// has ended, or for this long at most: an opener that runs the browser
// itself ends only with it.
constexpr int kBusyAtMostMs = 10000;

// Puts up the busy cursor; the function returned takes it down, once
// however often it is called.
std::function<void()> BusyCursor()
{
    if (!qGuiApp)
        return [] {};
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    auto shown = std::make_shared<bool>(true);
    return [shown] {
        if (*shown && qGuiApp)
            QGuiApplication::restoreOverrideCursor();
        *shown = false;
    };
}

// Hands page to the desktop's opener of documents; when there is none, or
// it cannot open the page (no browser), the program's own help window
// shows it. The opener is left running when the program ends first: it may
// be the browser the user reads in.
void OpenPage(const std::string& page)
{
    auto* opener = new QProcess;
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer started;
    started.start();
    const std::function<void()> notBusy = BusyCursor();
    QTimer::singleShot(kBusyAtMostMs, opener, notBusy);
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, page, notBusy](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;  // it ran: its end says how it went
                         notBusy();
                         HelpWindow::Show(page);
                         opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, page, started, notBusy](int code, QProcess::ExitStatus status) {
                         notBusy();
                         if ((status != QProcess::NormalExit || code != 0) &&
                             started.elapsed() < kOpenerFailsWithinMs)
                             HelpWindow::Show(page);
                         opener->deleteLater();
                     });
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(page));
    opener->start(QStringLiteral("xdg-open"), {QString::fromUtf8(url.toEncoded())});
}

}  // namespace

HelpProvider& HelpProvider::Instance()
{
    static HelpProvider provider;
    return provider;
}

HelpProvider::Backend HelpProvider::SetBackend(Backend backend)
{
    std::swap(backend_, backend);
    return backend;
}

std::string HelpProvider::PageFolder(const std::string& helpFile)
{
    if (helpFile.empty())
        return {};
    const QFileInfo info(QString::fromStdString(helpFile));
    if (info.isDir())
        return info.absoluteFilePath().toStdString();
    // Help files keep the name the programs give them (".HLP" or ".hlp").
    return (info.absolutePath() + QStringLiteral("/help/") + info.completeBaseName()).toStdString();
}

std::string HelpProvider::TopicPage(const std::string& helpFile, uint32_t id)
{
    const std::string folder = PageFolder(helpFile);
    if (folder.empty())
        return {};
    return folder + '/' + (id == 0 ? std::string("index.html") : std::to_string(id) + ".html");
}

void HelpProvider::Show(const std::string& helpFile, uint32_t data, uint32_t command)
{
    HelpRequest request{helpFile, data, command, {}};
    const bool contents = command == HELP_FINDER || command == HELP_INDEX;
    if (command != HELP_QUIT)
        request.page = TopicPage(helpFile, contents ? 0 : data);
    if (backend_) {
        backend_(request);
        return;
    }
    if (request.page.empty() || !QFileInfo::exists(QString::fromStdString(request.page)))
        return;
    // Help on a control (F1 or a right click on it) is a pop-up too.
    if (command == HELP_CONTEXTPOPUP || command == HELP_WM_HELP || command == HELP_CONTEXTMENU) {
        QFile file(QString::fromStdString(request.page));
        if (!file.open(QIODevice::ReadOnly))
            return;
        QTextDocument page;
        page.setHtml(QString::fromUtf8(file.readAll()));
        QWhatsThis::showText(QCursor::pos(), page.toPlainText());
        return;
    }
    OpenPage(request.page);
}

}  // namespace fw
