// Metafile fillers drawn into images: one small metafile a record kind,
// compared with the same picture drawn straight with a painter, and
// damaged metafiles that must draw without reading past their bytes or
// drawing outside their rectangle.
#include <gtest/gtest.h>

#include <functional>

#include <QImage>
#include <QPainter>

#include "base/QnLittleEndian.h"
#include "tasks/sketch/CVFiller_Meta.h"
#include "tasks/sketch/CVSketchDC.h"
#include "tasks/sketch/tests/MetafileImages.h"
#include "tasks/sketch/tests/MetafileWriters.h"

namespace {

using namespace sketchtest;

// Selects a red pen 2 wide (object 1) and a blue brush (object 2).
EmfWriter& PenAndBrush(EmfWriter& w)
{
    // Each record is given as a type number and the little-endian fields built by EmfParams. The
    // first two records create objects 1 and 2 and the last two select them, so any shape a case
    // appends is outlined in red and filled in blue.
    return w.rec(38, EmfParams().u(1).u(0).i(2).i(0).u(kRed).bytes)
        .rec(39, EmfParams().u(2).u(0).u(kBlue).u(0).bytes)
        .rec(37, EmfParams().u(1).bytes)
        .rec(37, EmfParams().u(2).bytes);
}

// This is the painter-side twin of PenAndBrush, which every reference that expects that pen and
// brush calls before it draws.
void RedBlue(QPainter& p)
{
    p.setPen(Pen(kRed, 2));
    p.setBrush(C(kBlue));
}

// The first listed row is the picture's top row. Image2x2 holds the same four colours at the same
// places with full alpha, so the picture cases fail if rows or channels come out swapped.
Bytes Dib2x2() { return MakeDib24({{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFF00}}); }

QImage Image2x2()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, 0xFFFF0000), image.setPixel(1, 0, 0xFF00FF00);
    image.setPixel(0, 1, 0xFF0000FF), image.setPixel(1, 1, 0xFFFFFF00);
    return image;
}

// Font object 3: sans-serif of the height given (negative: the em height,
// positive: the cell height).
EmfParams TextFont(int32_t height = -20)
{
    EmfParams p;
    // The fields are object index 3, the height, three zeros, weight 400 and two zero words, then
    // 32 UTF-16 units of face name. Here that is the 10 characters of "sans-serif" followed by 22
    // zeros.
    p.u(3).i(height).i(0).i(0).i(0).i(400).u(0).u(0);
    for (int i = 0; i < 32; ++i)
        p.u16(i < 10 ? uint16_t("sans-serif"[i]) : 0);
    return p;
}

// The text "Met" at (x, y), its characters right after the record's fields.
Bytes MetText(int32_t x, int32_t y)
{
    EmfParams t;
    // The fields are an empty bounds rectangle, mode 1, scales of 1, the reference point, a count
    // of 3, and 76 as the offset of the characters, which lie right after the fields. They end
    // with zero options, an empty rectangle and a zero spacing offset, so no per-character
    // advances are given.
    t.rect(0, 0, 0, 0).u(1).f32(1).f32(1).point(x, y).u(3).u(76).u(0).rect(0, 0, 0, 0).u(0);
    t.u16('M').u16('e').u16('t');
    return t.bytes;
}

QFont ReferenceFont()
{
    // The pixel size of 20 matches TextFont's em height of -20 one to one on the enhanced target.
    // It also matches the Windows text case's -40, which lands on a half-size target.
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(20);
    font.setWeight(QFont::Normal);
    return font;
}

// Each case holds a display name for failure messages, the finished metafile bytes, and a painter
// callback that draws the expected picture.
struct Case {
    const char* name;
    Bytes metafile;
    Reference reference;
};

std::vector<Case> EnhancedCases()
{
    std::vector<Case> cases;
    // Each case's builder runs after PenAndBrush, so its records can rely on the red pen and blue
    // brush being selected. The result includes whatever header and ending EmfWriter::bytes adds.
    auto with = [](auto build) {
        EmfWriter w;
        PenAndBrush(w);
        build(w);
        return w.bytes();
    };
    // The record stores right and bottom edges while QRectF takes a size: (10, 10, 50, 40) becomes
    // 40 by 30.
    cases.push_back({"rectangle", with([](EmfWriter& w) { w.rec(43, EmfParams().rect(10, 10, 50, 40).bytes); }),
                     [](QPainter& p) { RedBlue(p); p.drawRect(QRectF(10, 10, 40, 30)); }});
    cases.push_back({"ellipse", with([](EmfWriter& w) { w.rec(42, EmfParams().rect(8, 12, 56, 52).bytes); }),
                     [](QPainter& p) { RedBlue(p); p.drawEllipse(QRectF(8, 12, 48, 40)); }});
    // The final point is the corner ellipse's full width and height, 20 by 20. The painter takes
    // radii, so the reference uses 10 and 10.
    cases.push_back({"round rectangle", with([](EmfWriter& w) { w.rec(44, EmfParams().rect(8, 8, 56, 56).point(20, 20).bytes); }),
                     [](QPainter& p) { RedBlue(p); p.drawRoundedRect(QRectF(8, 8, 48, 48), 10, 10); }});
    cases.push_back({"polygon16", with([](EmfWriter& w) {
                         EmfParams q;
                         // The count of 3 is followed by the points as 16-bit x, y pairs rather
                         // than 32-bit points.
                         q.rect(0, 0, 0, 0).u(3);
                         for (int v : {32, 4, 60, 60, 4, 60})
                             q.u16(uint16_t(v));
                         w.rec(86, q.bytes);
                     }),
                     [](QPainter& p) { RedBlue(p); p.drawPolygon(QPolygonF({{32, 4}, {60, 60}, {4, 60}})); }});
    cases.push_back({"polyline", with([](EmfWriter& w) {
                         w.rec(4, EmfParams().rect(0, 0, 0, 0).u(3).point(4, 4).point(60, 30).point(4, 60).bytes);
                     }),
                     [](QPainter& p) { p.setPen(Pen(kRed, 2)); p.drawPolyline(QPolygonF({{4, 4}, {60, 30}, {4, 60}})); }});
    // Pens of the user's own dashes (a geometric pen's in logical units)
    // and of every other pixel, over a polyline.
    const auto styledPen = [](uint32_t style, uint32_t width, std::vector<uint32_t> entries) {
        // The pen record sets object 1, then the style and width, the red colour, and the count of
        // dash entries followed by the entries. It is then selected in place of the pen from
        // PenAndBrush, while the blue brush stays selected but fills nothing on a polyline.
        return [=](EmfWriter& w) {
            EmfParams pen;
            pen.u(1).u(0).u(0).u(0).u(0).u(style).u(width).u(0).u(kRed).u(0).u(uint32_t(entries.size()));
            for (uint32_t entry : entries)
                pen.u(entry);
            w.rec(95, pen.bytes).rec(37, EmfParams().u(1).bytes);
            w.rec(4, EmfParams().rect(0, 0, 0, 0).u(3).point(4, 8).point(60, 30).point(4, 56).bytes);
        };
    };
    // Qt dash patterns are in pen widths, so the metafile's logical-unit entries are divided by
    // the width. For example, {12, 4, 4, 4} at width 4 becomes {3, 1, 1, 1}.
    const auto dashedPolyline = [](double width, Qt::PenCapStyle cap, QList<qreal> pattern) {
        return [=](QPainter& p) {
            QPen pen = Pen(kRed, width);
            pen.setCapStyle(cap);
            pen.setDashPattern(pattern);
            p.setPen(pen);
            p.drawPolyline(QPolygonF({{4, 8}, {60, 30}, {4, 56}}));
        };
    };
    cases.push_back({"user-styled geometric pen", with(styledPen(0x10207, 4, {12, 4, 4, 4})),
                     dashedPolyline(4, Qt::FlatCap, {3, 1, 1, 1})});
    // An odd number of entries is repeated once so that dashes and gaps alternate. At width 4,
    // {16, 8, 4} becomes {4, 2, 1, 4, 2, 1}.
    cases.push_back({"user-styled pen of an odd count", with(styledPen(0x10207, 4, {16, 8, 4})),
                     dashedPolyline(4, Qt::FlatCap, {4, 2, 1, 4, 2, 1})});
    // With a width of 1 and no entries, the expected picture is one-pixel dots and gaps with round
    // caps.
    cases.push_back({"alternate pen", with(styledPen(8, 1, {})), dashedPolyline(1, Qt::RoundCap, {1, 1})});
    cases.push_back({"poly-polygon with a hole", with([](EmfWriter& w) {
                         EmfParams q;
                         // There are 2 polygons with 8 points in all, 4 in each, followed by
                         // 16-bit x, y pairs. The outer square spans 4 to 60 and the inner one 20
                         // to 44.
                         q.rect(0, 0, 0, 0).u(2).u(8).u(4).u(4);
                         for (int v : {4, 4, 60, 4, 60, 60, 4, 60, 20, 20, 44, 20, 44, 44, 20, 44})
                             q.u16(uint16_t(v));
                         w.rec(91, q.bytes);
                     }),
                     [](QPainter& p) {
                         RedBlue(p);
                         QPainterPath path;
                         // A QPainterPath fills odd-even by default, so the inner square stays
                         // unfilled, which is the hole the metafile's second polygon makes.
                         path.addRect(QRectF(4, 4, 56, 56));
                         path.addRect(QRectF(20, 20, 24, 24));
                         p.drawPath(path);
                     }});
    // The start point (60, 32) lies due east of the centre (32, 32) and the end point (32, 2) due
    // north. The reference therefore sweeps from 0 degrees through 90 counter-clockwise, in Qt's
    // sixteenths of a degree.
    cases.push_back({"pie", with([](EmfWriter& w) { w.rec(47, EmfParams().rect(8, 8, 56, 56).point(60, 32).point(32, 2).bytes); }),
                     [](QPainter& p) { RedBlue(p); p.drawPie(QRectF(8, 8, 48, 48), 0, 90 * 16); }});
    // Going from the top point (32, 2) to the bottom point (32, 62) counter-clockwise covers the
    // left half. That is a start of 90 degrees and a span of 180.
    cases.push_back({"chord", with([](EmfWriter& w) { w.rec(46, EmfParams().rect(8, 8, 56, 56).point(32, 2).point(32, 62).bytes); }),
                     [](QPainter& p) { RedBlue(p); p.drawChord(QRectF(8, 8, 48, 48), 90 * 16, 180 * 16); }});
    // Going from the west point (8, 32) to the east point (60, 32) counter-clockwise passes
    // through the bottom. That is a start of 180 degrees and a span of 180.
    cases.push_back({"arc", with([](EmfWriter& w) { w.rec(45, EmfParams().rect(8, 8, 56, 56).point(8, 32).point(60, 32).bytes); }),
                     [](QPainter& p) { p.setPen(Pen(kRed, 2)); p.drawArc(QRectF(8, 8, 48, 48), 180 * 16, 180 * 16); }});
    cases.push_back({"move and line", with([](EmfWriter& w) {
                         // The line starts from the current position that the preceding record
                         // set, so the reference is a single segment from (4, 60) to (60, 4).
                         w.rec(27, EmfParams().point(4, 60).bytes).rec(54, EmfParams().point(60, 4).bytes);
                     }),
                     [](QPainter& p) { p.setPen(Pen(kRed, 2)); p.drawLine(QPointF(4, 60), QPointF(60, 4)); }});
    cases.push_back({"hatched brush and stock pen", with([](EmfWriter& w) {
                         // Brush 3 is green with hatch style 4. After it is selected, the second
                         // select takes an index with the top bit set and the next record takes 1.
                         // The reference expects that combination to give no outline and to leave
                         // the spaces between the cross-hatch lines white.
                         w.rec(39, EmfParams().u(3).u(2).u(kGreen).u(4).bytes)
                             .rec(37, EmfParams().u(3).bytes)
                             .rec(37, EmfParams().u(0x80000008).bytes)
                             .rec(18, EmfParams().u(1).bytes)
                             .rec(43, EmfParams().rect(8, 8, 56, 56).bytes);
                     }),
                     [](QPainter& p) { p.setPen(Qt::NoPen); p.setBrush(QBrush(C(kGreen), Qt::CrossPattern)); p.drawRect(QRectF(8, 8, 48, 48)); }});
    cases.push_back({"text", with([](EmfWriter& w) {
                         w.rec(82, TextFont().bytes).rec(37, EmfParams().u(3).bytes).rec(24, EmfParams().u(kGreen).bytes)
                             .rec(18, EmfParams().u(1).bytes).rec(84, MetText(6, 10));
                     }),
                     [](QPainter& p) {
                         p.setFont(ReferenceFont());
                         p.setPen(C(kGreen));
                         // The reference puts the baseline one ascent below (6, 10), so the
                         // metafile's reference point is expected to mark the top of the text.
                         p.drawText(QPointF(6, 10 + QFontMetricsF(ReferenceFont()).ascent()), QStringLiteral("Met"));
                     }});
    cases.push_back({"upright text on axes running upwards", with([](EmfWriter& w) {
                         // The window starts at (0, 64) with extent (64, -64) over a viewport of
                         // 64. A logical y of 54 therefore lands on device y 64 - 54 = 10, the
                         // same place as in the plain text case, and the glyphs must still stand
                         // upright.
                         w.rec(17, EmfParams().u(8).bytes).rec(10, EmfParams().point(0, 64).bytes)
                             .rec(9, EmfParams().point(64, -64).bytes).rec(11, EmfParams().point(64, 64).bytes)
                             .rec(82, TextFont().bytes).rec(37, EmfParams().u(3).bytes).rec(24, EmfParams().u(kGreen).bytes)
                             .rec(18, EmfParams().u(1).bytes).rec(84, MetText(6, 54));
                     }),
                     [](QPainter& p) {
                         p.setFont(ReferenceFont());
                         p.setPen(C(kGreen));
                         p.drawText(QPointF(6, 10 + QFontMetricsF(ReferenceFont()).ascent()), QStringLiteral("Met"));
                     }});
    cases.push_back({"stretched picture", with([](EmfWriter& w) {
                         const Bytes dib = Dib2x2();
                         EmfParams q;
                         // The destination is (16, 16), with a source of 2 by 2 from (0, 0). The
                         // offsets say the 40-byte picture header starts at 80 and its pixels at
                         // 120 = 80 + 40, with dib.size() - 40 bytes of pixels. The raw bytes
                         // follow the fixed fields, which the 80 assumes.
                         q.rect(0, 0, 0, 0).i(16).i(16).i(0).i(0).i(2).i(2).u(80).u(40).u(120).u(uint32_t(dib.size() - 40));
                         // The last two fields stretch the picture to 32 by 32, the size of the
                         // reference's target rectangle.
                         q.u(0).u(0x00CC0020).i(32).i(32).raw(dib);
                         w.rec(81, q.bytes);
                     }),
                     [](QPainter& p) { p.drawImage(QRectF(16, 16, 32, 32), Image2x2()); }});
    cases.push_back({"clip rectangle", with([](EmfWriter& w) {
                         // The clip keeps x from 0 to 32, so only the left part of the rectangle
                         // from 8 to 56 may show.
                         w.rec(30, EmfParams().rect(0, 0, 32, 64).bytes).rec(43, EmfParams().rect(8, 8, 56, 56).bytes);
                     }),
                     [](QPainter& p) { p.setClipRect(0, 0, 32, 64); RedBlue(p); p.drawRect(QRectF(8, 8, 48, 48)); }});
    cases.push_back({"window and viewport", with([](EmfWriter& w) {
                         // The window extent is 200 and the viewport extent 64, which gives a
                         // scale of 64 / 200 = 0.32. The window origin of -50 then moves the
                         // logical rectangle 50 units right and down before scaling.
                         w.rec(17, EmfParams().u(8).bytes).rec(9, EmfParams().point(200, 200).bytes)
                             .rec(11, EmfParams().point(64, 64).bytes).rec(10, EmfParams().point(-50, -50).bytes)
                             .rec(43, EmfParams().rect(0, 0, 100, 100).bytes);
                     }),
                     [](QPainter& p) { p.scale(0.32, 0.32); p.translate(50, 50); RedBlue(p); p.drawRect(QRectF(0, 0, 100, 100)); }});
    cases.push_back({"world transform", with([](EmfWriter& w) {
                         // The six floats go in the order m11, m12, m21, m22, dx, dy, the same
                         // order QTransform's constructor takes them.
                         w.rec(36, EmfParams().f32(0.5f).f32(0).f32(0).f32(1).f32(10).f32(5).u(4).bytes)
                             .rec(43, EmfParams().rect(0, 0, 80, 40).bytes);
                     }),
                     [](QPainter& p) { p.setTransform(QTransform(0.5, 0, 0, 1, 10, 5)); RedBlue(p); p.drawRect(QRectF(0, 0, 80, 40)); }});
    cases.push_back({"saved state", with([](EmfWriter& w) {
                         // The green brush is selected between the save and the restore by -1. The
                         // rectangle after the restore must still be filled blue, so it is drawn
                         // with the selection from before the save.
                         w.rec(33).rec(39, EmfParams().u(3).u(0).u(kGreen).u(0).bytes).rec(37, EmfParams().u(3).bytes)
                             .rec(34, EmfParams().i(-1).bytes).rec(40, EmfParams().u(2).bytes)
                             .rec(43, EmfParams().rect(8, 8, 56, 56).bytes);
                     }),
                     [](QPainter& p) { RedBlue(p); p.drawRect(QRectF(8, 8, 48, 48)); }});
    cases.push_back({"path", with([](EmfWriter& w) {
                         // Only the figure recorded between the opening and closing path records
                         // is drawn, by the last record. The reference expects it to be the closed
                         // triangle, both outlined and filled.
                         w.rec(59).rec(27, EmfParams().point(8, 8).bytes).rec(54, EmfParams().point(56, 8).bytes)
                             .rec(54, EmfParams().point(32, 56).bytes).rec(61).rec(60)
                             .rec(63, EmfParams().rect(0, 0, 0, 0).bytes);
                     }),
                     [](QPainter& p) { RedBlue(p); p.drawPolygon(QPolygonF({{8, 8}, {56, 8}, {32, 56}})); }});
    return cases;
}

// Windows metafiles over a 128 by 128 window: half size on the target.
std::vector<Case> WindowsCases()
{
    using W = WmfWriter;
    std::vector<Case> cases;
    // Words are 16-bit values, and multi-word coordinates are listed y before x and bottom-right
    // before top-left. The window is 128 units square, and the pen of width 4 and the blue brush
    // take object slots 0 and 1 in the order they are created.
    auto with = [](auto build) {
        WmfWriter w;
        w.rec(0x20B, W::Words({0, 0}).bytes).rec(0x20C, W::Words({128, 128}).bytes);
        w.rec(0x2FA, ByteWriter().u16(0).u16(4).u16(0).u32(kRed).bytes)
            .rec(0x2FC, ByteWriter().u16(0).u32(kBlue).u16(0).bytes)
            .rec(0x12D, W::Words({0}).bytes)
            .rec(0x12D, W::Words({1}).bytes);
        build(w);
        return w.bytes();
    };
    auto half = [](Reference draw) {
        // The 0.5 scale matches the 128-unit window on the half-size target. The pen of 4 units
        // therefore draws 2 pixels wide, like the enhanced cases' pen.
        return [draw](QPainter& p) { p.scale(0.5, 0.5); RedBlue(p); p.setPen(Pen(kRed, 4)); draw(p); };
    };
    // Reading the words as bottom, right, top, left gives (20, 20)-(100, 80), which is 80 by 60.
    cases.push_back({"rectangle", with([](W& w) { w.rec(0x41B, W::Words({80, 100, 20, 20}).bytes); }),
                     half([](QPainter& p) { p.drawRect(QRectF(20, 20, 80, 60)); })});
    // The words give bottom 110, right 120, top 10 and left 8, so the reference rectangle is 112
    // by 100 from (8, 10).
    cases.push_back({"ellipse", with([](W& w) { w.rec(0x418, W::Words({110, 120, 10, 8}).bytes); }),
                     half([](QPainter& p) { p.drawEllipse(QRectF(8, 10, 112, 100)); })});
    // The first two words are the 40 by 40 corner, halved to radii of 20. The rest give (16,
    // 16)-(112, 112).
    cases.push_back({"round rectangle", with([](W& w) { w.rec(0x61C, W::Words({40, 40, 112, 112, 16, 16}).bytes); }),
                     half([](QPainter& p) { p.drawRoundedRect(QRectF(16, 16, 96, 96), 20, 20); })});
    // After the count of 3, points are x, y pairs in reading order, with no reversal.
    cases.push_back({"polygon", with([](W& w) { w.rec(0x324, W::Words({3, 64, 8, 120, 120, 8, 120}).bytes); }),
                     half([](QPainter& p) { p.drawPolygon(QPolygonF({{64, 8}, {120, 120}, {8, 120}})); })});
    cases.push_back({"polyline", with([](W& w) { w.rec(0x325, W::Words({3, 8, 8, 120, 64, 8, 120}).bytes); }),
                     half([](QPainter& p) { p.setBrush(Qt::NoBrush); p.drawPolyline(QPolygonF({{8, 8}, {120, 64}, {8, 120}})); })});
    cases.push_back({"poly-polygon", with([](W& w) {
                         // There are 2 polygons of 4 points each, then 8 points as x, y pairs: an
                         // outer square from 8 to 120 and an inner one from 40 to 88.
                         w.rec(0x538, W::Words({2, 4, 4, 8, 8, 120, 8, 120, 120, 8, 120, 40, 40, 88, 40, 88, 88, 40, 88}).bytes);
                     }),
                     half([](QPainter& p) {
                         QPainterPath path;
                         path.addRect(QRectF(8, 8, 112, 112));
                         path.addRect(QRectF(40, 40, 48, 48));
                         p.drawPath(path);
                     })});
    // Reversed, the words give an end of (0, 64), which is west, and a start of (64, 128), which
    // is south. Going counter-clockwise from 270 degrees for 270 degrees ends at 180.
    cases.push_back({"pie", with([](W& w) { w.rec(0x81A, W::Words({64, 0, 128, 64, 112, 112, 16, 16}).bytes); }),
                     half([](QPainter& p) { p.drawPie(QRectF(16, 16, 96, 96), 270 * 16, 270 * 16); })});
    // Reversed, the start is (64, 0), north, and the end is (128, 64), east. Going
    // counter-clockwise from 90 degrees for 270 degrees ends at east.
    cases.push_back({"arc", with([](W& w) { w.rec(0x817, W::Words({64, 128, 0, 64, 112, 112, 16, 16}).bytes); }),
                     half([](QPainter& p) { p.setBrush(Qt::NoBrush); p.drawArc(QRectF(16, 16, 96, 96), 90 * 16, 270 * 16); })});
    // Each pair is y, x: the move goes to (8, 120) and the line to (120, 8).
    cases.push_back({"move and line", with([](W& w) { w.rec(0x214, W::Words({120, 8}).bytes).rec(0x213, W::Words({8, 120}).bytes); }),
                     half([](QPainter& p) { p.drawLine(QPointF(8, 120), QPointF(120, 8)); })});
    cases.push_back({"text", with([](W& w) {
                         // A height of -40 in the 128-unit window becomes 20 pixels on the
                         // half-size target, the pixel size of ReferenceFont. The face name is
                         // padded with 22 zero bytes.
                         ByteWriter font = W::Words({-40, 0, 0, 0, 400});
                         font.u32(0).u32(0).raw("sans-serif").raw(Bytes(22, 0));
                         // After the count of 3, the text "Met" gets a zero byte to reach an even
                         // length, then y 20 and x 12. Those halve to the device point (6, 10).
                         w.rec(0x2FB, font.bytes).rec(0x12D, W::Words({2}).bytes).rec(0x209, ByteWriter().u32(kGreen).bytes)
                             .rec(0x102, W::Words({1}).bytes)
                             .rec(0x521, W::Words({3}).raw("Met").u8(0).raw(W::Words({20, 12}).bytes).bytes);
                     }),
                     // Glyphs are made at their size on the target.
                     [](QPainter& p) {
                         p.setFont(ReferenceFont());
                         p.setPen(C(kGreen));
                         p.drawText(QPointF(6, 10 + QFontMetricsF(ReferenceFont()).ascent()), QStringLiteral("Met"));
                     }});
    cases.push_back({"stretched picture", with([](W& w) {
                         // Reversed, the words give a source of 2 by 2 at (0, 0) and a destination
                         // of 64 by 64 at (32, 32). That halves to 32 by 32 at (16, 16), the same
                         // place as the enhanced case.
                         w.rec(0xF43, ByteWriter().u32(0x00CC0020).u16(0).raw(W::Words({2, 2, 0, 0, 64, 64, 32, 32}).bytes)
                                          .raw(Dib2x2()).bytes);
                     }),
                     [](QPainter& p) { p.drawImage(QRectF(16, 16, 32, 32), Image2x2()); }});
    // The clip words give (0, 0)-(64, 128), the left half of the window, while the square reaches
    // 112 on the right.
    cases.push_back({"clip rectangle", with([](W& w) { w.rec(0x416, W::Words({128, 64, 0, 0}).bytes).rec(0x41B, W::Words({112, 112, 16, 16}).bytes); }),
                     half([](QPainter& p) { p.setClipRect(0, 0, 64, 128); p.drawRect(QRectF(16, 16, 96, 96)); })});
    cases.push_back({"saved state and freed slots", with([](W& w) {
                         // Slot 0 (the red pen) is freed; the next object, a
                         // green brush, takes it. The restore brings the blue
                         // brush back.
                         w.rec(0x1E).rec(0x1F0, W::Words({0}).bytes)
                             .rec(0x2FC, ByteWriter().u16(0).u32(kGreen).u16(0).bytes)
                             .rec(0x12D, W::Words({0}).bytes)
                             .rec(0x41B, W::Words({60, 60, 4, 4}).bytes)
                             .rec(0x127, W::Words({-1}).bytes)
                             .rec(0x41B, W::Words({124, 124, 68, 68}).bytes);
                     }),
                     half([](QPainter& p) {
                         // The default pen from half is kept, because the restore sets the red pen
                         // back for the second square as well.
                         p.setBrush(C(kGreen));
                         p.drawRect(QRectF(4, 4, 56, 56));
                         p.setBrush(C(kBlue));
                         p.drawRect(QRectF(68, 68, 56, 56));
                     })});
    return cases;
}

// The player builds shapes as paths where the reference calls the painter's
// own shape functions; the two may round antialiased edge pixels apart.
// A hundredth of the picture (a one-pixel seam around a mid-sized shape)
// may differ by more than a quarter of a channel; anything drawn at a
// wrong place, size or colour differs far more.
constexpr int kTolerance = kSize * kSize / 100;

// The assertion on the reference stops a reference that draws almost nothing from passing
// trivially. Only then are the pixels that differ counted against kTolerance.
void Check(const Case& c, const CVFiller_Meta& filler)
{
    const QImage played = Played(filler);
    const QImage reference = Drawn(c.reference);
    ASSERT_GT(NotWhite(reference), 40) << c.name;
    EXPECT_LE(Differing(played, reference), kTolerance) << c.name;
}

TEST(MetafileDraw, EnhancedRecordsDrawAsThePainterDoes)
{
    for (const Case& c : EnhancedCases()) {
        CVFiller_Meta filler;
        // Enhanced files are checked on load, and a rejected case stops the loop. Windows files
        // are loaded with SetBits, whose result is not checked.
        ASSERT_TRUE(filler.SetEnhanced(c.metafile)) << c.name;
        Check(c, filler);
    }
}

TEST(MetafileDraw, WindowsRecordsDrawAsThePainterDoes)
{
    for (const Case& c : WindowsCases()) {
        CVFiller_Meta filler;
        filler.SetBits(c.metafile);
        Check(c, filler);
    }
}

// Font heights come from the file as they are: a cell height is scaled to
// an em height, and one too tall to draw must not be scaled in a type it
// overflows (42 949 696 hundredfold wraps in 32 bits to a 20-pixel font).
TEST(MetafileDraw, TextIsDrawnOnlyInFontsOfADrawableHeight)
{
    // Positive heights are cell heights and negative ones em heights. Each value that is too large
    // or has overflowed must leave the image fully white rather than draw a wrongly sized font.
    const struct {
        int32_t height;
        bool drawn;
    } cases[] = {{-20, true}, {23, true}, {42949696, false}, {INT32_MAX, false}, {-42949696, false}, {INT32_MIN, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        CVFiller_Meta filler;
        ASSERT_TRUE(filler.SetEnhanced(EmfWriter()
                                           .rec(82, TextFont(c.height).bytes)
                                           .rec(37, EmfParams().u(3).bytes)
                                           .rec(18, EmfParams().u(1).bytes)
                                           .rec(84, MetText(6, 10))
                                           .bytes()));
        // The only test is whether any pixel is not white; neither size nor placement is compared.
        EXPECT_EQ(NotWhite(Played(filler)) > 0, c.drawn);
    }
}

TEST(MetafileDraw, FrameMapsOntoTheShapesRectangle)
{
    // A frame of 32 by 16 pixels from (16, 16) onto a rectangle of 40 by 20
    // sketch units drawn at 200 %.
    EmfWriter w(16, 16, 48, 32);
    PenAndBrush(w);
    // The rectangle covers logical (16, 16)-(32, 32) inside a frame from (16, 16) to (48, 32).
    w.rec(43, EmfParams().rect(16, 16, 32, 32).bytes);
    CVFiller_Meta filler;
    ASSERT_TRUE(filler.SetEnhanced(w.bytes()));
    QImage image = Blank(128, 64);
    {
        QPainter painter(&image);
        CVScale scale;
        // At 200 %, the shape rectangle (4, 4)-(44, 24) becomes device (8, 8)-(88, 48). The
        // 32-unit frame width becomes 80 pixels, a scale of 2.5 both ways.
        scale.Init(200);
        CVSketchDC dc(painter, scale, false);
        filler.Fill(&dc, {4, 4, 44, 24}, nullptr);
    }
    // (16, 16)-(32, 32) lands on device (8, 8)-(48, 48), cut at the bottom
    // of the rectangle (y 48).
    EXPECT_EQ(image.pixel(28, 28), 0xFF0000FFu);
    // The pixel at x 52 lies outside the square's device right edge at 48. The pixel at (28, 52)
    // lies below the shape rectangle's bottom at y 48.
    EXPECT_EQ(image.pixel(52, 28), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(28, 52), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(4, 4), 0xFFFFFFFFu);
}

TEST(MetafileDraw, WindowsFrameIsTheWindowSetBeforeDrawing)
{
    // A blue square over logical (0, 0)-(64, 64); where it lands on the
    // 64-pixel target, as its centre pixel.
    struct Case {
        const char* name;
        std::vector<int> origin, extent;  // y, x as the records list them
        QPoint centre;
    };
    // On a 64-pixel target, the window of 128 puts the square at 0 to 32, centre 16. The moved
    // window shifts it by 64 / 2 = 32 to 32 to 64, centre 48. The y extent of -128 from 128 maps y
    // 0 to 64 and y 64 to 32.
    const Case cases[] = {
        {"window of 128 from the origin", {0, 0}, {128, 128}, {16, 16}},
        {"window moved", {-64, -64}, {128, 128}, {48, 48}},
        {"y upwards from 128", {128, 0}, {-128, 128}, {16, 48}},
        {"no window: one unit a pixel", {}, {}, {32, 32}},
    };
    for (const Case& c : cases) {
        WmfWriter w;
        // With no window records, the case checks that one logical unit maps to one pixel, so the
        // square fills the whole 64-pixel target.
        if (!c.extent.empty())
            w.rec(0x20B, WmfWriter::Words({c.origin[0], c.origin[1]}).bytes)
                .rec(0x20C, WmfWriter::Words({c.extent[0], c.extent[1]}).bytes);
        w.rec(0x2FC, ByteWriter().u16(0).u32(kBlue).u16(0).bytes).rec(0x12D, WmfWriter::Words({0}).bytes)
            .rec(0x41B, WmfWriter::Words({64, 64, 0, 0}).bytes);
        // A window set after drawing has begun moves no frame.
        w.rec(0x20B, WmfWriter::Words({500, 500}).bytes);
        CVFiller_Meta filler;
        filler.SetBits(w.bytes());
        const QImage image = Played(filler);
        // The 24 by 24 box around the centre must be fully covered, so the square must land in the
        // right place at the right size.
        const QRect blue(c.centre - QPoint(12, 12), QSize(24, 24));
        EXPECT_EQ(image.pixel(c.centre), 0xFF0000FFu) << c.name;
        EXPECT_EQ(NotWhite(image.copy(blue)), 24 * 24) << c.name;
    }
}

TEST(MetafileDraw, MaskedFillingKeepsTheOutputWhereTheMaskIsWhite)
{
    EmfWriter w;
    PenAndBrush(w);
    w.rec(43, EmfParams().rect(0, 0, 64, 64).bytes);
    CVFiller_Meta filler;
    ASSERT_TRUE(filler.SetEnhanced(w.bytes()));
    QImage mask(kSize, kSize, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // The left half of the mask is black and the right half white.
    QPainter(&mask).fillRect(0, 0, 32, 64, Qt::black);
    QImage image = Blank();
    image.fill(Qt::green);
    {
        QPainter painter(&image);
        CVScale scale;
        scale.Init(100);
        CVSketchDC dc(painter, scale, false);
        filler.FillMasked(&dc, {0, 0, kSize, kSize}, mask);
    }
    // The expectations show the filling drawn where the mask is black and the green already in the
    // image kept where it is white.
    EXPECT_EQ(image.pixel(16, 32), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(48, 32), 0xFF00FF00u);
}

// Every byte of a picture and a margin around it: what playback may touch.
void ExpectDrawnOnlyInside(const CVFiller_Meta& filler, const std::string& what)
{
    // The shape's rectangle is (16, 16)-(48, 48) in the middle of the target, leaving a margin on
    // every side that must stay white.
    const QImage image = Played(filler, {16, 16, 48, 48}, kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if ((x < 16 || x >= 48 || y < 16 || y >= 48) && image.pixel(x, y) != 0xFFFFFFFFu) {
                // The scan stops at the first stray pixel, so a bad file gives one failure message
                // rather than thousands.
                ADD_FAILURE() << what << " drew outside at " << x << "," << y;
                return;
            }
}

TEST(MetafileDraw, DamagedMetafilesDrawWhatTheyCanInsideTheirRectangle)
{
    std::vector<std::pair<std::string, Bytes>> files;
    // Sound files of both kinds are cut apart below, just as the crafted damaged ones are.
    for (const Case& c : EnhancedCases())
        files.emplace_back(std::string("emf ") + c.name, c.metafile);
    for (const Case& c : WindowsCases())
        files.emplace_back(std::string("wmf ") + c.name, c.metafile);

    // Absurd counts, sizes and indexes in otherwise sound files.
    const uint32_t huge = 0xFFFFFFF0u;
    files.emplace_back("emf absurd counts", [&] {
        EmfWriter w;
        PenAndBrush(w);
        // The records carry counts and offsets near the top of 32 bits, whose products with any
        // element size wrap in 32-bit arithmetic. The third record's two counts of 2 claim more
        // points than the single point that follows.
        w.rec(86, EmfParams().rect(0, 0, 0, 0).u(huge).u16(1).u16(1).bytes)
            .rec(91, EmfParams().rect(0, 0, 0, 0).u(huge).u(huge).u(1).bytes)
            .rec(91, EmfParams().rect(0, 0, 0, 0).u(2).u(2).u(1).u(1).u16(1).u16(1).bytes)
            .rec(84, EmfParams().rect(0, 0, 0, 0).u(1).f32(1).f32(1).point(0, 0).u(huge).u(76).u(6).rect(0, 0, 9, 9).u(huge).bytes)
            .rec(81, EmfParams().rect(0, 0, 0, 0).i(0).i(0).i(0).i(0).i(2).i(2).u(huge).u(huge).u(80).u(huge).u(0).u(0x00CC0020).i(5).i(5).bytes)
            .rec(75, EmfParams().u(huge).u(1).u(32).u(1).u(huge).u(0).rect(0, 0, 1, 1).bytes);
        return w.bytes();
    }());
    files.emplace_back("emf huge sizes and indexes", [&] {
        EmfWriter w;
        // The indexes point at objects never created, the mapping values lie at the limits of
        // int32, and the float scales are near float's maximum. The two restores go far beyond any
        // saved state.
        w.rec(37, EmfParams().u(9999).bytes).rec(40, EmfParams().u(huge).bytes).rec(38, EmfParams().u(huge).u(0).i(-1).i(0).u(0).bytes)
            .rec(82, EmfParams().u(3).i(INT32_MIN).bytes).rec(37, EmfParams().u(3).bytes)
            .rec(9, EmfParams().point(0, 0).bytes).rec(11, EmfParams().point(INT32_MAX, INT32_MIN).bytes).rec(17, EmfParams().u(7).bytes)
            .rec(36, EmfParams().f32(1e38f).f32(0).f32(0).f32(1e38f).f32(0).f32(0).u(2).bytes)
            .rec(42, EmfParams().rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX).bytes)
            .rec(41, EmfParams().point(32, 32).u(huge).f32(0).f32(1e30f).bytes)
            .rec(34, EmfParams().i(INT32_MIN).bytes).rec(34, EmfParams().i(1000).bytes)
            .rec(43, EmfParams().rect(0, 0, 64, 64).bytes);
        // A picture header that claims 60000 by 60000 pixels.
        Bytes dib = Dib2x2();
        // Offsets 4 and 8 of the picture header hold its width and height. The pixels stay only 2
        // by 2.
        for (int i : {4, 8})
            QnPutLE32(dib.data() + i, 60000);
        EmfParams q;
        q.rect(0, 0, 0, 0).i(0).i(0).i(0).i(0).i(2).i(2).u(80).u(40).u(120).u(uint32_t(dib.size() - 40));
        q.u(0).u(0x00CC0020).i(32).i(32).raw(dib);
        w.rec(81, q.bytes);
        Bytes bytes = w.bytes(0xFFFF);
        // A record that claims more bytes than the file has.
        bytes.insert(bytes.end() - 20, {43, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF});
        return bytes;
    }());
    files.emplace_back("emf clipping far outside", [&] {
        EmfWriter w;
        PenAndBrush(w);
        // The transform rotates slightly while clip rectangles and a region reach the limits of
        // int32, all before one ordinary rectangle.
        w.rec(36, EmfParams().f32(0.9f).f32(0.2f).f32(-0.2f).f32(0.9f).f32(4).f32(2).u(4).bytes)
            .rec(30, EmfParams().rect(0, 0, 1694528256, 1761636864).bytes)
            .rec(29, EmfParams().rect(INT32_MIN, INT32_MIN, INT32_MAX, 40).bytes)
            .rec(75, EmfParams().u(48).u(2).u(32).u(1).u(1).u(16).rect(0, 0, 0, 0).rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX).bytes)
            .rec(26, EmfParams().point(INT32_MAX, INT32_MIN).bytes)
            .rec(15, EmfParams().point(INT32_MAX, INT32_MIN).u(0).bytes)
            .rec(43, EmfParams().rect(0, 0, 64, 64).bytes);
        return w.bytes();
    }());
    files.emplace_back("emf dashed shapes reaching far out", [&] {
        EmfWriter w;
        // A dashed pen under a transform with an enormous shear, followed by a pie that spans two
        // billion units, must not draw outside or run without bound.
        w.rec(38, EmfParams().u(1).u(1).i(3).i(0).u(kRed).bytes).rec(37, EmfParams().u(1).bytes)
            .rec(36, EmfParams().f32(0.9f).f32(0.2f).f32(2.4e23f).f32(0.9f).f32(4).f32(2).u(2).bytes)
            .rec(42, EmfParams().rect(8, 12, 56, 52).bytes)
            .rec(36, EmfParams().f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).u(1).bytes)
            .rec(47, EmfParams().rect(-2000000000, 0, 2000000000, 56).point(60, 32).point(32, 2).bytes);
        return w.bytes();
    }());
    // Text on reference devices of absurd proportions: the pixel and
    // millimetre sizes (offsets 72 to 87 of the header) set as given.
    auto textOnDevice = [](size_t at, uint32_t value, size_t at2, uint32_t value2) {
        // The header fields are overwritten after writing, so the device sizes are exactly the
        // given values.
        Bytes bytes = EmfWriter().rec(84, MetText(6, 10)).bytes();
        QnPutLE32(bytes.data() + at, value);
        QnPutLE32(bytes.data() + at2, value2);
        return bytes;
    };
    files.emplace_back("emf text far taller than wide", textOnDevice(72, 268436456, 84, 33554496));
    files.emplace_back("emf text far wider than tall", textOnDevice(80, 50332648, 84, 232));
    files.emplace_back("wmf absurd counts and indexes", [&] {
        WmfWriter w;
        // The records carry counts of 30000 and 60000 words backed by only a few, and slot indexes
        // of 65535. They are followed by a picture header of 30000 by 30000 pixels with no pixel
        // bytes.
        w.rec(0x324, WmfWriter::Words({30000, 1, 1}).bytes).rec(0x538, WmfWriter::Words({60000, 1}).bytes)
            .rec(0x538, WmfWriter::Words({2, 1, 60000, 4, 4}).bytes).rec(0x12D, WmfWriter::Words({65535}).bytes)
            .rec(0x1F0, WmfWriter::Words({65535}).bytes).rec(0x521, WmfWriter::Words({30000, 1}).bytes)
            .rec(0xA32, WmfWriter::Words({0, 0, 30000, 6, 0, 0, 9, 9}).bytes)
            .rec(0x20C, WmfWriter::Words({0, 0}).bytes).rec(0x127, WmfWriter::Words({-32768}).bytes)
            .rec(0xF43, ByteWriter().u32(0x00CC0020).u16(0).raw(WmfWriter::Words({2, 2, 0, 0, 64, 64, 0, 0}).bytes)
                            .u32(40).i32(30000).i32(30000).u16(1).u16(24).bytes);
        // The 40 brushes each take a new object slot, with no slot ever freed.
        for (int i = 0; i < 40; ++i)
            w.rec(0x2FC, ByteWriter().u16(0).u32(0).u16(0).bytes);
        Bytes bytes = w.bytes(4);
        // A record of 2^31 words.
        bytes.insert(bytes.end() - 6, {0, 0, 0, 0x80, 0x1B, 0x04});
        return bytes;
    }());

    for (const auto& [name, bytes] : files) {
        // The kind is decided once from the whole file, so every cut part goes to the same player
        // even when its first bytes alone would not tell.
        const bool enhanced = CVFiller_Meta::IsEnhanced(bytes);
        // Cut every few bytes: the players see only what is left.
        for (size_t cut = 0; cut <= bytes.size(); cut += 3) {
            Bytes part(bytes.begin(), bytes.begin() + long(cut));
            CVFiller_Meta filler;
            // An enhanced part that SetEnhanced rejects is skipped. Windows parts are always
            // loaded and played, however short.
            if (enhanced && !filler.SetEnhanced(part))
                continue;
            if (!enhanced)
                filler.SetBits(part);
            ExpectDrawnOnlyInside(filler, name + " cut at " + std::to_string(cut));
        }
    }
}

}  // namespace
