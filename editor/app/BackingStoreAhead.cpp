#include "editor/app/BackingStoreAhead.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

constexpr size_t kPageBytes = 4096;
constexpr unsigned kMostThreads = 4;

// A byte of each page written back as it was: the page is then the
// process's, and nothing it holds changes.
void WritePages(uint8_t* begin, uint8_t* end)
{
    for (uint8_t* page = begin; page < end; page += kPageBytes) {
        volatile uint8_t* byte = page;
        *byte = *byte;
    }
}

void WritePagesInParallel(uint8_t* begin, size_t bytes)
{
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i)
        helpers.emplace_back(WritePages, begin + bytes * i / threads, begin + bytes * (i + 1) / threads);
    WritePages(begin, begin + bytes / threads);
    for (std::thread& helper : helpers)
        helper.join();
}

// Sees the window's exposures before the window paints for them.
class StorePreparer : public QObject {
public:
    explicit StorePreparer(QWidget& widget) : QObject(&widget), widget_(widget) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            Prepare();
        return false;
    }

private:
    void Prepare()
    {
        QBackingStore* store = widget_.backingStore();
        const QSize size = widget_.size();
        if (!store || size.isEmpty() || store->size() == size)
            return;
        store->resize(size);
        // Qt paints the whole window again when it finds its store of
        // another size; it now finds the size right, so it is asked to.
        widget_.update();
        const QPaintDevice* device = store->paintDevice();
        if (!device || device->devType() != QInternal::Image)
            return;
        const auto& image = static_cast<const QImage&>(*device);
        WritePagesInParallel(const_cast<uint8_t*>(image.constBits()), size_t(image.sizeInBytes()));
    }

    QWidget& widget_;
};

}  // namespace

void LdPrepareBackingStore(QWidget& widget)
{
    QWidget& window = *widget.window();
    // The window's native side, which its exposures reach.
    window.winId();
    if (QWindow* handle = window.windowHandle())
        handle->installEventFilter(new StorePreparer(window));
}
