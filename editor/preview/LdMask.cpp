/*
 * Implements a grey coverage mask that is drawn on between Begin and End. Begin sizes and whitens
 * the buffers, the drawing calls write black or grey into Surface(), and End averages a
 * supersampled surface down into maskBits_ and then runs any deferred shape smoothing. Without
 * supersampling, drawing goes straight into maskBits_; with it, drawing goes into scaledBits_,
 * which is scale times larger per axis, and Scale() multiplies the caller's coordinates to match.
 * Text is painted by QPainter on a top-down QImage copy, while rectangles, regions and brush
 * shapes use the byte routines of MaskPixels.
 */
#include "editor/preview/LdMask.h"

#include "base/QnExcept.h"
#include "render/Rgn.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <limits>

namespace {

// 255 means nothing is drawn at a pixel and 0 means it is fully covered, so a fresh surface is
// filled with kWhite.
constexpr uint8_t kWhite = 255;
constexpr uint8_t kBlack = 0;
// Larger surfaces than this are refused rather than half made.
constexpr uint64_t kMaxSurfaceBytes = uint64_t(1) << 31;

// Declared noreturn, so Begin's checks need no else branch; it passes the text, the module name
// and the source line to QnExcept.
[[noreturn]] void RaiseMask(const char* text, int line)
{
    QnExcept(text, "LdMask", line).raise();
}

} // namespace

int LdTextFlags(uint32_t format)
{
    // LD_DT_LEFT is zero, so left alignment is what remains when neither the centre bit nor the
    // right bit is set.
    int flags = 0;
    if (format & LD_DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & LD_DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // Vertical placement holds for a single line only; text of several
    // lines starts at the top.
    if ((format & LD_DT_SINGLELINE) && (format & LD_DT_VCENTER))
        flags |= Qt::AlignVCenter;
    else if ((format & LD_DT_SINGLELINE) && (format & LD_DT_BOTTOM))
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    // If both SINGLELINE and WORDBREAK are set, single line wins and WORDBREAK is ignored.
    if (format & LD_DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    else if (format & LD_DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (format & LD_DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    // Unless NOPREFIX is given, Qt treats an ampersand as a mnemonic marker instead of drawing it.
    if (!(format & LD_DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    if (format & LD_DT_NOCLIP)
        flags |= Qt::TextDontClip;
    return flags;
}

namespace {

// The surface as a top-down image (QPainter draws top-down) and back.
QImage TopDownCopy(const CLdGreyBits& bits)
{
    // Row(y) counts from the top of the picture but addresses bottom-up memory, so this copy flips
    // the row order. Only width bytes of each row are copied, never the stride padding.
    QImage image(bits.width, bits.height, QImage::Format_Grayscale8);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    for (int32_t y = 0; y < bits.height; ++y)
        std::memcpy(image.scanLine(y), bits.Row(y), size_t(bits.width));
    return image;
}
void StoreTopDown(const QImage& image, const CLdGreyBits& bits)
{
    for (int32_t y = 0; y < bits.height; ++y)
        std::memcpy(bits.Row(y), image.constScanLine(y), size_t(bits.width));
}

}  // namespace

CLdMask::CLdMask()
{
    // A new context draws text in the system font.
    font_.height = 16;
    font_.weight = 700;
    font_.faceName = "System";
}

CLdMask::~CLdMask() = default;

void CLdMask::Begin(int32_t width, int32_t height, bool supersample, int32_t scale)
{
    if (width < 1 || height < 1 || (supersample && scale < 1))
        RaiseMask("The mask has no size.", __LINE__);
    const int64_t scaledWidth = supersample ? int64_t(width) * scale : width;
    const int64_t scaledHeight = supersample ? int64_t(height) * scale : height;
    if (scaledWidth > std::numeric_limits<int32_t>::max() || scaledHeight > std::numeric_limits<int32_t>::max() ||
        uint64_t(LdGreyStride(scaledWidth)) * uint64_t(scaledHeight) > kMaxSurfaceBytes)
        RaiseMask("The mask is too large.", __LINE__);

    // The old buffers are reused only for an unscaled run of the same size that follows another
    // unscaled run. Everything else reallocates, and shrink_to_fit releases a large supersampled
    // surface once it is no longer used.
    const bool keep = width == width_ && height == height_ && !supersample && !supersample_ && scaledBits_.empty() &&
                      !maskBits_.empty();
    width_ = width;
    height_ = height;
    supersample_ = supersample;
    scale_ = scale;
    // Clearing this stops a shape drawn in an earlier run from being smoothed again by this run's
    // End.
    pendingSmooth_ = 0;
    if (!keep) {
        scaledBits_.clear();
        scaledBits_.shrink_to_fit();
        maskBits_.clear();
        if (supersample)
            scaledBits_.assign(LdGreyStride(scaledWidth) * size_t(scaledHeight), kWhite);
        maskBits_.assign(LdGreyStride(width) * size_t(height), kWhite);
    }
    // Surface() depends on supersample_ and scale_, so it may only be called after they have been
    // stored above. Whitening here also clears kept bits, so every run starts white.
    drawing_ = true;
    const CLdGreyBits surface = Surface();
    LdPatBlt(surface, QnRect{0, 0, surface.width, surface.height}, LD_WHITENESS, kWhite);
}

void CLdMask::End()
{
    // A second End, or an End with no Begin, does nothing, so the down-sampling never runs twice.
    if (!drawing_)
        return;
    if (supersample_) {
        DownSample();
        // The smoothing has to wait until now: it works on maskBits_, and DownSample has just
        // overwritten those bytes.
        if (pendingSmooth_)
            Smooth(pendingSmooth_);
        pendingSmooth_ = 0;
    }
    drawing_ = false;
}

CLdGreyBits CLdMask::Surface()
{
    if (!supersample_)
        return MaskSurface();
    // width_ * scale_ cannot overflow here, because Begin rejects any scaled size larger than
    // int32_t.
    return CLdGreyBits{scaledBits_.data(), width_ * scale_, height_ * scale_, LdGreyStride(int64_t(width_) * scale_)};
}

void CLdMask::DownSample()
{
    LdDownSample(Surface(), MaskSurface(), scale_);
}

QSize CLdMask::MeasureText(const QString& text, uint32_t format) const
{
    return QFontMetrics(LdMakeFont(font_)).boundingRect(QRect(), LdTextFlags(format), text).size();
}

int32_t CLdMask::DrawText(const QString& text, const QnRect& r, uint32_t format)
{
    if (!drawing_)
        return 0;
    // k is 1 when not supersampling. For example, with scale 4 the rectangle {2,3,12,8} becomes a
    // QRect at (8,12) of size 40 x 20.
    const int32_t k = Scale();
    const QRect rect(r.left * k, r.top * k, (r.right - r.left) * k, (r.bottom - r.top) * k);
    const QFont font = LdMakeFont(font_);
    const int flags = LdTextFlags(format);
    // The drawing_ check above still applies, so a measurement made while not drawing returns 0.
    if (format & LD_DT_CALCRECT)
        return QFontMetrics(font).boundingRect(rect, flags, text).height();

    const CLdGreyBits surface = Surface();
    // Each call copies the whole surface out to an image and back again. The opaque white
    // background means glyph cells overwrite earlier drawing rather than blend with it.
    QImage image = TopDownCopy(surface);
    QRect bounds;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(QColor(kBlack, kBlack, kBlack));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QColor(kWhite, kWhite, kWhite));
        if (!(format & LD_DT_NOCLIP))
            painter.setClipRect(rect);
        painter.drawText(rect, flags, text, &bounds);
    }
    StoreTopDown(image, surface);
    return bounds.height();
}

bool CLdMask::PatBlt(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rop)
{
    if (!drawing_ || LdRopNeedsSource(rop))
        return false;
    const int64_t k = Scale();
    // x and w are promoted to int64 before scaling. For example, x = 5, w = -3 gives left 5, right
    // 2, which the swap turns into [2,5). The clamp only narrows values back to int32; LdPatBlt
    // clips the result to the surface.
    int64_t left = x * k, top = y * k, right = left + w * k, bottom = top + h * k;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    auto clamp = [](int64_t v) {
        return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    LdPatBlt(Surface(), QnRect{clamp(left), clamp(top), clamp(right), clamp(bottom)}, rop, kWhite);
    return true;
}

bool CLdMask::FillRgn(const QnRgn& rgn, uint8_t grey)
{
    if (!drawing_)
        return false;
    const CLdGreyBits surface = Surface();
    // The rectangles are used in surface coordinates without scaling, and LD_PATCOPY writes the
    // pattern byte whatever the destination holds, so each covered pixel becomes exactly grey.
    for (const QnRect& r : rgn.rects())
        LdPatBlt(surface, r, LD_PATCOPY, grey);
    return true;
}

bool CLdMask::DrawShapeCell(const QImage& strip, int32_t cell, int32_t smooth)
{
    const int32_t c = strip.width();
    // The strip must hold cell + 1 square cells of side c. For example, a strip 32 wide needs at
    // least 96 rows for cell 2, which lies in rows 64–95.
    if (!drawing_ || c < 1 || cell < 0 || (int64_t(cell) + 1) * c > strip.height())
        return false;
    const QImage grey = strip.convertToFormat(QImage::Format_Grayscale8);
    const int32_t m = SmoothRadius(smooth);
    const int32_t k = Scale();
    const CLdGreyBits surface = Surface();
    // The whole surface is whitened first, so only this one shape remains; earlier drawing is
    // lost.
    LdPatBlt(surface, QnRect{0, 0, width_ * k, height_ * k}, LD_WHITENESS, kWhite);
    // The inset m is in mask pixels and is scaled with everything else. For example, width 70 at
    // level 1 gives m = 10, so the shape fills columns 10 to 60.
    const QnRect dst{m * k, m * k, (width_ - m) * k, (height_ - m) * k};
    if (!dst.IsEmpty())
        LdStretchGrey(grey, QnRect{0, c * cell, c, c * (cell + 1)}, surface, dst);
    if (supersample_)
        pendingSmooth_ = smooth;
    else
        Smooth(smooth);
    return true;
}

int32_t CLdMask::SmoothRadius(int32_t level) const
{
    switch (level) {
    case 0:
        return 0;
    case 1:
        // The radius follows the mask width only. For width 70 this gives 10, 14 and 23, and any
        // level above 2 uses width / 3.
        return width_ / 7;
    case 2:
        return width_ / 5;
    default:
        return width_ / 3;
    }
}

void CLdMask::Smooth(int32_t level)
{
    if (level == 0 || maskBits_.empty())
        return;
    // The box uses half the radius. For example, level 1 on width 70 gives radius 10 and box r =
    // 5, which is an 11 x 11 average.
    LdBoxSmooth(MaskSurface(), SmoothRadius(level) / 2);
}
