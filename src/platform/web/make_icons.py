#!/usr/bin/env python3
"""Writes the site's PNG icons and favicon.ico (the picture of icon.svg) into the given folder."""
import struct
import sys
import zlib
from pathlib import Path

BACKGROUND = (0x1B, 0x1F, 0x3B)
CUBE = (0xFF, 0xCC, 0x33)
EATER = (0x4F, 0xD1, 0xC5)
# Cubes on a 64-unit canvas, as in icon.svg: a ring of eight around the eater.
CUBES = [(x, y) for y in (10, 26, 42) for x in (10, 26, 42) if (x, y) != (26, 26)]


def colour_at(u, v):
    if (u - 32) ** 2 + (v - 32) ** 2 <= 49:
        return EATER
    for x, y in CUBES:
        if x <= u < x + 12 and y <= v < y + 12:
            return CUBE
    return BACKGROUND


def png(size):
    rows = bytearray()
    for py in range(size):
        rows.append(0)
        for px in range(size):
            rows.extend(colour_at((px + 0.5) * 64 / size, (py + 0.5) * 64 / size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def ico(png_bytes, size):
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(png_bytes), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + png_bytes


def main():
    out = Path(sys.argv[1])
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(png(size))
    (out / "favicon.ico").write_bytes(ico(png(32), 32))


if __name__ == "__main__":
    main()
