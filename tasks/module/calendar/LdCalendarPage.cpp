/*
 * Builds and edits the calendar page's sketch: four shapes (picture frame, month grid, year title,
 * month title) placed by one of two templates. The picture frame draws from a whitened copy of the
 * editor's DIB, which is rewritten in place whenever the white level changes. Layout creates the
 * shapes, and Arrange moves the existing ones. SetMonth and SetYear keep the titles and the grid
 * in step. Store writes the styling as a signature, the level and the four shapes. Load reads the
 * file twice: first into throwaway shapes to check it, then into the page.
 */
#include "tasks/module/calendar/LdCalendarPage.h"

#include "framework/Archive.h"
#include "framework/Exception.h"
#include "framework/File.h"
#include "platform/Dib.h"
#include "tasks/sketch/CVShape_Cal.h"
#include "tasks/sketch/CVShape_Line.h"
#include "tasks/sketch/CVShape_Text.h"
#include "tasks/sketch/SketchArchive.h"
#include "tasks/sketch/SketchDib.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// Further out than any page a view can show; a stored rectangle beyond it
// is a damaged file, and keeps the scale's arithmetic in range.
constexpr int32_t kMaxCoordinate = 1 << 20;

// With level 3 and b 100, the result is (765 + 700) / 10 = 146. Level 0 keeps b, and level 10
// gives 255. The sum never exceeds 2550, so the result fits a byte.
uint8_t WhitenByte(uint8_t b, int32_t level) { return uint8_t((level * 255 + b * (10 - level)) / 10); }

[[noreturn]] void BadFormat(const fw::Archive& ar)
{
    // Every value a page cannot have is reported as this one archive error, carrying the file's
    // path.
    throw fw::ArchiveException(fw::ArchiveException::badIndex, ar.GetFile()->GetFilePath());
}

// The flat form of every shape starts with its rectangle: looked at before
// the shape reads it, so that a shape is never fitted into an absurd one.
void CheckNextRect(fw::Archive& ar)
{
    fw::File& file = *ar.GetFile();
    const uint64_t at = file.GetPosition();
    const QnRect r = SketchReadRect(ar);
    // The read position is put back so that the shape's own Load still reads the rectangle.
    file.Seek(at);
    const auto inRange = [](int32_t v) { return v >= -kMaxCoordinate && v <= kMaxCoordinate; };
    // A rectangle with left 5 and right 3, or with any coordinate past 1 << 20, is rejected.
    if (!inRange(r.left) || !inRange(r.top) || !inRange(r.right) || !inRange(r.bottom) || r.left > r.right ||
        r.top > r.bottom)
        BadFormat(ar);
}

}  // namespace

std::vector<uint8_t> LdWhitenDib(const uint8_t* dib, uint32_t size, int32_t level)
{
    // The output starts as a full copy. At level 0, for an empty or unreadable DIB, or for a bit
    // depth other than 1 to 8, 24 or 32, it is returned unchanged.
    std::vector<uint8_t> out(dib, dib + size);
    level = std::clamp(level, 0, 10);
    if (level == 0 || size == 0)
        return out;
    std::string error;
    const auto layout = platform::ReadDibLayout(std::span<const uint8_t>(dib, size), &error);
    if (!layout)
        return out;
    const uint16_t bits = layout->header.biBitCount;
    size_t from = 0, to = 0;
    if (bits <= 8) {
        // The pixels are indices: only the colour table is whitened.
        from = layout->headerSize;
        // Each colour table entry is 4 bytes, and every one of them is blended.
        to = from + 4 * layout->palette.size();
    } else if (bits == 24 || bits == 32) {
        // Every byte from the pixel offset to the end is blended, including a 32-bit picture's
        // fourth byte and any row padding.
        from = layout->bitsOffset;
        to = size;
    }
    // This keeps a header that claims more palette than the buffer holds from writing past its
    // end.
    to = std::min<size_t>(to, size);
    for (size_t i = from; i < to; ++i)
        out[i] = WhitenByte(out[i], level);
    return out;
}

// A null dib gives size 0 and an empty copy. The month index is clamped to 0..11, but the year is
// taken as given.
CLdCalendarPage::CLdCalendarPage(const void* dib, uint32_t size, Names names, int32_t monthIndex, int32_t year)
    : dib_(static_cast<const uint8_t*>(dib)),
      dibSize_(dib ? size : 0),
      names_(std::move(names)),
      month_(std::clamp(monthIndex, 0, 11)),
      year_(year),
      whiteCopy_(dib_, dib_ + dibSize_)
{
}

void CLdCalendarPage::Whiten()
{
    // The frame borrows the copy: it is rewritten in place, never moved.
    const std::vector<uint8_t> whitened = LdWhitenDib(dib_, dibSize_, whiteLevel_);
    // LdWhitenDib returns exactly dibSize_ bytes, so the copy keeps its size and its data pointer
    // stays the one the frame was given.
    std::copy(whitened.begin(), whitened.end(), whiteCopy_.begin());
}

void CLdCalendarPage::SetWhiteLevel(int32_t level)
{
    whiteLevel_ = std::clamp(level, 0, kMaxWhiteLevel);
    Whiten();
}

CVShape* CLdCalendarPage::Add(int mode, const QnRect& r)
{
    // The creation mode is shared sketch state, set only for this AddShape and then restored.
    const int previous = CVSketch::SetCreationMode(mode);
    CVShape* shape = sketch_.AddShape(QnPoint{r.left, r.top}, QnPoint{r.right, r.bottom});
    CVSketch::SetCreationMode(previous);
    return shape;
}

CLdCalendarPage::Places CLdCalendarPage::PlacesFor(int32_t W, int32_t H, int32_t layoutTemplate) const
{
    const auto shrink = [](QnRect r) { return QnRect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}; };
    QnRect gridRect;
    int32_t bandTop = 0, bandBottom = 0;
    // Template 1 puts the grid in H/8..H/2 and the picture band in H/2..H. Any other value puts
    // the picture band in H/8..H/2 and the grid in H/2..H. The month takes 0..H/8 over the left
    // half, and the year takes H/16..H/8 over the right quarter.
    if (layoutTemplate == 1) {
        gridRect = QnRect{0, H / 8, W, H / 2};
        bandTop = H / 2;
        bandBottom = H;
    } else {
        gridRect = QnRect{0, H / 2, W, H};
        bandTop = H / 8;
        bandBottom = H / 2;
    }
    QnRect pictureRect{0, bandTop, W, bandBottom};
    // A picture without a readable positive size fills the whole band.
    if (const auto size = SketchDibSize(dib_, dibSize_); size && size->width() > 0 && size->height() > 0) {
        const int64_t pw = size->width(), ph = size->height();
        // Scaling is in whole percents, with int64 products. For a 400-high band, W 600 and a 1200
        // x 300 picture: s = min(133, 50) = 50, giving 600 x 150 at left 0 and top bandTop + 125.
        const int64_t s = std::min(int64_t(bandBottom - bandTop) * 100 / ph, int64_t(W) * 100 / pw);
        const int32_t w = int32_t(s * pw / 100), h = int32_t(s * ph / 100);
        const int32_t left = (W - w) / 2, top = bandTop + (bandBottom - bandTop - h) / 2;
        pictureRect = QnRect{left, top, left + w, top + h};
    }
    return Places{pictureRect, shrink(gridRect), shrink(QnRect{W - W / 4, H / 16, W, H / 8}),
                  shrink(QnRect{0, 0, W / 2, H / 8})};
}

void CLdCalendarPage::Layout(int32_t W, int32_t H, int32_t layoutTemplate)
{
    // The level goes back to 0 with the new layout, and the picture with it.
    whiteLevel_ = 0;
    // This must come before the frame is created, so that it shows the picture unwhitened.
    Whiten();
    // Removing every shape also drops the four pointers' targets; they are all set again below.
    sketch_.RemoveAll();
    const Places places = PlacesFor(W, H, layoutTemplate);

    pictureShape_ = static_cast<CVShape_Line*>(Add(CVSketch::kModeRect, places.picture));
    // The frame holds a pointer into whiteCopy_, which is why the copy is never reallocated.
    pictureShape_->SetBitmapFill(whiteCopy_.data(), whiteCopy_.size());

    grid_ = static_cast<CVShape_Cal*>(Add(CVSketch::kModeCalendar, places.grid));
    grid_->SetDayNames(std::vector<std::string>(names_.days.begin(), names_.days.end()), 3, 1);
    grid_->SetMonth(month_, year_);
    grid_->SetHeaderFace("Arial");

    yearText_ = static_cast<CVShape_Text*>(Add(CVSketch::kModeText, places.year));
    yearText_->SetText(std::to_string(year_));
    yearText_->SetFont("Arial", 0, 0);

    monthText_ = static_cast<CVShape_Text*>(Add(CVSketch::kModeText, places.month));
    monthText_->SetText(names_.months[size_t(month_)]);
    monthText_->SetFont("Arial", 0, 0);
}

void CLdCalendarPage::Arrange(int32_t W, int32_t H, int32_t layoutTemplate)
{
    // The four shapes exist only after Layout has run, and Layout sets them together.
    if (!grid_)
        return;
    const Places places = PlacesFor(W, H, layoutTemplate);
    const std::pair<CVShape*, QnRect> moves[] = {
        {pictureShape_, places.picture}, {grid_, places.grid}, {yearText_, places.year}, {monthText_, places.month}};
    for (const auto& [shape, place] : moves)
        shape->MapPoints(shape->GetBoundRect(), place);
}

void CLdCalendarPage::SetMonth(int32_t monthIndex)
{
    month_ = std::clamp(monthIndex, 0, 11);
    // Before Layout the titles and grid are null, and only the stored month changes.
    if (monthText_)
        monthText_->SetText(names_.months[size_t(month_)]);
    if (grid_)
        grid_->SetMonth(month_, year_);
}

void CLdCalendarPage::SetYear(int32_t year)
{
    year_ = year;
    if (yearText_)
        yearText_->SetText(std::to_string(year_));
    if (grid_)
        grid_->SetMonth(month_, year_);
}

void CLdCalendarPage::SetGridStyle(int32_t style)
{
    if (grid_)
        grid_->gridStyle = style;
}

CVShape* CLdCalendarPage::ShapeOf(int32_t item) const
{
    switch (item) {
    case kTopYear: return yearText_;
    case kTopMonth: return monthText_;
    case kTopCalendar: return grid_;
    case kTopPicture: return pictureShape_;
    default: return nullptr;
    }
}

bool CLdCalendarPage::BringToTop(int32_t item)
{
    CVShape* shape = ShapeOf(item);
    if (!shape)
        return false;
    sketch_.BringToFront(shape);
    return true;
}

void CLdCalendarPage::Store(fw::Archive& ar) const
{
    // The four shapes are dereferenced unchecked, so Store requires Layout to have run.
    ar << std::string(kSignature) << uint32_t(whiteLevel_);
    yearText_->Store(ar);
    monthText_->Store(ar);
    grid_->Store(ar);
    pictureShape_->Store(ar);
}

uint32_t CLdCalendarPage::ReadShapes(fw::Archive& ar, CVShape_Text& year, CVShape_Text& month, CVShape_Cal& grid,
                                     CVShape_Line& picture)
{
    if (ar.ReadString() != kSignature)
        BadFormat(ar);
    uint32_t level = 0;
    ar >> level;
    // A level above 10 is rejected.
    if (level > uint32_t(kMaxWhiteLevel))
        BadFormat(ar);
    // The order must match Store's: year, month, grid, picture.
    for (CVShape* shape : {static_cast<CVShape*>(&year), static_cast<CVShape*>(&month), static_cast<CVShape*>(&grid),
                           static_cast<CVShape*>(&picture)}) {
        CheckNextRect(ar);
        shape->Load(ar);
    }
    return level;
}

void CLdCalendarPage::Check(fw::Archive& ar)
{
    // These shapes are discarded once read, so only the raised error is kept.
    CVShape_Text year, month;
    CVShape_Cal grid;
    CVShape_Line picture;
    ReadShapes(ar, year, month, grid, picture);
}

void CLdCalendarPage::Load(fw::Archive& ar)
{
    // A page that has not been laid out takes nothing from the file.
    if (!yearText_)
        return;
    // Read once into stand-ins over the present polygons, so that a damaged
    // file is found before the page changes; then again into the page.
    fw::File& file = *ar.GetFile();
    const uint64_t start = file.GetPosition();
    {
        CVShape_Text year, month;
        CVShape_Cal grid;
        CVShape_Line picture;
        // The throwaway shapes begin with the page's points, so they read from the same state the
        // page's shapes will.
        year.points = yearText_->points;
        month.points = monthText_->points;
        grid.points = grid_->points;
        picture.points = pictureShape_->points;
        ReadShapes(ar, year, month, grid, picture);
    }
    // The second pass rereads the same bytes, which the first pass has already found whole.
    file.Seek(start);
    const int mode = CVSketch::GetCreationMode();
    const int32_t level = int32_t(ReadShapes(ar, *yearText_, *monthText_, *grid_, *pictureShape_));
    // The copy is rewhitened only when the level read differs.
    if (level != whiteLevel_)
        SetWhiteLevel(level);
    // The month, year and picture stay the page's own.
    yearText_->SetText(std::to_string(year_));
    monthText_->SetText(names_.months[size_t(month_)]);
    grid_->SetMonth(month_, year_);
    CVSketch::SetCreationMode(mode);
}
