"""Drawing on a picture held as a list of rows of colours from the top: the
one set of shapes the suite's picture scripts draw their buttons, icons and
cursors with. Shapes clip at the picture's edges.

A shape tests each pixel at one point: its centre (sample=0.5) or its
top-left corner (sample=0); the task buttons use corners, everything else
centres.
"""


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def put(img, x, y, colour):
    if 0 <= y < len(img) and 0 <= x < len(img[0]):
        img[int(y)][int(x)] = colour


def fill_rect(img, x0, y0, x1, y1, colour):
    """Fills x0 <= x < x1, y0 <= y < y1."""
    for y in range(y0, y1):
        for x in range(x0, x1):
            put(img, x, y, colour)


def outline(img, x0, y0, x1, y1, colour):
    """The one-pixel border of the rectangle fill_rect would fill."""
    for x in range(x0, x1):
        put(img, x, y0, colour)
        put(img, x, y1 - 1, colour)
    for y in range(y0, y1):
        put(img, x0, y, colour)
        put(img, x1 - 1, y, colour)


def disc(img, cx, cy, r, colour, sample=0.5):
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            if (x + sample - cx) ** 2 + (y + sample - cy) ** 2 <= r * r:
                put(img, x, y, colour)


def thick_line(img, x0, y0, x1, y1, r, colour, sample=0.5, steps_per_pixel=3):
    """Discs of radius r along the line, steps_per_pixel of them a pixel of
    its longer extent, so that the stroke has no gaps."""
    steps = int(max(abs(x1 - x0), abs(y1 - y0)) * steps_per_pixel) + 1
    for i in range(steps + 1):
        t = i / steps
        disc(img, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, colour, sample)


def pixel_line(img, x0, y0, x1, y1, colour):
    """A one-pixel line between whole-pixel end points, both included."""
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        put(img, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def polygon(img, pts, colour):
    """Fills the pixels whose centres the closed outline pts holds, by the
    even-odd rule."""
    for y in range(len(img)):
        for x in range(len(img[0])):
            inside = False
            for i in range(len(pts)):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
                if (ya > y + 0.5) != (yb > y + 0.5):
                    if x + 0.5 < xa + (y + 0.5 - ya) * (xb - xa) / (yb - ya):
                        inside = not inside
            if inside:
                put(img, x, y, colour)
