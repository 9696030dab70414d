/*
 * Appends test report lines, and when TELVY12_TEST_SNAPSHOT names a file, checks every 50 ms for
 * an active picture view, then paints it whole, saves what it shows as a PNG and quits.
 */
#include "editor/app/TestHooks.h"

#include <QCoreApplication>
#include <QTimer>

#include "editor/app/Lodo40App.h"
#include "editor/frame/MainFrm.h"
#include "editor/view/Lodo40View.h"
#include "framework/TestReport.h"

void LdTestReport(const std::string& line) { fw::AppendTestReport("TELVY12_TEST_REPORT", line); }

void LdArmTestSnapshot(CLodo40App& app)
{
    const QByteArray path = qgetenv("TELVY12_TEST_SNAPSHOT");
    if (path.isEmpty())
        return;
    // The timer is a child of the main widget, so it goes when that widget does.
    auto* timer = new QTimer(app.GetMainWidget());
    QObject::connect(timer, &QTimer::timeout, timer, [&app, timer, file = QString::fromLocal8Bit(path)] {
        CMainFrame* frame = app.MainFrame();
        auto* view = frame ? dynamic_cast<CLodo40View*>(frame->GetActiveView()) : nullptr;
        if (!view)
            return;
        // Stopping first keeps a later tick from saving and quitting again.
        timer->stop();
        view->PaintAll();
        view->Grab().save(file, "PNG");
        QCoreApplication::quit();
    });
    timer->start(50);
}
