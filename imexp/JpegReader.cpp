// JPEG through libjpeg-turbo: grey stays grey, colour comes out as blue,
// green, red rows, CMYK and YCCK are turned into colour, and the picture
// shows as the camera's Exif orientation says (OrientedTarget). A file that
// ends early or whose data is corrupt is refused rather than shown half grey.
#include "imexp/Readers.h"

#include "imexp/ExifOrientation.h"
#include "imexp/Fail.h"
#include "imexp/JpegError.h"
#include "imexp/OrientedTarget.h"
#include "imexp/ReadTarget.h"

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace imexp {

namespace {

// Progressive files may hold any number of scans; thousands of tiny ones
// would keep the decoder busy for minutes on a small file.
constexpr int kMaxScans = 1000;

void LimitScans(j_common_ptr common)
{
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    if (cinfo->input_scan_number > kMaxScans)
        Fail("the JPEG data has too many scans");
}

struct Decompressor {
    jpeg_decompress_struct cinfo{};
    JpegErrorManager errors;
    jpeg_progress_mgr progress{};
    Decompressor()
    {
        cinfo.err = errors.Install();
        jpeg_create_decompress(&cinfo);
        progress.progress_monitor = LimitScans;
        cinfo.progress = &progress;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
};

int32_t Dpi(const jpeg_decompress_struct& cinfo, UINT16 density)
{
    if (cinfo.density_unit == 1)
        return density;
    if (cinfo.density_unit == 2)
        return int32_t(density * 2.54 + 0.5);
    return 0;
}

// Reads the header and chooses the output colours: grey stays grey, CMYK
// and YCCK come out as inks to be turned into colour, the rest as blue,
// green, red. Answers whether the output is inks.
bool ReadHeader(std::span<const uint8_t> file, jpeg_decompress_struct& cinfo)
{
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    // The Exif block, for its orientation.
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    ReadTarget::CheckSize(cinfo.image_width, cinfo.image_height);
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo.out_color_space = JCS_GRAYSCALE;
        return false;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        return true;
    default:
        cinfo.out_color_space = JCS_EXT_BGR;
        return false;
    }
}

// The orientation of the first Exif block read with the header.
uint16_t OrientationOf(const jpeg_decompress_struct& cinfo)
{
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1)
            if (const uint16_t o = ExifOrientation({m->data, m->data_length}))
                return o;
    return 1;
}

// Announces the picture of the output size, as it shows, to lines; only
// its size when no rows follow.
void Begin(const jpeg_decompress_struct& cinfo, OrientedTarget& lines, bool rowsFollow)
{
    const int type = cinfo.out_color_space == JCS_GRAYSCALE ? WA_GRAY : WA_RGB24;
    const int32_t hdpi = Dpi(cinfo, cinfo.X_density), vdpi = Dpi(cinfo, cinfo.Y_density);
    if (rowsFollow)
        lines.Begin(cinfo.output_width, cinfo.output_height, type, nullptr, 0, hdpi, vdpi);
    else
        lines.Announce(cinfo.output_width, cinfo.output_height, type, nullptr, 0, hdpi, vdpi);
}

} // namespace

void ReadJpegHeader(std::span<const uint8_t> file, ReadTarget& target)
{
    Decompressor d;
    if (ReadHeader(file, d.cinfo))
        target.Drop(DroppedInks);
    jpeg_calc_output_dimensions(&d.cinfo);
    OrientedTarget lines(target, OrientationOf(d.cinfo));
    Begin(d.cinfo, lines, false);
}

void ReadJpeg(std::span<const uint8_t> file, ReadTarget& target)
{
    Decompressor d;
    jpeg_decompress_struct& cinfo = d.cinfo;
    const bool cmyk = ReadHeader(file, cinfo);
    if (cmyk)
        target.Drop(DroppedInks);
    OrientedTarget lines(target, OrientationOf(cinfo));
    // DCT scaling: a picture wanted small is decoded small, at a fraction
    // of the work. The size wanted is the size it shows.
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(lines.Turned() ? target.ReductionFor(cinfo.image_height, cinfo.image_width)
                                                : target.ReductionFor(cinfo.image_width, cinfo.image_height));
    jpeg_start_decompress(&cinfo);
    const int32_t width = int32_t(cinfo.output_width);
    const int32_t height = int32_t(cinfo.output_height);
    Begin(cinfo, lines, true);

    std::vector<uint8_t> inks(cmyk ? size_t(width) * 4 : 0);
    // Adobe's programs store CMYK inverted (0 = full ink) and mark it so.
    const bool inverted = cinfo.saw_Adobe_marker;
    for (int32_t y = 0; y < height; ++y) {
        JSAMPROW line = cmyk ? inks.data() : lines.Line(uint32_t(y));
        if (jpeg_read_scanlines(&cinfo, &line, 1) != 1)
            Fail("the JPEG data is cut short");
        if (cmyk) {
            uint8_t* out = lines.Line(uint32_t(y));
            for (int32_t x = 0; x < width; ++x) {
                unsigned ink[4];
                for (int i = 0; i < 4; ++i)
                    ink[i] = inverted ? inks[4 * x + i] : 255u - inks[4 * x + i];
                // ink[] now holds 255 - coverage: the light each ink lets through.
                out[3 * x] = uint8_t((ink[2] * ink[3] + 127) / 255);
                out[3 * x + 1] = uint8_t((ink[1] * ink[3] + 127) / 255);
                out[3 * x + 2] = uint8_t((ink[0] * ink[3] + 127) / 255);
            }
        }
        lines.Put(uint32_t(y));
    }
    lines.End();
    jpeg_finish_decompress(&cinfo);
}

} // namespace imexp
