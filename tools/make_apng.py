#!/usr/bin/env python3
"""Joins a series of PNG screenshots into one animated PNG (APNG), with the standard library only.

    python3 tools/make_apng.py OUT.png FRAME.png [FRAME.png ...] [--fps 15] [--every 2] [--colours 256]

Browsers show an APNG as an animation (and other viewers its first frame). Each frame after the first
stores only the rectangle that changed since the one before. With --colours N (at most 256) the frames
share one palette of the N most used colours, which keeps the file small.
"""

import argparse
import pathlib
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def read_png(path):
    """-> (width, height, rows) with rows a list of bytes objects, RGB, top row first."""
    data = pathlib.Path(path).read_bytes()
    if not data.startswith(PNG_SIGNATURE):
        sys.exit(f"{path}: not a PNG file")
    pos = len(PNG_SIGNATURE)
    width = height = None
    colour_type = bit_depth = None
    idat = bytearray()
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, bit_depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if bit_depth != 8 or colour_type not in (2, 6) or interlace != 0:
                sys.exit(f"{path}: only 8-bit RGB or RGBA, non-interlaced PNGs are read")
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, previous, channels)
        rows.append(bytes(line) if channels == 3 else drop_alpha(line))
        previous = line
    return width, height, rows


def unfilter(kind, line, previous, bpp):
    if kind == 0:
        return
    n = len(line)
    if kind == 1:
        for i in range(bpp, n):
            line[i] = (line[i] + line[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(n):
            line[i] = (line[i] + previous[i]) & 0xFF
    elif kind == 3:
        for i in range(n):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(n):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + predictor) & 0xFF
    else:
        sys.exit(f"unknown PNG filter {kind}")


def drop_alpha(line):
    out = bytearray(len(line) // 4 * 3)
    out[0::3] = line[0::4]
    out[1::3] = line[1::4]
    out[2::3] = line[2::4]
    return bytes(out)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


class Palette:
    """The most used colours of all frames (5 bits a channel), and each colour's nearest entry."""

    def __init__(self, frames, size):
        counts = {}
        for _, _, rows in frames:
            for row in rows:
                for i in range(0, len(row), 3 * 7):  # a sample is enough to rank the colours
                    key = (row[i] >> 3, row[i + 1] >> 3, row[i + 2] >> 3)
                    counts[key] = counts.get(key, 0) + 1
        ranked = sorted(counts, key=counts.get, reverse=True)[:size]
        self.colours = [((r << 3) | 4, (g << 3) | 4, (b << 3) | 4) for r, g, b in ranked]
        self.nearest = {}

    def index(self, r, g, b):
        key = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)
        found = self.nearest.get(key)
        if found is None:
            found = min(range(len(self.colours)),
                        key=lambda i: (self.colours[i][0] - r) ** 2 + (self.colours[i][1] - g) ** 2
                        + (self.colours[i][2] - b) ** 2)
            self.nearest[key] = found
        return found

    def map_row(self, row):
        return bytes(self.index(row[i], row[i + 1], row[i + 2]) for i in range(0, len(row), 3))

    def plte(self):
        return b"".join(bytes(c) for c in self.colours)


def changed_box(rows, previous, width, pixel):
    """Smallest rectangle (x, y, w, h) holding every pixel that differs; None when none does."""
    top = bottom = None
    for y, (a, b) in enumerate(zip(rows, previous)):
        if a != b:
            top = y if top is None else top
            bottom = y
    if top is None:
        return None
    left, right = width, -1
    for y in range(top, bottom + 1):
        a, b = rows[y], previous[y]
        x = 0
        while x < width and a[x * pixel:(x + 1) * pixel] == b[x * pixel:(x + 1) * pixel]:
            x += 1
        if x < left:
            left = x
        x = width - 1
        while x >= 0 and a[x * pixel:(x + 1) * pixel] == b[x * pixel:(x + 1) * pixel]:
            x -= 1
        if x > right:
            right = x
    return left, top, right - left + 1, bottom - top + 1


def compress(rows, box, pixel):
    x, y, w, h = box
    raw = bytearray()
    for line in rows[y:y + h]:
        raw.append(0)
        raw += line[x * pixel:(x + w) * pixel]
    return zlib.compress(bytes(raw), 9)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("frames", nargs="+")
    parser.add_argument("--fps", type=float, default=15)
    parser.add_argument("--every", type=int, default=1, help="take every n-th frame given")
    parser.add_argument("--colours", type=int, default=0, help="share one palette of this many colours")
    parser.add_argument("--hold", type=float, default=1.5, help="seconds the last frame stays")
    args = parser.parse_args()

    paths = args.frames[::max(1, args.every)]
    frames = [read_png(p) for p in paths]
    width, height = frames[0][0], frames[0][1]
    if any(f[0] != width or f[1] != height for f in frames):
        sys.exit("every frame must have the size of the first")

    palette = Palette(frames, min(256, args.colours)) if args.colours > 0 else None
    if palette:
        frames = [(w, h, [palette.map_row(r) for r in rows]) for w, h, rows in frames]
    pixel = 1 if palette else 3

    out = bytearray(PNG_SIGNATURE)
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3 if palette else 2, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", palette.plte())
    out += chunk(b"acTL", struct.pack(">II", len(frames), 0))
    delay = (max(1, round(1000 / args.fps)), 1000)
    sequence = 0
    previous = None
    for n, (_, _, rows) in enumerate(frames):
        box = (0, 0, width, height) if previous is None else changed_box(rows, previous, width, pixel)
        box = box or (0, 0, 1, 1)
        hold = n == len(frames) - 1
        num, den = (round(args.hold * 1000), 1000) if hold else delay
        out += chunk(b"fcTL", struct.pack(">IIIIIHHBB", sequence, box[2], box[3], box[0], box[1], num, den, 0, 0))
        sequence += 1
        data = compress(rows, box, pixel)
        if previous is None:
            out += chunk(b"IDAT", data)
        else:
            out += chunk(b"fdAT", struct.pack(">I", sequence) + data)
            sequence += 1
        previous = rows
    out += chunk(b"IEND", b"")
    pathlib.Path(args.out).write_bytes(bytes(out))
    print(f"{args.out}: {len(frames)} frames of {width}x{height}, {len(out) // 1024} KiB")


if __name__ == "__main__":
    main()
