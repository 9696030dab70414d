// The least Qt Widgets program: one window shown maximised and painted grey,
// which writes "painted" to TELVY12_TEST_REPORT once it has painted, as the
// editor's test report does. The editor benchmark starts it beside the
// editor: what any Qt program's start costs on the same screen, before any
// of the editor's own work.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <fstream>

namespace {

class GreyWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::darkGray);
        if (painted_)
            return;
        painted_ = true;
        // Reported once the paint has gone to the screen, as the editor's is.
        QTimer::singleShot(0, [] {
            if (const char* report = std::getenv("TELVY12_TEST_REPORT"))
                std::ofstream(report, std::ios::app) << "painted window" << std::endl;
        });
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    GreyWindow window;
    window.resize(1024, 768);
    window.showMaximized();
    return app.exec();
}
