/*
 * Turns an optional picture sample into the status bar's zoom, position and colour texts, and
 * builds that sample from a view probe at a screen point. LdSampleView gives none outside the
 * shown client area or off the picture rectangle, and For then leaves all three texts empty.
 */
#include "editor/progress/StatusTexts.h"

#include "editor/progress/PictureViewProbe.h"

#include <cstdio>

namespace {

template <class... Args>
std::string Printed(const char* pattern, Args... args)
{
    // Even the widest of the patterns fits in 64 bytes, and snprintf truncates rather than
    // overrun.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

}  // namespace

LdStatusTexts LdStatusTexts::For(const std::optional<LdPictureSample>& sample)
{
    LdStatusTexts texts;
    if (!sample)
        return texts;
    texts.position = Printed("x=%4i, y=%4i", int(sample->at.x), int(sample->at.y));
    texts.colour = Printed("R=%3i, G=%3i, B=%3i", int(platform::GetRValue(sample->colour)),
                           int(platform::GetGValue(sample->colour)), int(platform::GetBValue(sample->colour)));
    // Rounded to the nearest percent, in 64 bits so that a large numerator
    // cannot wrap.
    const int64_t den = sample->scaleDen ? int64_t(sample->scaleDen) : 1;
    // Adding den/2 rounds to nearest: 2/3 gives (200 + 1) / 3 = 67, and 1/8 gives (100 + 4) / 8 =
    // 13. A zero denominator counts as 1.
    const int64_t percent = (int64_t(sample->scaleNum) * 100 + den / 2) / den;
    texts.zoom = Printed("%4lld%%", static_cast<long long>(percent));
    return texts;
}

std::optional<LdPictureSample> LdSampleView(const CLdPictureViewProbe& view, const QPoint& screenPoint)
{
    if (!view.Shown() || !view.HitTestClient(screenPoint))
        return std::nullopt;
    LdPictureSample sample;
    sample.at = view.ScreenToPicture(screenPoint);
    // A point can be on the client area yet beside the picture, for example to the right of a
    // narrow image.
    if (!view.GetPictureRect().Contains(sample.at))
        return std::nullopt;
    sample.colour = view.GetPixelColor(sample.at);
    const QnXForm x = view.GetViewXForm().GetXFactor();
    // Only the horizontal factor feeds the zoom text.
    sample.scaleNum = x.anum();
    sample.scaleDen = x.den();
    return sample;
}
