// A window that drags the files named on its command line onto another
// program, as a file manager does: a press and a move start the drag, whose
// URLs carry every byte of the names percent-encoded. An argument that is a
// file URL already goes as it is (it may carry what no name can hold).
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : urls_(std::move(urls))
    {
        setWindowTitle("Drag source");
        resize(160, 160);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        auto* data = new QMimeData;
        data->setUrls(urls_);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        urls << QUrl::fromEncoded(arg.startsWith("file://") ? arg : "file://" + arg.toPercentEncoding("/"));
    }
    DragSource window(urls);
    window.show();
    return app.exec();
}
