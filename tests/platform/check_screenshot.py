#!/usr/bin/env python3
"""Checks a screenshot of the demo scene: its size, that it is a real picture (many distinct
colours), and that the counter label's part of the top bar holds text."""
import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, width, height, depth, kind, interlace, idat = 8, 0, 0, 0, 0, 0, b""
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    channels = {2: 3, 6: 4}.get(kind)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA pictures without interlacing are read here")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind_of_filter, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind_of_filter == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind_of_filter == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind_of_filter == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("png")
    parser.add_argument("width", type=int)
    parser.add_argument("height", type=int)
    parser.add_argument("--min-colours", type=int, default=400)
    args = parser.parse_args()

    width, height, rows = read_png(args.png)
    faults = []
    if (width, height) != (args.width, args.height):
        faults.append(f"size is {width}x{height}, expected {args.width}x{args.height}")
    colours = {pixel for row in rows for pixel in row}
    if len(colours) < args.min_colours:
        faults.append(f"only {len(colours)} distinct colours, expected at least {args.min_colours}")
    # The counter label sits in the top bar, about 5 % to 11 % down the picture.
    top, bottom = int(height * 0.05), int(height * 0.11)
    label = [p for row in rows[top:bottom] for p in row[int(width * 0.1):int(width * 0.9)]]
    bright = sum(1 for r, g, b in label if min(r, g, b) > 200)
    if bright < len(label) // 50:
        faults.append(f"the counter label's region holds no text ({bright} bright pixels of {len(label)})")
    print(f"{args.png}: {width}x{height}, {len(colours)} colours, {bright} text pixels in the label region")
    for fault in faults:
        print(f"FAULT: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
