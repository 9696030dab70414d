// JPEG photos stored turned or mirrored, with the camera's Exif orientation
// saying how to show them, read as the same pixels stored upright: whole,
// reduced, as a preview before the full decode, and read ahead. The files
// are written here with libjpeg from flat 8 x 8 blocks at full quality and
// without subsampling, which JPEG keeps exactly wherever the blocks lie.
#include <gtest/gtest.h>

#include "MemoryPicture.h"
#include "imexp/ExifOrientation.h"
#include "imexp/ImExp.h"
#include "imexp/ReadAhead.h"
#include "platform/tests/TestFolder.h"

#include <cstdio>
#include <fstream>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

// A picture of flat 8 x 8 blocks, each of a colour (or grey) of its own.
struct Blocks {
    uint32_t width, height, components;
    std::vector<uint8_t> samples;

    Blocks(uint32_t w, uint32_t h, uint32_t c) : width(w), height(h), components(c), samples(size_t(w) * h * c) {}
    static Blocks Upright(uint32_t w, uint32_t h, uint32_t c)
    {
        Blocks p(w, h, c);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                for (uint32_t s = 0; s < c; ++s)
                    p.At(x, y, s) = uint8_t((x / 8 * 53 + y / 8 * 91 + s * 67) % 251);
        return p;
    }
    uint8_t& At(uint32_t x, uint32_t y, uint32_t s) { return samples[(size_t(y) * width + x) * components + s]; }
};

// The upright picture stored as a file of orientation o keeps it: rows of 5
// to 8 run down, then 2, 3, 6 and 7 mirror it left to right, 3, 4, 7 and 8
// top to bottom (as the TIFF table has it).
Blocks Stored(Blocks& upright, uint16_t o)
{
    const bool across = o >= 5;
    Blocks stored(across ? upright.height : upright.width, across ? upright.width : upright.height,
                  upright.components);
    for (uint32_t y = 0; y < stored.height; ++y)
        for (uint32_t x = 0; x < stored.width; ++x) {
            uint32_t sx = across ? y : x, sy = across ? x : y;
            if (o == 2 || o == 3 || o == 6 || o == 7)
                sx = upright.width - 1 - sx;
            if (o == 3 || o == 4 || o == 7 || o == 8)
                sy = upright.height - 1 - sy;
            for (uint32_t s = 0; s < stored.components; ++s)
                stored.At(x, y, s) = upright.At(sx, sy, s);
        }
    return stored;
}

void Put16(std::vector<uint8_t>& out, bool big, uint32_t v)
{
    out.push_back(uint8_t(big ? v >> 8 : v));
    out.push_back(uint8_t(big ? v : v >> 8));
}

void Put32(std::vector<uint8_t>& out, bool big, uint32_t v)
{
    Put16(out, big, big ? v >> 16 : v & 0xFFFF);
    Put16(out, big, big ? v & 0xFFFF : v >> 16);
}

// An Exif block whose first directory holds a camera make, then the
// orientation as a short of the given type and count.
std::vector<uint8_t> ExifBlock(uint32_t orientation, bool big, uint32_t type = 3, uint32_t count = 1)
{
    std::vector<uint8_t> out = {'E', 'x', 'i', 'f', 0, 0, uint8_t(big ? 'M' : 'I'), uint8_t(big ? 'M' : 'I')};
    Put16(out, big, 42);
    Put32(out, big, 8);
    Put16(out, big, 2);
    for (const uint32_t tag : {0x010Fu, 0x0112u}) {
        Put16(out, big, tag);
        Put16(out, big, tag == 0x0112 ? type : 2);
        Put32(out, big, tag == 0x0112 ? count : 4);
        if (tag == 0x0112) {
            Put16(out, big, orientation);
            Put16(out, big, 0);
        } else {
            out.insert(out.end(), {'C', 'a', 'm', 0});
        }
    }
    Put32(out, big, 0);
    return out;
}

// The picture as a JPEG file at full quality, every component at full
// resolution, with the APP1 blocks given after its JFIF header.
std::vector<uint8_t> Jpeg(const Blocks& p, const std::vector<std::vector<uint8_t>>& app1 = {})
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &bytes, &size);
    cinfo.image_width = p.width;
    cinfo.image_height = p.height;
    cinfo.input_components = int(p.components);
    cinfo.in_color_space = p.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    for (const auto& block : app1)
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, block.data(), unsigned(block.size()));
    for (uint32_t y = 0; y < p.height; ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(p.samples.data() + size_t(y) * p.width * p.components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> file(bytes, bytes + size);
    std::free(bytes);
    return file;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The file read whole, or as small as the decoder makes it (an eighth).
MemoryPicture Read(const std::vector<uint8_t>& file, bool smallest)
{
    MemoryPicture picture;
    const imexp::Status status = imexp::ReadPictureFromMemory(file, picture, nullptr, imexp::Format::Unknown,
                                                              smallest ? 1 : 0, smallest ? 1 : 0);
    EXPECT_TRUE(status) << status.error;
    return picture;
}

TEST(JpegOrientation, EveryOrientationShowsThePictureUpright)
{
    TestFolder folder;
    const std::vector<uint8_t> xmp = {'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.', 0};
    for (const uint32_t components : {1u, 3u}) {
        // Three blocks by seventeen: turned, the blocks still lie on JPEG's
        // own, and the stored lines are more than one band of rows.
        Blocks upright = Blocks::Upright(24, 136, components);
        const std::vector<uint8_t> plain = Jpeg(upright);
        const MemoryPicture want = Read(plain, false), wantSmall = Read(plain, true);
        ASSERT_EQ(wantSmall.width, 3);
        for (uint16_t o = 1; o <= 8; ++o) {
            // Both byte orders, and an APP1 block of another kind first.
            const bool big = o % 2 == 0;
            SCOPED_TRACE(::testing::Message() << components << " components, orientation " << o
                                              << (big ? " big-endian" : " little-endian"));
            const std::vector<uint8_t> turned = Jpeg(Stored(upright, o), {xmp, ExifBlock(o, big)});
            ExpectSamePicture(Read(turned, false), want);
            ExpectSamePicture(Read(turned, true), wantSmall);

            // The editor's start: the size from the header, a preview reduced
            // by 8, and the same again from a read ahead of the file.
            WriteFile(folder / "turned.jpg", turned);
            for (const bool ahead : {false, true}) {
                const auto byEight = [](int32_t, int32_t) { return 8; };
                if (ahead)
                    imexp::ReadAhead(folder / "turned.jpg", byEight);
                MemoryPicture sized, preview;
                std::vector<uint8_t> bytes;
                const imexp::Status status =
                    imexp::ReadPictureOrPreview(folder / "turned.jpg", sized, preview, byEight, bytes);
                ASSERT_TRUE(status) << status.error;
                EXPECT_EQ(sized.width, want.width);
                EXPECT_EQ(sized.height, want.height);
                ExpectSamePicture(preview, wantSmall);
            }
        }
    }
}

TEST(JpegOrientation, ASavedPhotoStaysUpright)
{
    TestFolder folder;
    Blocks upright = Blocks::Upright(24, 40, 1);
    const MemoryPicture want = Read(Jpeg(upright), false);
    WriteFile(folder / "phone.jpg", Jpeg(Stored(upright, 6), {ExifBlock(6, true)}));
    MemoryPicture opened, again;
    ASSERT_TRUE(imexp::ReadPicture(folder / "phone.jpg", opened));
    imexp::WriteOptions options;
    options.jpegQuality = 100;
    ASSERT_TRUE(imexp::WritePicture(folder / "saved.jpg", opened, options));
    ASSERT_TRUE(imexp::ReadPicture(folder / "saved.jpg", again));
    ExpectSamePicture(again, want);
}

// Blocks that are cut, lie, or point outside themselves show the picture
// as stored.
TEST(JpegOrientation, ExifBlocksAreReadWithinThemselves)
{
    const auto with = [](std::vector<uint8_t> block, size_t at, std::vector<uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), block.begin() + ptrdiff_t(at));
        return block;
    };
    const std::vector<uint8_t> little = ExifBlock(6, false), big = ExifBlock(8, true);
    const std::vector<uint8_t> cut(little.begin(), little.begin() + 30);  // inside the orientation entry
    const struct {
        const char* what;
        std::vector<uint8_t> block;
        uint16_t orientation;
    } cases[] = {
        {"little-endian", little, 6},
        {"big-endian", big, 8},
        {"another kind of block", {'h', 't', 't', 'p', ':', '/', '/'}, 0},
        {"only its name", {'E', 'x', 'i', 'f', 0, 0}, 1},
        {"cut inside its entries", cut, 1},
        {"neither byte order", with(little, 6, {'I', 'M'}), 1},
        {"not TIFF's number", with(little, 8, {43, 0}), 1},
        {"a directory past its end", with(little, 10, {0xF0, 0xFF, 0xFF, 0xFF}), 1},
        {"a directory at its last byte", with(little, 10, {uint8_t(little.size() - 7), 0, 0, 0}), 1},
        {"more entries than bytes: those there count", with(little, 14, {0xFF, 0xFF}), 6},
        {"a long, not a short", ExifBlock(6, false, 4), 1},
        {"no value", ExifBlock(6, false, 3, 0), 1},
        {"a code of none", ExifBlock(9, true), 1},
        {"a code of zero", ExifBlock(0, true), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imexp::ExifOrientation(c.block), c.orientation) << c.what;
}

} // namespace
