// A window whose backing store is made and written ahead of its paints is
// still painted whole: at its first showing and after it grew.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "editor/app/BackingStoreAhead.h"

namespace {

class RedWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

// Pixels of the window's store that are not red (-1: no store to read).
int NotRed(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    const QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return -1;
    const auto& image = static_cast<const QImage&>(*device);
    int count = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            count += image.pixelColor(x, y) != QColor(Qt::red);
    return count;
}

} // namespace

TEST(BackingStoreAhead, TheWindowPaintsAllOfItsStoreAtEachSize)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QApplication app(argc, argv);
    RedWindow window;
    window.resize(300, 200);
    LdPrepareBackingStore(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    EXPECT_EQ(window.backingStore()->size(), QSize(300, 200));
    EXPECT_EQ(NotRed(window), 0);

    window.resize(640, 480);
    QTest::qWait(50);
    EXPECT_EQ(window.backingStore()->size(), QSize(640, 480));
    EXPECT_EQ(NotRed(window), 0);
}
