// A 5000 x 5000 24-bit picture: filled row by row through the import sink
// and rendered whole; converted to grey; a second picture blended over it as
// a layer. Each beside libvips doing the same in this process through its C
// API with one thread, from the same pixels in memory to its result written
// to fresh memory, as ours renders into fresh memory; no file on either
// side. libvips fills a memory image row by row (vips_image_write_line) and
// writes it to memory; grey is the mean of the three bytes (vips_bandmean,
// our grey's formula); the layer is "over" of two pictures with an alpha
// of 255 (vips_composite2), colour and alpha rendered on our side as on
// theirs. Processor times, best of five in turns after a warm-up
// (InProcessTiming.h). Both sides write tens of megabytes: the rows run with
// glibc's malloc as it is, then with malloc in 2 MB pages (MallocPages.h).
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "MallocPages.h"
#include "VipsInProcess.h"
#include "picture/CSConv.h"
#include "picture/Layer.h"
#include "picture/Picture.h"
#include "platform/Dib.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSize = 5000;

// The bytes Filled(seed) puts in, bottom-up rows, for the outside tools.
std::vector<uint8_t> SourceBytes(uint32_t seed)
{
    std::vector<uint8_t> bytes(size_t(kSize) * kSize * 3);
    const size_t rowBytes = size_t(kSize) * 3;
    std::mt19937 gen(seed);
    for (size_t r = 0; r < size_t(kSize); ++r)
        for (size_t b = 0; b + 4 <= rowBytes; b += 4) {
            const uint32_t v = gen();
            std::memcpy(&bytes[r * rowBytes + b], &v, 4);
        }
    return bytes;
}

constexpr int kRuns = 5;

// Fills a picture through the sink as a reader would, one row at a time
// from rows in memory.
PpQnPicture Filled(const std::vector<uint8_t>& rows)
{
    PpQnPicture pic = PpQnPicture::Empty();
    pic->SetSize(0, 0, kSize, kSize);
    pic->SetType(0, 0, WA_RGB24);
    const size_t rowBytes = size_t(kSize) * 3;
    for (int32_t i = 0; i < kSize; ++i)
        pic->SetRow(0, 0, i, rows.data() + size_t(i) * rowBytes);
    return pic;
}

using Bytes = std::unique_ptr<uint8_t[]>;

// The whole picture's plane in 64 x 64 pieces, as the blitter asks, copied
// into fresh memory as a writer to memory would.
Bytes RenderWhole(const PpQnRenderObj& obj, int plane, int32_t bytes)
{
    const QnRect whole{0, 0, kSize, kSize};
    const size_t stride = size_t(kSize) * size_t(bytes);
    Bytes out(new uint8_t[stride * size_t(kSize)]);
    for (int32_t y = 0; y < kSize; y += 64)
        for (int32_t x = 0; x < kSize; x += 64) {
            QnRect got;
            PpQnPixBuf piece = obj->Render(QnXFormXY(), plane, QnPoint{x, y}, whole, &got, nullptr, 0);
            const size_t n = size_t(got.Width()) * size_t(bytes);
            for (int32_t i = 0; i < got.Height(); ++i)
                std::memcpy(out.get() + size_t(got.top + i) * stride + size_t(got.left) * size_t(bytes),
                            piece->CRow(i), n);
        }
    return out;
}

// The rows with a fourth byte of 255 after each pixel: an opaque alpha.
std::vector<uint8_t> WithAlpha(const std::vector<uint8_t>& rows)
{
    std::vector<uint8_t> out(rows.size() / 3 * 4);
    for (size_t i = 0, o = 0; i < rows.size(); i += 3, o += 4) {
        std::memcpy(&out[o], &rows[i], 3);
        out[o + 3] = 255;
    }
    return out;
}

#ifdef QN_HAVE_VIPS
// A memory image filled row by row, then written to fresh memory (the
// caller frees it with g_free); null when it failed.
void* VipsFillAndWrite(const std::vector<uint8_t>& rows)
{
    VipsImage* image = vips_image_new_memory();
    vips_image_init_fields(image, kSize, kSize, 3, VIPS_FORMAT_UCHAR, VIPS_CODING_NONE, VIPS_INTERPRETATION_sRGB,
                           1.0, 1.0);
    bool ok = vips_image_write_prepare(image) == 0;
    const size_t rowBytes = size_t(kSize) * 3;
    for (int y = 0; ok && y < kSize; ++y)
        ok = vips_image_write_line(image, y, const_cast<VipsPel*>(rows.data() + size_t(y) * rowBytes)) == 0;
    size_t size = 0;
    void* pixels = ok ? vips_image_write_to_memory(image, &size) : nullptr;
    g_object_unref(image);
    return pixels;
}
#endif

} // namespace

// --ours leaves libvips out (for profiling ours alone).
int main(int argc, char** argv)
{
    const bool vips = StartVipsUnlessOursAlone(argc, argv);
    const std::vector<uint8_t> lowerRows = SourceBytes(7), upperRows = SourceBytes(11);
    const PpQnPicture lower = Filled(lowerRows), upper = Filled(upperRows);
    const std::vector<uint8_t> lowerAlpha = vips ? WithAlpha(lowerRows) : std::vector<uint8_t>();
    const std::vector<uint8_t> upperAlpha = vips ? WithAlpha(upperRows) : std::vector<uint8_t>();

    std::printf("%d x %d, 24-bit, one thread, in this process from memory to fresh memory; best of %d in turns%s\n",
                kSize, kSize, kRuns, MallocPagesNote().c_str());
    const auto ratio = [](const char* what, const Timing& ours, const Timing& theirs) {
        if (ours.ok() && theirs.ok())
            ReportRatioOnly("picture", what + MallocPagesNote(), ours.cpuMs / theirs.cpuMs);
    };
    struct Stage {
        const char* what;
        const char* ours;
        const char* theirs;
        TimedWork oursWork;
        TimedWork vipsWork;
    };
    // Our results, freed after the clock stops (as libvips' are).
    Bytes colour, alpha;
    const auto drop = [&] {
        colour.reset();
        alpha.reset();
    };
    std::vector<Stage> stages = {
        {"fill row by row and render whole", "QnPicture sink rows + 64 x 64 renders",
         "vips_image_write_line + write to memory",
         {[&] {
              colour = RenderWhole(PpQnRenderObj(Filled(lowerRows)), 0, 3);
              return true;
          },
          nullptr, drop},
         {}},
        {"convert to grey", "PpQnCS(TO_GRAY) render whole", "vips_bandmean",
         {[&] {
              colour = RenderWhole(PpQnCS(PpQnCS::TO_GRAY)->ConvertRender(PpQnRenderObj(lower)), 0, 1);
              return true;
          },
          nullptr, drop},
         {}},
        {"blend a layer over it", "QnLayer render whole, colour and alpha", "vips_composite2 over",
         {[&] {
              const PpQnRenderObj layer{PpQnLayer(PpQnRenderObj(upper), PpQnRenderObj(lower))};
              colour = RenderWhole(layer, 0, 3);
              alpha = RenderWhole(layer, 1, 1);
              return true;
          },
          nullptr, drop},
         {}},
    };
#ifdef QN_HAVE_VIPS
    if (vips) {
        auto filled = std::make_shared<void*>(nullptr);
        stages[0].vipsWork = {[&lowerRows, filled] { return (*filled = VipsFillAndWrite(lowerRows)) != nullptr; },
                              nullptr, [filled] {
                                  g_free(*filled);
                                  *filled = nullptr;
                              }};
        stages[1].vipsWork = VipsWork(lowerRows.data(), kSize, kSize, 3,
                                      [](VipsImage* in, VipsImage** out) { return vips_bandmean(in, out, nullptr); });
        const uint8_t* overlay = upperAlpha.data();
        // Both named sRGB with alpha (from memory they are plain bands), so
        // that nothing is converted before the blend.
        stages[2].vipsWork = VipsWork(lowerAlpha.data(), kSize, kSize, 4, [overlay](VipsImage* in, VipsImage** out) {
            VipsImage* over = vips_image_new_from_memory(overlay, size_t(kSize) * kSize * 4, kSize, kSize, 4,
                                                         VIPS_FORMAT_UCHAR);
            VipsImage *base = nullptr, *top = nullptr;
            int failed = vips_copy(in, &base, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr) ||
                         vips_copy(over, &top, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr) ||
                         vips_composite2(base, top, out, VIPS_BLEND_MODE_OVER, nullptr);
            for (VipsImage* image : {over, base, top})
                if (image)
                    g_object_unref(image);
            return failed;
        });
    }
#endif
    const char* names[] = {"fill and render / vips in process", "grey / vips in process",
                           "layer / vips in process"};
    for (size_t i = 0; i < stages.size(); ++i) {
        const std::vector<Timing> t = BestInTurns(kRuns, {stages[i].oursWork, stages[i].vipsWork});
        std::printf("%s\n", stages[i].what);
        PrintTiming(stages[i].ours, t[0]);
        PrintTiming(stages[i].theirs, t[1]);
        ratio(names[i], t[0], t[1]);
    }
    return RunAgainWithMallocInHugePages(argv);
}
