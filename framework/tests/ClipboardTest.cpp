// Pictures through the clipboard as packed 24-bit DIBs, rendered on demand.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "framework/Clipboard.h"
#include "framework/tests/SmallDib.h"

namespace {

TEST(Clipboard, DibGoesOutAndComesBackByteForByte)
{
    const auto dib = SmallDib();
    ASSERT_TRUE(fw::Clipboard::SetDib(dib));
    EXPECT_TRUE(fw::Clipboard::HasDib());
    const auto back = fw::Clipboard::GetDib();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, dib);
}

TEST(Clipboard, DelayedDibIsMadeOnlyWhenPasted)
{
    int made = 0;
    ASSERT_TRUE(fw::Clipboard::SetDibProvider([&] {
        ++made;
        return SmallDib();
    }));
    EXPECT_EQ(made, 0);
    const auto back = fw::Clipboard::GetDib();
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, SmallDib());
}

// The answer is kept between questions, so every way the clipboard can
// change, this program's own or through Qt behind the framework's back,
// must show in the next one.
TEST(Clipboard, HasDibFollowsEveryChangeOfTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(fw::Clipboard::SetDib(SmallDib()));
    EXPECT_TRUE(fw::Clipboard::HasDib());
    clipboard->setText("no picture");
    EXPECT_FALSE(fw::Clipboard::HasDib());
    EXPECT_FALSE(fw::Clipboard::HasDib());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    clipboard->setImage(image);
    EXPECT_TRUE(fw::Clipboard::HasDib());
    clipboard->clear();
    EXPECT_FALSE(fw::Clipboard::HasDib());
    auto* data = new QMimeData;
    data->setData("application/x-qn-dib", QByteArray(64, '\0'));
    clipboard->setMimeData(data);
    EXPECT_TRUE(fw::Clipboard::HasDib());
    ASSERT_TRUE(fw::Clipboard::SetDib(SmallDib()));
    EXPECT_TRUE(fw::Clipboard::HasDib());
    clipboard->setMimeData(new QMimeData);
    EXPECT_FALSE(fw::Clipboard::HasDib());
}

TEST(Clipboard, DamagedDibsAreRefused)
{
    auto shortRows = SmallDib();
    shortRows.resize(50);
    auto badDepth = SmallDib();
    badDepth[14] = 7;
    auto hugeWidth = SmallDib();
    hugeWidth[7] = 0x7F;
    for (const auto& dib : {shortRows, badDepth, hugeWidth, std::vector<uint8_t>(10, 0)})
        EXPECT_FALSE(fw::Clipboard::SetDib(dib));
}

}  // namespace
