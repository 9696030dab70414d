// Files that other programs write and that once went wrong here: chunks that
// declare more than they hold, progress on interlaced files, and the pixel
// limit given in the environment; the options saves ask for, and the
// formats file names ask for.
#include <gtest/gtest.h>

#include "MemoryPicture.h"
#include "imexp/ImExp.h"
#include "platform/tests/TestFolder.h"

#include <sys/resource.h>
#include <zlib.h>

namespace {

// Appends one PNG chunk whose big-endian length field holds `declared` rather than the size of
// `data`, so a chunk can claim more bytes than follow it. For example, a declared 13 gives the
// bytes 0, 0, 0, 13.
void PutChunk(std::string& png, const char* type, const std::string& data, uint32_t declared)
{
    const uint8_t length[4] = {uint8_t(declared >> 24), uint8_t(declared >> 16), uint8_t(declared >> 8),
                               uint8_t(declared)};
    png.append(reinterpret_cast<const char*>(length), 4);
    const std::string body = type + data;
    png += body;
    // PNG's CRC covers the type and the data but not the length. Starting from 0 begins a fresh
    // CRC, which is then appended most significant byte first.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        png += char(uint8_t(crc >> shift));
}

// ru_maxrss is the peak resident size of the process so far, in kilobytes on Linux. It never
// falls, so a difference of two calls shows only how far the peak rose in between.
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The file ends right after the seven bytes of "Comment". A reader that reserved the declared
// length before reading would raise the peak by about 2 GB.
TEST(PngReader, AChunkDeclaringGigabytesCostsNothing)
{
    // A one-pixel grey picture whose text chunk says it holds 2 GB.
    std::string png = "\x89PNG\r\n\x1a\n";
    // The explicit length of 13 is needed because the data holds zero bytes, where a plain
    // C-string constructor would stop. In PNG's IHDR layout it reads as width 1, height 1, bit
    // depth 8, colour type 0 and no interlace.
    PutChunk(png, "IHDR", std::string("\0\0\0\1\0\0\0\1\x08\0\0\0\0", 13), 13);
    PutChunk(png, "tEXt", "Comment", 0x7FFFFFF0u);
    const long before = PeakKilobytes();
    MemoryPicture picture;
    const imexp::Status status = imexp::ReadPictureFromMemory(
        std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()), picture);
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("cut short"), std::string::npos) << status.error;
    // 64 * 1024 kilobytes is a 64 MB allowance for the read.
    EXPECT_LT(PeakKilobytes() - before, 64 * 1024) << "kilobytes more at the peak";
}

class Steps : public CProgress {
public:
    void Start() override {}
    void End() override {}
    // The fraction is computed in double, so a step such as 3 of 7 gives about 0.43 rather than
    // integer 0.
    int Step(int32_t done, int32_t total) override
    {
        steps.push_back(double(done) / total);
        return 1;
    }
    std::vector<double> steps;
};

// Needs the external pnmtopng tool; the ASSERT on its exit status stops the test if the tool is
// missing or fails.
TEST(PngReader, ProgressOfAnInterlacedFileNeverGoesBack)
{
    TestFolder folder;
    // A binary PPM of 40 x 300 pixels with a maximum sample of 255, followed by raw RGB triples.
    std::string ppm = "P6\n40 300\n255\n";
    for (int i = 0; i < 40 * 300; ++i)
        ppm += {char(i), char(i / 40), char(7)};
    TestFolder::Write(folder / "in.ppm", ppm);
    ASSERT_EQ(std::system(("pnmtopng -interlace " + folder / "in.ppm" + " > " + folder / "in.png").c_str()), 0);
    MemoryPicture picture;
    Steps progress;
    ASSERT_TRUE(imexp::ReadPicture(folder / "in.png", picture, &progress));
    ASSERT_FALSE(progress.steps.empty());
    for (size_t i = 1; i < progress.steps.size(); ++i)
        ASSERT_GE(progress.steps[i], progress.steps[i - 1]) << "step " << i;
    EXPECT_DOUBLE_EQ(progress.steps.back(), 1.0);
}

// The reader must refuse from the tags alone with a "not supported" error, not try to decode.
TEST(TiffReader, AbsurdSampleSizesAreRefusedAtOnce)
{
    // A 12 x 9 picture of 65533-bit samples, found by fuzzing: its line
    // alone would take gigabytes.
    const uint8_t tiff[] = {
        0x49, 0x49, 0x2a, 0x00, 0x20, 0x00, 0x00, 0x00, 0x01, 0xff, 0xf0, 0x01, 0xff, 0xf0, 0x01, 0xff,
        0xf0, 0x01, 0xff, 0x50, 0x01, 0x74, 0x10, 0x01, 0x1a, 0x00, 0xff, 0x00, 0xff, 0x00, 0xff, 0x00,
        0x0d, 0x00, 0x00, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0c, 0x00, 0x00, 0x00, 0x01, 0x01,
        0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x02, 0x01, 0x03, 0x00, 0x01, 0x00,
        0x00, 0x00, 0xfd, 0xff, 0x00, 0x00, 0x03, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x80,
        0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0a, 0x01,
        0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x11, 0x01, 0x04, 0x00, 0x01, 0x00,
        0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x12, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
        0x00, 0x00, 0x15, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0xfb, 0x09, 0x00, 0x16, 0x01,
        0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x17, 0x01, 0x04, 0x00, 0x01, 0x00,
        0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x1c, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
        0x00, 0x00, 0x29, 0x01, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x00, 0x00,
    };
    MemoryPicture picture;
    const imexp::Status status = imexp::ReadPictureFromMemory(tiff, picture);
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("not supported"), std::string::npos) << status.error;
}

TEST(PixelLimit, OnlyAPlainPositiveNumberIsALimit)
{
    // A limit is accepted only as unsigned decimal digits, nonzero, with nothing before or after,
    // that fit in 64 bits. 18446744073709551615 is UINT64_MAX; one more overflows and yields none.
    const struct {
        const char* text;
        std::optional<uint64_t> limit;
    } cases[] = {
        {"20000", 20000},  {"1", 1},       {"18446744073709551615", UINT64_MAX},
        {"-1", {}},        {"0", {}},      {"1e6", {}},
        {"20000x", {}},    {" 5", {}},     {"", {}},
        {"18446744073709551616", {}},      {"+5", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imexp::ParsePixelLimit(c.text), c.limit) << '"' << c.text << '"';
}

} // namespace

namespace {

// Unsets the asker when the test leaves scope, including the early return of a failed ASSERT,
// since the asker's lambda refers to this test's locals.
struct AskerOff {
    ~AskerOff() { imexp::SetSaveOptionsAsker(nullptr); }
};

} // namespace

TEST(SaveOptions, TheProgramIsAskedWhenTheFlagSaysSo)
{
    AskerOff off;
    TestFolder folder;
    const MemoryPicture picture(64, 48, WA_RGB24);
    std::vector<imexp::Format> asked;
    int quality = 20;
    // Returning false, as this does once quality is 0, is taken as the user cancelling the save.
    imexp::SetSaveOptionsAsker([&](imexp::Format format, imexp::WriteOptions& options) {
        asked.push_back(format);
        options.jpegQuality = quality;
        options.tiffCompression = "none";
        return quality > 0;
    });
    // The last argument is the flag that allows asking. A null options block becomes an empty
    // string.
    const auto save = [&](const std::string& name, int flag, std::string& options) {
        std::string file = folder / name;
        char* block = nullptr;
        const int ok = ImExp_WriteFile(&picture, nullptr, file.data(), nullptr, nullptr, &block, flag);
        options = block ? block : "";
        return ok;
    };
    std::string options;
    // Without the flag nobody is asked; BMP has no options to ask for.
    ASSERT_TRUE(save("quiet.jpg", 0, options));
    ASSERT_TRUE(save("plain.bmp", 1, options));
    EXPECT_TRUE(asked.empty());
    // The answer is written and handed back as the picture's options.
    ASSERT_TRUE(save("asked.jpg", 1, options));
    EXPECT_EQ(options, "quality=20 compression=none");
    // The asked quality of 20 must give a smaller file than the save made without asking.
    EXPECT_LT(TestFolder::Read(folder / "asked.jpg").size(), TestFolder::Read(folder / "quiet.jpg").size());
    ASSERT_TRUE(save("asked.tif", 1, options));
    // Only the flagged JPEG and TIFF saves reached the asker, in that order.
    EXPECT_EQ(asked, (std::vector<imexp::Format>{imexp::Format::Jpeg, imexp::Format::Tiff}));
    // Cancel: nothing is written, and the failure says it was the user's.
    quality = 0;
    EXPECT_FALSE(save("cancelled.jpg", 1, options));
    EXPECT_TRUE(ImExp_LastErrorIsCancel());
    // quiet.jpg, plain.bmp, asked.jpg and asked.tif; cancelled.jpg must not exist.
    EXPECT_EQ(folder.Count(), 4u);
}

// The extension of a name's last part asks for the format, in any case;
// a word that only starts like one asks for none.
TEST(Formats, EachExtensionAsksForItsFormat)
{
    using imexp::Format;
    // "x.png/name" shows that a dot in an earlier path part does not count. "dot." has an empty
    // extension, and "d.ti" and "d.tiffs" match no extension exactly.
    const std::pair<const char*, Format> cases[] = {
        {"a.bmp", Format::Bmp},  {"a.RLE", Format::Bmp},       {"b.Jpeg", Format::Jpeg}, {"b.jpe", Format::Jpeg},
        {"b.jfif", Format::Jpeg}, {"c.png", Format::Png},      {"d.TIFF", Format::Tiff}, {"d.tif", Format::Tiff},
        {"e.gif", Format::Gif},  {"d.ti", Format::Unknown},    {"d.tiffs", Format::Unknown},
        {"x.png/name", Format::Unknown}, {"noextension", Format::Unknown}, {"dot.", Format::Unknown},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(imexp::FormatFromExtension(name), format) << name;
}
