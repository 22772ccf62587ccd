#!/usr/bin/env python3
"""Draws the difficulty curve of the levels from `level-check --json --play`, as a PNG.

Three panels, one column per level: the human-like player's seconds to win, its tries, and the
nearest a bad cube came to the core (lower is closer; levels without bad cubes are left out).
Bonus levels (every fifth) are drawn in gold. Also prints the mean seconds of the ordinary levels
of each block of five, which should rise from block to block.

    build/release/tools/level-check --json --play resources/Level > /tmp/play.json
    python3 tools/difficulty_curve.py /tmp/play.json docs/screenshots/difficulty.png
"""

import json
import struct
import sys
import zlib

WIDTH, HEIGHT = 960, 600
BACKGROUND = (250, 250, 247)
INK = (60, 60, 66)
GRID = (222, 222, 218)
ORDINARY = (70, 120, 200)
BONUS = (222, 170, 40)
TRIES = (225, 110, 60)
CLOSEST = (205, 45, 55)

# A 3x5 pixel font: each glyph is five rows of three bits.
FONT = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111", ".": "000000000000010", " ": "000000000000000",
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "K": "101101110101101", "L": "100100100100111", "M": "101111111101101",
    "N": "110101101101101", "O": "010101101101010", "P": "110101110100100", "R": "110101110101101",
    "S": "011100010001110", "T": "111010010010010", "U": "101101101101111", "V": "101101101101010",
    "W": "101101111111101", "Y": "101101010010010", "(": "010100100100010", ")": "010001001001010",
    "-": "000000111000000", ",": "000000000010100", ":": "000010000010000",
}


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [bytearray(bytes(colour) * width) for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        x0, x1 = max(0, int(min(x0, x1))), min(self.width, int(max(x0, x1)))
        y0, y1 = max(0, int(min(y0, y1))), min(self.height, int(max(y0, y1)))
        for y in range(y0, y1):
            row = self.pixels[y]
            row[x0 * 3:x1 * 3] = bytes(colour) * (x1 - x0)

    def line(self, x0, y0, x1, y1, colour, thickness=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.rect(x - thickness / 2, y - thickness / 2, x + thickness / 2, y + thickness / 2, colour)

    def text(self, x, y, words, colour, scale=2):
        for ch in words.upper():
            glyph = FONT.get(ch, FONT[" "])
            for i, bit in enumerate(glyph):
                if bit == "1":
                    gx, gy = x + (i % 3) * scale, y + (i // 3) * scale
                    self.rect(gx, gy, gx + scale, gy + scale, colour)
            x += 4 * scale

    def png(self):
        raw = b"".join(b"\x00" + bytes(row) for row in self.pixels)

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def nice_top(value):
    for top in (1, 2, 3, 4, 5, 6, 8, 10, 15, 20, 25, 30, 40, 50, 60, 80, 100, 150, 200, 300):
        if value <= top:
            return top
    return value


def panel(canvas, top, height, title, levels, values, colour_of, kind):
    left, right = 70, WIDTH - 20
    canvas.text(left, top - 18, title, INK)
    known = [v for v in values if v is not None]
    peak = nice_top(max(known) if known else 1)
    for k in range(5):
        y = top + height - height * k / 4
        canvas.rect(left, y, right, y + 1, GRID)
        label = ("%g" % (peak * k / 4))[:4]
        canvas.text(left - 8 - 8 * len(label), y - 5, label, INK)
    column = (right - left) / len(levels)
    points = []
    for i, (level, value) in enumerate(zip(levels, values)):
        x = left + column * i
        if value is None:
            continue
        y = top + height - height * min(value, peak) / peak
        if kind == "bars":
            canvas.rect(x + column * 0.18, y, x + column * 0.82, top + height, colour_of(level))
        else:
            points.append((x + column / 2, y))
    for a, b in zip(points, points[1:]):
        canvas.line(a[0], a[1], b[0], b[1], CLOSEST)
    for x, y in points:
        canvas.rect(x - 4, y - 4, x + 4, y + 4, CLOSEST)


def draw(levels):
    ids = [lv["id"] for lv in levels]
    human = [lv["human"] for lv in levels]
    bonus = {lv["id"] for i, lv in enumerate(levels) if (i + 1) % 5 == 0}
    colour_of = lambda level: BONUS if level in bonus else ORDINARY
    canvas = Canvas(WIDTH, HEIGHT, BACKGROUND)
    canvas.text(70, 12, "HUMAN-LIKE PLAYER, LEVEL BY LEVEL (GOLD: BONUS LEVELS)", INK, 3)
    panel(canvas, 70, 130, "SECONDS TO WIN", ids, [h["seconds"] for h in human], colour_of, "bars")
    panel(canvas, 250, 100, "TRIES", ids, [h["tries"] for h in human], lambda _: TRIES, "bars")
    panel(canvas, 400, 130, "CLOSEST A RED CUBE CAME TO THE CORE", ids,
          [h["closestBad"] if h["closestBad"] >= 0 else None for h in human], None, "line")
    left, right = 70, WIDTH - 20
    column = (right - left) / len(ids)
    for i, level in enumerate(ids):
        if i % 5 == 4 or i == 0:
            canvas.text(left + column * i + column / 2 - 4 * len(level), 548, level, INK)
    canvas.text(WIDTH // 2 - 40, 572, "LEVEL", INK)
    return canvas


def block_means(levels):
    """Mean seconds of the ordinary levels of each block of five."""
    means = []
    for start in range(0, len(levels), 5):
        block = [lv["human"]["seconds"] for i, lv in enumerate(levels[start:start + 5]) if (start + i + 1) % 5]
        if block:
            means.append(sum(block) / len(block))
    return means


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            levels = json.load(f)["play"]
    except (OSError, ValueError, KeyError, TypeError) as e:
        print(f"difficulty_curve: cannot read the play results of {argv[1]}: {e}", file=sys.stderr)
        return 1
    if not levels:
        print(f"difficulty_curve: {argv[1]} holds no played level", file=sys.stderr)
        return 1
    with open(argv[2], "wb") as f:
        f.write(draw(levels).png())
    means = block_means(levels)
    print("mean seconds of the ordinary levels per block of five: " + ", ".join("%.1f" % m for m in means))
    rising = all(a < b for a, b in zip(means, means[1:]))
    print("rising from block to block" if rising else "NOT rising from block to block")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
