"""Encodes pictures as 8-bit RGBA PNG: the one PNG writer of the suite's
picture scripts."""
import struct
import zlib


def png_bytes(img):
    """The PNG file of img, a list of rows of (r, g, b, a) tuples from the top."""
    raw = b"".join(b"\0" + b"".join(bytes(px) for px in row) for row in img)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(img[0]), len(img), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def write_png(path, img):
    with open(path, "wb") as f:
        f.write(png_bytes(img))
