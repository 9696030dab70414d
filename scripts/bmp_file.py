"""Writes pictures as bottom-up BMP files: the one writer of the suite's
picture scripts."""
import struct


def write_bmp(path, img):
    """A 24-bit BMP of img, a list of rows of (r, g, b) tuples from the top."""
    width, height = len(img[0]), len(img)
    row_bytes = (width * 3 + 3) & ~3
    pixels = b""
    for y in reversed(range(height)):
        row = b"".join(bytes((b, g, r)) for (r, g, b) in img[y])
        pixels += row + b"\0" * (row_bytes - width * 3)
    _write(path, width, height, 24, b"", pixels)


def write_bmp_1bit(path, bits):
    """A 1-bit BMP of bits, a list of rows of booleans from the top: black
    (index 0) where True, white elsewhere."""
    width, height = len(bits[0]), len(bits)
    stride = (width + 31) // 32 * 4
    pixels = b""
    for row in reversed(bits):
        packed = bytearray(stride)
        for x, on in enumerate(row):
            if not on:
                packed[x // 8] |= 0x80 >> (x % 8)
        pixels += bytes(packed)
    _write(path, width, height, 1, bytes((0, 0, 0, 0, 255, 255, 255, 0)), pixels)


def _write(path, width, height, bit_count, palette, pixels):
    colours = len(palette) // 4
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bit_count, 0, len(pixels), 2835, 2835,
                         colours, colours)
    offset = 14 + len(header) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(file_header + header + palette + pixels)
