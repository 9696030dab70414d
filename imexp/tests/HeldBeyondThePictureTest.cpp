// What a file holds beyond the picture read, in the words a save's question
// uses: an animated PNG's frames, a TIFF's channels of no stated use, a
// TIFF's further page only when one is really there. The files are made
// here, chunk by chunk or with libtiff, so that each holds what its case
// names and nothing else.
#include <gtest/gtest.h>

#include "AnimatedPng.h"
#include "CraftedGif.h"
#include "MemoryPicture.h"
#include "imexp/ImExp.h"
#include "platform/tests/TestFolder.h"

#include <tiffio.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A 4 x 3 picture of 8-bit samples; extra samples hold 255 (opaque, where
// one is taken for alpha).
struct TiffKind {
    uint16_t photometric;
    uint16_t samples;
    std::vector<uint16_t> extra;  // ExtraSamples as written (none: no tag)
    bool planes = false;          // each sample in a plane of its own
    int pages = 1;
};

std::string MakeTiff(const std::string& path, const TiffKind& kind)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(tif, nullptr);
    if (!tif)
        return {};
    for (int page = 0; page < kind.pages; ++page) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 4);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 3);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, kind.samples);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, kind.photometric);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, kind.planes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 3);
        if (!kind.extra.empty())
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t(kind.extra.size()), kind.extra.data());
        const uint16_t colour = uint16_t(kind.samples - kind.extra.size());
        const int planes = kind.planes ? kind.samples : 1;
        for (int plane = 0; plane < planes; ++plane)
            for (uint32_t y = 0; y < 3; ++y) {
                std::vector<uint8_t> line;
                for (uint32_t x = 0; x < 4; ++x)
                    for (uint16_t s = 0; s < kind.samples; ++s)
                        if (!kind.planes || s == plane)
                            line.push_back(s < colour ? uint8_t(40 * x + 50 * y + 9 * s) : 255);
                EXPECT_EQ(TIFFWriteScanline(tif, line.data(), y, uint16_t(plane)), 1);
            }
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    return TestFolder::Read(path);
}

uint32_t Le32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);  // the files are written little-endian ("II")
    return v;
}

// A GIF of the frames and records given.
std::string Gif(const std::string& records) { return craftedgif::Head() + records; }

// The file with its first directory's next offset made to point where
// where(file, first directory) says.
template <typename Where>
std::string WithNextPageAt(std::string file, Where where)
{
    const uint32_t first = Le32(file, 4);
    uint16_t entries = 0;
    std::memcpy(&entries, file.data() + first, 2);
    const uint32_t next = where(file, first);
    std::memcpy(file.data() + first + 2 + 12 * entries, &next, 4);
    return file;
}

TEST(HeldBeyondThePicture, IsNamedForEachKindAndOnlyWhenThere)
{
    using namespace craftedgif;
    TestFolder folder;
    const TiffKind rgb{PHOTOMETRIC_RGB, 3, {}};
    const std::string onePage = MakeTiff(folder / "one.tif", rgb);
    const struct {
        const char* name;
        std::string file;
        const char* held;
    } cases[] = {
        {"apngTwoFramesFromThePicture", animatedpng::AnimatedPng(2, true), "an animation"},
        {"apngTwoFramesBesideThePicture", animatedpng::AnimatedPng(2, false), "an animation"},
        {"apngOneFrameBesideThePicture", animatedpng::AnimatedPng(1, false), "an animation"},
        {"apngOneFrameThatIsThePicture", animatedpng::AnimatedPng(1, true), ""},
        {"pngPlain", animatedpng::AnimatedPng(0, false), ""},
        // Frames counted by acTL count only where their fcTL and fdAT are.
        {"apngTwoCountedOneThere", animatedpng::AnimatedPng(2, true, 0), ""},
        {"apngOneCountedNoneThere", animatedpng::AnimatedPng(1, false, 0), ""},
        {"apngSecondFrameWithoutData", animatedpng::AnimatedPng(2, true, 1, true), ""},
        {"apngThreeCountedTwoThere", animatedpng::AnimatedPng(3, true, 1), "an animation"},
        {"apngOneCountedMoreThere", animatedpng::AnimatedPng(1, true, 1), ""},
        {"gifTwoFrames", Gif(Frame(0) + Frame(1) + kTrailer), "more than one picture"},
        {"gifOneFrame", Gif(Frame(0) + kTrailer), ""},
        {"gifCutAfterTheSeparator", Gif(Frame(0) + FrameControl() + ","), ""},
        {"gifCutInTheDescriptor", Gif(Frame(0) + Descriptor().substr(0, 6)), ""},
        {"gifDescriptorThenTrailer", Gif(Frame(0) + Descriptor() + kTrailer), ""},
        {"gifDescriptorThenCodeSize", Gif(Frame(0) + Descriptor() + Data(1).substr(0, 1)), ""},
        {"gifDescriptorThenNoBlock", Gif(Frame(0) + Descriptor() + std::string{2, 0} + kTrailer), ""},
        {"gifCutInTheFirstBlock", Gif(Frame(0) + Descriptor() + Data(1).substr(0, 4)), ""},
        {"gifSecondFrameUnended", Gif(Frame(0) + Descriptor() + Data(1).substr(0, Data(1).size() - 1)),
         "more than one picture"},
        {"gifGarbageAfterTheTrailer", Gif(Frame(0) + kTrailer + Frame(1) + "garbage"), ""},
        {"tifRgbUnspecified", MakeTiff(folder / "a.tif", {PHOTOMETRIC_RGB, 4, {EXTRASAMPLE_UNSPECIFIED}}),
         "extra channels"},
        {"tifGreyUnspecified", MakeTiff(folder / "b.tif", {PHOTOMETRIC_MINISBLACK, 2, {EXTRASAMPLE_UNSPECIFIED}}),
         "extra channels"},
        {"tifRgbUndeclared", MakeTiff(folder / "c.tif", {PHOTOMETRIC_RGB, 4, {}}), "extra channels"},
        {"tifRgbAlphaThenUnspecified",
         MakeTiff(folder / "d.tif", {PHOTOMETRIC_RGB, 5, {EXTRASAMPLE_UNASSALPHA, EXTRASAMPLE_UNSPECIFIED}}),
         "extra channels"},
        {"tifRgbPlanesUnspecified",
         MakeTiff(folder / "e.tif", {PHOTOMETRIC_RGB, 4, {EXTRASAMPLE_UNSPECIFIED}, true}), "extra channels"},
        {"tifRgbAlpha", MakeTiff(folder / "f.tif", {PHOTOMETRIC_RGB, 4, {EXTRASAMPLE_ASSOCALPHA}}), ""},
        {"tifOnePage", onePage, ""},
        {"tifTwoPages", MakeTiff(folder / "g.tif", {PHOTOMETRIC_RGB, 3, {}, false, 2}), "more than one picture"},
        {"tifNextPagePastTheEnd",
         WithNextPageAt(onePage, [](const std::string& f, uint32_t) { return uint32_t(f.size() + 4096); }), ""},
        {"tifNextPageAtItself", WithNextPageAt(onePage, [](const std::string&, uint32_t first) { return first; }),
         ""},
        {"tifNextPageInThePixels", WithNextPageAt(onePage, [](const std::string&, uint32_t) { return 8u; }), ""},
        {"tifNextPageInsideTheDirectory",
         WithNextPageAt(onePage, [](const std::string&, uint32_t first) { return first + 2; }), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / c.name;
        TestFolder::Write(path, c.file);
        // From the file as the programs open one, and from memory.
        MemoryPicture picture;
        imexp::Status status = imexp::ReadPicture(path, picture);
        ASSERT_TRUE(status) << status.error;
        EXPECT_EQ(status.dropped, c.held);
        status = imexp::ReadPictureFromMemory(
            std::span(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size()), picture);
        ASSERT_TRUE(status) << status.error;
        EXPECT_EQ(status.dropped, c.held);
        // The picture read is the file's first, its colour as written.
        if (c.name[0] == 't')
            EXPECT_EQ(picture.ColourAt(3, 2).r, 220);
        else
            EXPECT_EQ(picture.ColourAt(1, 1), (Rgb{255, 0, 0}));
    }
}

} // namespace
