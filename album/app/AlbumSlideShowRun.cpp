#include "album/app/AlbumSlideShowRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>

#include "album/app/AlbumUnreadableFiles.h"
#include "album/app/OvalbumApp.h"
#include "album/app/PictureWnd.h"
#include "album/doc/AlbumRcStr.h"
#include "album/doc/AlbumSlideShow.h"
#include "album/doc/OvalbumDoc.h"
#include "drawctx/zvwa/WA.h"
#include "framework/AppEventFilter.h"
#include "framework/CommandRun.h"

namespace {

SlideShowObserver& Observer()
{
    static SlideShowObserver observer;
    return observer;
}

// Whether doc is still the album open in the program: the user may close
// it while the show waits.
bool StillOpen(const COvalbumDoc& doc)
{
    const COvalbumApp* app = COvalbumApp::Get();
    return app && app->ActiveAlbum() == &doc;
}

} // namespace

SlideShowObserver SetSlideShowObserver(SlideShowObserver observer)
{
    std::swap(Observer(), observer);
    return observer;
}

int RunAlbumSlideShow(const COvalbumDoc& doc)
{
    // Escape let go anywhere in the program while the show runs ends it
    // (the filter goes off with the show, however it ends), and so does a
    // quit or the session's end, which wait for it.
    bool escaped = false;
    const fw::CommandRun run([&escaped] { escaped = true; });
    AlbumSlideShow show(doc);
    fw::AppEventFilter escape([&escaped](QObject*, QEvent* event) {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escaped = true;
        return false;
    });
    escape.Start();
    QPointer<CPictureWnd> window;
    const auto ended = [&] { return escaped || !window || window->View().slideShow == 0 || !StillOpen(doc); };
    int shown = 0;
    for (;;) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        WA* picture = show.Next();
        QApplication::restoreOverrideCursor();
        if (!picture)
            break;
        if (!window) {
            if (shown > 0) {
                WARelease(picture);
                break;  // closed by the user
            }
            window = new CPictureWnd();
            window->View().slideShow = 1;
        }
        window->ShowPicture(picture);
        WARelease(picture);
        ++shown;
        if (Observer())
            Observer()(*window, shown);
        // The pause, with the program's events going on around it.
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            if (ended() || waited.elapsed() >= doc.slideShowDelay)
                break;
            QThread::msleep(5);
        }
        if (ended())
            break;
    }
    escape.Stop();
    if (window)
        window->close();
    TellUnreadableFiles(IDS_CANT_SHOW_FILES, show.Unreadable());
    return shown;
}
