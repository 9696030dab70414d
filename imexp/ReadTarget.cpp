/*
 * Drives a CAbstractReadWA sink for one decoded picture. Begin checks the size, sizes a padded row
 * buffer, starts progress and announces count, layers, size, type, palette and resolution for
 * image 0, layer 0, raising at the first non-zero answer. PutRow then passes rows on and reports
 * progress about every hundredth of the height and at the last row, while Step keeps the shown
 * point from moving backwards. The destructor ends progress only if Begin started it.
 */
#include "imexp/ReadTarget.h"

#include "imexp/Fail.h"
#include "imexp/ImExp.h"

#include <algorithm>
#include <string>

namespace imexp {

ReadTarget::ReadTarget(CAbstractReadWA& sink, CProgress* progress) : sink_(sink), progress_(progress) {}

ReadTarget::~ReadTarget()
{
    // End pairs with the Start in Begin; a target without progress, or one that raised before
    // Begin reached Start, leaves progress alone.
    if (started_)
        progress_->End();
}

int32_t ReadTarget::ReductionFor(int64_t width, int64_t height) const
{
    // A minimum of 0 or below on either side means no reduction was allowed.
    if (minWidth_ <= 0 || minHeight_ <= 0)
        return 1;
    // Doubles while the next reduction still reaches both minimums, up to 8: width 2000 with
    // minWidth 500 and ample height tries 1000 and 500, both enough, then 250, so 4 is returned.
    int32_t by = 1;
    // Rounded up, as the decoder rounds a reduced size.
    while (by < 8 && (width + 2 * by - 1) / (2 * by) >= minWidth_ && (height + 2 * by - 1) / (2 * by) >= minHeight_)
        by *= 2;
    return by;
}

void ReadTarget::CheckSize(int64_t width, int64_t height)
{
    if (width <= 0 || height <= 0)
        Fail("the picture has no pixels or an impossible size");
    if (!WithinPictureLimits(width, height))
        Fail("the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) +
             " pixels; at most " + std::to_string(PixelLimit()) + " pixels are allowed)");
}

void ReadTarget::Check(int answer, const char* what)
{
    if (answer != 0)
        Fail(std::string("the picture refused its ") + what);
}

void ReadTarget::Begin(int32_t width, int32_t height, int type, const PALETTEENTRY* palette, int count,
                       int32_t hdpi, int32_t vdpi)
{
    CheckSize(width, height);
    width_ = width;
    height_ = height;
    type_ = type;
    // Rows are padded as DibRowBytes gives for the type's bits per pixel; row_ is a zeroed buffer
    // of that size for the decoder.
    rowBytes_ = size_t(platform::DibRowBytes(uint64_t(width), unsigned(WaBitsPerPixel(type))));
    row_.assign(rowBytes_, 0);
    // Progress goes out every height/100 rows, at least every row: a 250-row picture steps every 2
    // rows.
    stepEvery_ = std::max<int32_t>(1, height / 100);

    if (progress_) {
        progress_->Start();
        started_ = true;
    }
    Check(sink_.SetImageNum(1), "image count");
    Check(sink_.SetLayersNum(0, 1), "layer count");
    Check(sink_.SetSize(0, 0, width, height), "size");
    Check(sink_.SetType(0, 0, type), "pixel type");
    const int size = WaPaletteSize(type);
    if (size > 0) {
        // Entries from count up to the type's size stay zero, that is black, and every entry's
        // last byte is 0.
        PALETTEENTRY full[256] = {};
        for (int i = 0; i < size; ++i) {
            // WA_1BIT gets black then white and WA_GRAY a ramp where entry i is grey level i; the
            // caller's palette is used only for the other paletted types.
            if (type == WA_1BIT)
                full[i] = i ? PALETTEENTRY{255, 255, 255, 0} : PALETTEENTRY{0, 0, 0, 0};
            else if (type == WA_GRAY)
                full[i] = PALETTEENTRY{uint8_t(i), uint8_t(i), uint8_t(i), 0};
            else if (i < count)
                full[i] = PALETTEENTRY{palette[i].peRed, palette[i].peGreen, palette[i].peBlue, 0};
        }
        Check(sink_.SetPalette(0, 0, full, size), "palette");
    }
    Check(sink_.SetRes(0, 0, hdpi > 0 ? hdpi : 300, vdpi > 0 ? vdpi : 300), "resolution");
}

void ReadTarget::PutRow(int32_t row, const uint8_t* data)
{
    Check(sink_.SetRow(0, 0, row, data), "rows");
    // rowsDone_ counts calls, not row numbers, so progress does not depend on the order rows
    // arrive in; the call that makes the count reach the height always reports.
    if (++rowsDone_ % stepEvery_ == 0 || rowsDone_ == height_)
        Step(rowsDone_, height_);
}

std::string ReadTarget::DroppedText() const
{
    static const struct {
        Dropped what;
        const char* words;
    } kWords[] = {
        {DroppedTransparency, "transparency"},
        {DroppedDepth, "samples of more than 8 bits"},
        {DroppedInks, "CMYK inks"},
        {DroppedChannels, "extra channels"},
        {DroppedPictures, "more than one picture"},
        {DroppedAnimation, "an animation"},
    };
    std::vector<const char*> all;
    for (const auto& w : kWords)
        if (dropped_ & w.what)
            all.push_back(w.words);
    // Joins the words in table order with commas and a final "and": transparency, extra channels
    // and animation give "transparency, extra channels and an animation"; nothing dropped gives an
    // empty string.
    std::string text;
    for (size_t i = 0; i < all.size(); ++i)
        text += (i == 0 ? "" : i + 1 == all.size() ? " and " : ", ") + std::string(all[i]);
    return text;
}

void ReadTarget::Step(int32_t done, int32_t total)
{
    if (!progress_)
        return;
    // Compares done/total with the shown fraction by cross-multiplying in 64 bits: after 50/100,
    // the point 1/4 gives 100 < 200, so 50/100 is shown again; a total of 0 or below never
    // replaces the shown point.
    if (total > 0 && int64_t(done) * shownTotal_ >= int64_t(shownDone_) * total) {
        shownDone_ = done;
        shownTotal_ = total;
    }
    // A false answer from the progress means stop, raised as kCancelled.
    if (!progress_->Step(shownDone_, shownTotal_))
        Fail(kCancelled);
}

} // namespace imexp
