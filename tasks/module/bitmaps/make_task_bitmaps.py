#!/usr/bin/env python3
"""Draws the 32 x 32 button pictures of the tasks and tools as 24-bit BMP files.

The pictures are our own. Pixels of RGB(0, 128, 128) are the bar's
transparent colour, so the background is painted with it.
Run it in this folder to redraw them: python3 make_task_bitmaps.py
(make_tool_bitmaps.py draws the other tools with its helpers.)
"""
import functools
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../scripts"))
import picture_drawing  # noqa: E402
from bmp_file import write_bmp  # noqa: E402
from picture_drawing import fill_rect, polygon, put  # noqa: E402

SIZE = 32
CLEAR = (0, 128, 128)

# The buttons test pixels at their corners and set two discs a pixel along a line.
disc = functools.partial(picture_drawing.disc, sample=0)
thick_line = functools.partial(picture_drawing.thick_line, sample=0, steps_per_pixel=2)


def canvas():
    return picture_drawing.canvas(SIZE, SIZE, CLEAR)


def start():
    # A green "go" triangle.
    img = canvas()
    for y in range(4, 28):
        half = 12 - abs(y - 16)
        for x in range(8, 8 + 2 * half + 1):
            put(img, x, y, (40, 170, 60))
    return img


def easy():
    # A yellow five-pointed star.
    img = canvas()
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 14 if k % 2 == 0 else 6
        pts.append((16 + r * math.cos(a), 16 + r * math.sin(a)))
    polygon(img, pts, (240, 200, 30))
    return img


def retouch():
    # A brush: brown handle, grey ferrule, blue tip.
    img = canvas()
    thick_line(img, 26, 5, 15, 16, 2, (120, 70, 30))
    thick_line(img, 15, 16, 12, 19, 3, (150, 150, 150))
    thick_line(img, 12, 19, 6, 26, 2.5, (40, 80, 220))
    return img


def artwork():
    # A palette with four paint spots.
    img = canvas()
    disc(img, 16, 16, 13, (210, 170, 110))
    disc(img, 20, 21, 3, CLEAR)
    for (x, y, c) in ((10, 11, (220, 30, 30)), (17, 8, (30, 160, 40)),
                      (23, 12, (30, 60, 220)), (9, 19, (240, 210, 20))):
        disc(img, x, y, 2.5, c)
    return img


def finish():
    # A chequered flag on a pole.
    img = canvas()
    fill_rect(img, 5, 3, 7, 30, (60, 60, 60))
    for y in range(4, 18):
        for x in range(7, 28):
            black = ((x - 7) // 4 + (y - 4) // 4) % 2 == 0
            put(img, x, y, (0, 0, 0) if black else (255, 255, 255))
    return img


def monitor(img):
    # A screen on a stand: grey frame, foot below.
    fill_rect(img, 2, 4, 30, 24, (70, 70, 70))
    fill_rect(img, 13, 24, 19, 27, (70, 70, 70))
    fill_rect(img, 8, 27, 24, 29, (70, 70, 70))


def wallpaper():
    # A screen covered with a tiled pattern.
    img = canvas()
    monitor(img)
    for y in range(6, 22):
        for x in range(4, 28):
            tile = ((x - 4) // 4 + (y - 6) // 4) % 2 == 0
            put(img, x, y, (90, 160, 230) if tile else (250, 220, 120))
    return img


def screensave():
    # A dark screen with a swirl of stars.
    img = canvas()
    monitor(img)
    fill_rect(img, 4, 6, 28, 22, (10, 20, 60))
    for k in range(28):
        a = k * 0.45
        r = 1 + k * 0.25
        put(img, int(16 + r * math.cos(a)), int(14 + r * math.sin(a) * 0.9), (255, 255, 200))
    return img


if __name__ == "__main__":
    for name, draw in (("start", start), ("easy", easy), ("retouch", retouch),
                       ("artwork", artwork), ("finish", finish)):
        write_bmp("task_%s.bmp" % name, draw())
    for name, draw in (("wallpaper", wallpaper), ("screensave", screensave)):
        write_bmp("tool_%s.bmp" % name, draw())
