#!/usr/bin/env python3
"""Writes the eater's skin textures, resources/Textures/Skin<id>.png, one per skin id.

Each is a small tileable pattern in the skin's own colours; the eater's material is white, so the
texture gives the colour. Rerun with: python3 tools/gen_skin_textures.py
"""
import math
import os
import struct
import zlib

SIZE = 64
OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "Textures")

# (base colour, accent colour, pattern)
SKINS = [
    ((255, 196, 40), (255, 120, 30), "stripes"),   # 0 golden ring
    ((70, 200, 255), (20, 90, 220), "dots"),       # 1 ice washer
    ((170, 170, 185), (90, 95, 110), "checks"),    # 2 steel gear
    ((255, 90, 170), (140, 40, 200), "stripes"),   # 3 candy star
    ((90, 230, 120), (20, 140, 80), "checks"),     # 4 jade hexagon
    ((180, 240, 255), (120, 120, 255), "dots"),    # 5 crystal gem
    ((255, 110, 60), (200, 30, 30), "waves"),      # 6 lava ball
    ((250, 250, 250), (255, 200, 0), "waves"),     # 7 pearl coin
]


def pixel(x, y, base, accent, pattern):
    if pattern == "stripes":
        t = 1.0 if ((x + y) // 8) % 2 == 0 else 0.0
    elif pattern == "dots":
        cx, cy = (x % 16) - 8, (y % 16) - 8
        t = 1.0 if cx * cx + cy * cy < 20 else 0.0
    elif pattern == "checks":
        t = 1.0 if ((x // 8) + (y // 8)) % 2 == 0 else 0.0
    else:
        t = 0.5 + 0.5 * math.sin((x + 6 * math.sin(y / 10.0)) / 5.0)
    mix = 0.65 * t
    return tuple(int(base[i] * (1 - mix) + accent[i] * mix) for i in range(3)) + (255,)


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    os.makedirs(OUT, exist_ok=True)
    for skin_id, (base, accent, pattern) in enumerate(SKINS):
        rows = []
        for y in range(SIZE):
            row = []
            for x in range(SIZE):
                row.extend(pixel(x, y, base, accent, pattern))
            rows.append(row)
        write_png(os.path.join(OUT, "Skin%d.png" % skin_id), SIZE, SIZE, rows)


if __name__ == "__main__":
    main()
