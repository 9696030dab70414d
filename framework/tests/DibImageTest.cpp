// Packed DIBs as images and back.
#include <gtest/gtest.h>

#include <QImage>

#include "framework/DibImage.h"
#include "framework/tests/SmallDib.h"

namespace {

TEST(DibImage, RowsComeUprightAndGoBackByteForByte)
{
    const auto dib = SmallDib();
    const auto image = fw::DibToImage(dib);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(0, 0), qRgb(102, 101, 100));  // top-left: B, G, R bytes
    EXPECT_EQ(image->pixel(2, 1), qRgb(18, 17, 16));
    EXPECT_EQ(fw::ImageToDib24(*image), dib);
}

}  // namespace
