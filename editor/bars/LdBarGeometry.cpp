#include "editor/bars/LdBarGeometry.h"

#include <algorithm>

namespace {

constexpr int32_t kButtonHeight = 30;

// Rectangles here keep the system's arithmetic: integer division, the
// stage box given by its two corners.
int32_t Side(const QSize& client) { return std::min(client.width(), client.height()) - 4; }

// The least a task button keeps along the row: room for its picture above
// its caption down a vertical bar, for a caption across a horizontal one.
constexpr int32_t kLeastButtonHeight = 52;
constexpr int32_t kLeastButtonWidth = 80;

// The row of task buttons along a bar: where it starts and ends, the
// buttons' side across the bar and length along it, and the gap between.
struct TaskRow {
    int32_t start, end;
    int32_t side, length, gap;
};

TaskRow RowOf(const QSize& client, bool vertical, int32_t count)
{
    const int32_t s = std::min(client.width() - 4, client.height() - 4);
    const int32_t u = s / 6;
    TaskRow row{};
    row.side = row.length = s;
    row.gap = u;
    // Below the stage box and the three rows of a vertical bar; after a gap
    // on a horizontal one.
    row.start = vertical ? 2 + (u + 90) + (s + u) : 2 + u;
    row.end = (vertical ? client.height() : client.width()) - 2;
    if (count > 0 && row.start + count * (s + u) - u > row.end) {
        // Squeezed: half the gap, and buttons shorter than square.
        row.gap = u / 2;
        const int32_t least = vertical ? kLeastButtonHeight : kLeastButtonWidth;
        const int32_t fitting = (row.end - row.start - (count - 1) * row.gap) / count;
        row.length = std::clamp(fitting, std::min(least, s), s);
    }
    return row;
}

}  // namespace

CLdBarEdgeButtons CLdBarGeometry::EdgeButtons(int32_t cx, int32_t cy)
{
    const int32_t u = (std::min(cx, cy) - 2) / 9;
    CLdBarEdgeButtons b;
    if (cx < cy) {
        const int32_t y = cy - 32;
        b.home = QRect(2, y, 2 * u, kButtonHeight);
        b.cancel = QRect(3 * u + 2, y, 2 * u, kButtonHeight);
        b.ok = QRect(6 * u + 2, y, 2 * u, kButtonHeight);
    } else {
        const int32_t h = (cy - u - 4) / 2;
        b.cancel = QRect(cx - 32, 2, kButtonHeight, h);
        b.ok = QRect(cx - 32, h + u + 2, kButtonHeight, h);
    }
    return b;
}

QRect CLdBarGeometry::StageBox(const QSize& client)
{
    const int32_t s = Side(client);
    return QRect(QPoint(4, 4), QPoint(s + 4, s + 4) - QPoint(1, 1));
}

CLdBarNavButtons CLdBarGeometry::NavButtons(const QSize& client)
{
    const int32_t s = Side(client);
    const int32_t u = s / 9;
    const int32_t c = (s - u) / 2;
    const int32_t y0 = s + u;
    const int32_t y1 = y0 + u + kButtonHeight;
    const int32_t y2 = y1 + u + kButtonHeight;
    CLdBarNavButtons b;
    b.undo = QRect(2, y0, c, kButtonHeight);
    b.redo = QRect(c + u + 2, y0, c, kButtonHeight);
    b.foreground = QRect(2, y1, c, kButtonHeight);
    b.background = QRect(c + u + 2, y1, c, kButtonHeight);
    b.previous = QRect(2, y2, 2 * u, kButtonHeight);
    b.next = QRect(3 * u + 2, y2, 2 * u, kButtonHeight);
    b.help = QRect(6 * u + 2, y2, 2 * u, kButtonHeight);
    return b;
}

std::vector<QRect> CLdBarGeometry::TaskButtons(const QSize& client, bool vertical, int32_t count,
                                               const QPoint& origin, int32_t first)
{
    const TaskRow row = RowOf(client, vertical, count);
    const int32_t pitch = row.length + row.gap;
    std::vector<QRect> rects;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t along = row.start + (i - first) * pitch;
        rects.push_back((vertical ? QRect(2, along, row.side, row.length) : QRect(along, 2, row.length, row.side))
                            .translated(origin));
    }
    return rects;
}

int32_t CLdBarGeometry::TaskButtonsBeyond(const QSize& client, bool vertical, int32_t count)
{
    const TaskRow row = RowOf(client, vertical, count);
    const int32_t pitch = row.length + row.gap;
    const int32_t over = row.start + count * pitch - row.gap - row.end;
    return over > 0 ? (over + pitch - 1) / pitch : 0;
}

QPoint CLdBarGeometry::PanelPosition(const QSize& client, bool vertical, const QPoint& origin)
{
    const QRect box = StageBox(client);
    // The box's right and bottom are exclusive edges.
    const QPoint at = vertical ? QPoint(0, box.bottom() + 1) : QPoint(box.right() + 1, 0);
    return at + origin;
}
