// A few hundred bytes of TIFF header that declare a huge picture of a kind
// or layout the reader refuses cost nothing sized by the header before they
// are refused: read in a child whose address space may grow only a little,
// they are refused as not supported, not for want of memory.
#include <gtest/gtest.h>

#include "MemoryPicture.h"
#include "base/tests/MappedBytes.h"
#include "imexp/ImExp.h"
#include "platform/tests/TestFolder.h"

#include <tiffio.h>

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// What the header declares: every picture is 16384 x 16384, the pixel limit.
struct Header {
    const char* name;
    uint16_t bits, samples, photometric;
    uint16_t inkSet = INKSET_CMYK;
    bool planes = false;
    uint32_t tileSide = 0; // 0: one strip of every row
};

constexpr uint32_t kSide = 16384;

// clang-format off
const Header kHeaders[] = {
    // Kinds libtiff's RGBA reader refuses, its first check or its Begin.
    {"grey3",  3, 1, PHOTOMETRIC_MINISBLACK},
    {"inks2",  8, 2, PHOTOMETRIC_SEPARATED, INKSET_MULTIINK},
    {"rgb2",   2, 3, PHOTOMETRIC_RGB},
    // Kinds read line by line, in strips or tiles too large to be read.
    {"planes16x16", 16, 16, PHOTOMETRIC_RGB, INKSET_CMYK, true},
    {"tiles32768",   8,  3, PHOTOMETRIC_RGB, INKSET_CMYK, false, 32768},
};
// clang-format on

// The header, and hardly any data.
std::vector<uint8_t> HeaderBytes(const Header& h, const std::string& path)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(tif, nullptr);
    if (!tif)
        return {};
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kSide);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kSide);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, h.bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, h.samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, h.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, h.planes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    if (h.photometric == PHOTOMETRIC_SEPARATED)
        TIFFSetField(tif, TIFFTAG_INKSET, h.inkSet);
    if (h.tileSide) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, h.tileSide);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, h.tileSide);
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kSide);
    }
    // A few bytes for each strip or tile, which the reader never comes to.
    const uint8_t few[8] = {};
    for (uint32_t i = 0; i < (h.tileSide ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif)); ++i)
        EXPECT_EQ(h.tileSide ? TIFFWriteRawTile(tif, i, const_cast<uint8_t*>(few), sizeof few)
                             : TIFFWriteRawStrip(tif, i, const_cast<uint8_t*>(few), sizeof few),
                  tmsize_t(sizeof few));
    EXPECT_EQ(TIFFWriteDirectory(tif), 1);
    TIFFClose(tif);
    const std::string text = TestFolder::Read(path);
    return {text.begin(), text.end()};
}

// Reads the file, from its name and from memory, with room for 64 MB more
// than is mapped (a picture of the header's size takes 768 MB); says why
// each read failed, and ends the process with 0 when both were refused as
// a kind not supported.
[[noreturn]] void ReadWithLittleRoom(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const rlimit limit{MappedBytes() + (size_t(64) << 20), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    int refused = 0;
    for (const bool fromMemory : {false, true}) {
        MemoryPicture picture;
        const imexp::Status status =
            fromMemory ? imexp::ReadPictureFromMemory(bytes, picture) : imexp::ReadPicture(path, picture);
        std::fprintf(stderr, "%s\n", status.error.c_str());
        refused += !status && status.error.find("this kind of TIFF is not supported") != std::string::npos;
    }
    _exit(refused == 2 ? 0 : 1);
}

TEST(TiffHeaderCostDeathTest, AKindRefusedCostsNothingFirst)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' shadow memory takes more address space than any limit left";
#endif
    // Forked where it stands (the default style), so that the child makes
    // no folder of its own that it would leave behind.
    GTEST_FLAG_SET(death_test_style, "fast");
    TestFolder folder;
    for (const Header& h : kHeaders) {
        SCOPED_TRACE(h.name);
        const std::string path = folder / (std::string(h.name) + ".tif");
        const std::vector<uint8_t> bytes = HeaderBytes(h, path);
        EXPECT_LT(bytes.size(), 1024u);
        EXPECT_EXIT(ReadWithLittleRoom(path, bytes), ::testing::ExitedWithCode(0), "not supported");
    }
}

} // namespace
