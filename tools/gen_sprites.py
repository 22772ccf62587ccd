#!/usr/bin/env python3
"""Draws the game's UI sprites into resources/UI/ and writes resources/UI/README.md, the list of all
of them. The skin previews (UISkin/Skin/<id>) are only listed: tools/render-skin-previews renders them.

All art is vector-drawn here: shapes are signed distance functions, and each pixel's coverage comes
from its distance to the edge, which gives clean anti-aliased edges at any size. PNGs are written
with zlib + struct (RGBA, 8 bits per channel). Output is deterministic: a rerun writes identical bytes.

Rerun from the repository root (Python 3 standard library only; takes well under a minute):

    python3 tools/gen_sprites.py                      # writes resources/UI/**.png and README.md
    python3 tools/gen_sprites.py --only Icons/        # only sprites whose path starts with this
    python3 tools/gen_sprites.py --sheet /tmp/ui.png  # also a contact sheet of all sprites on navy
"""

import argparse
import json
import math
import os
import struct
import zlib

# --- palette: one flat look across every screen ------------------------------------------------


def hex_color(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


WHITE = hex_color("FFFFFF")
BLACK = hex_color("000000")
SHADOW = hex_color("0A0F22")
NAVY_DEEP = hex_color("111731")
NAVY_DARK = hex_color("161E3B")
NAVY = hex_color("1F2A4D")
NAVY_LIGHT = hex_color("2C3A66")
NAVY_EDGE = hex_color("44558C")
MIST = hex_color("C9D3F0")
GOLD = hex_color("FFC83D")
GOLD_LIGHT = hex_color("FFE487")
GOLD_DARK = hex_color("DB9110")
# The bad cube's colour (1, 0.29, 0.3) is the game's danger red.
RED = (1.0, 0.29, 0.3, 1.0)

# name -> (face, bottom shade)
BUTTON_COLORS = {
    "green": (hex_color("3DD47A"), hex_color("22A358")),
    "blue": (hex_color("3D8BFF"), hex_color("2763D2")),
    "orange": (hex_color("FF9F2E"), hex_color("DB7417")),
    "red": (RED, hex_color("C42E36")),
    "grey": (hex_color("8C95AD"), hex_color("666E88")),
}

# --- shapes ------------------------------------------------------------------------------------


class Shape:
    """A signed distance field in pixels (negative inside) with a bounding box (x0, y0, x1, y1)."""

    def __init__(self, dist, box):
        self.dist = dist
        self.box = box

    def __or__(self, other):
        a, b = self.dist, other.dist
        return Shape(lambda x, y: min(a(x, y), b(x, y)), box_union(self.box, other.box))

    def __sub__(self, other):
        a, b = self.dist, other.dist
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def __and__(self, other):
        a, b = self.dist, other.dist
        return Shape(lambda x, y: max(a(x, y), b(x, y)), box_intersect(self.box, other.box))

    def grow(self, r):
        d = self.dist
        return Shape(lambda x, y: d(x, y) - r, box_pad(self.box, r))

    def outline(self, width):
        d, h = self.dist, width / 2.0
        return Shape(lambda x, y: abs(d(x, y)) - h, box_pad(self.box, h))

    def scaled(self, k, cx, cy):
        """Scales about (cx, cy); distances scale too, so edges stay crisp."""
        d = self.dist
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: d(cx + (x - cx) / k, cy + (y - cy) / k) * k,
                     (cx + (x0 - cx) * k, cy + (y0 - cy) * k, cx + (x1 - cx) * k, cy + (y1 - cy) * k))

    def moved(self, dx, dy):
        d = self.dist
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: d(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))


def box_union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def box_intersect(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def box_pad(b, r):
    return (b[0] - r, b[1] - r, b[2] + r, b[3] + r)


def union(*shapes):
    shapes = list(shapes)
    out = shapes[0]
    for s in shapes[1:]:
        out = out | s
    return out


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def round_rect(x0, y0, x1, y1, r):
    r = min(r, (x1 - x0) / 2.0, (y1 - y0) / 2.0)
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def dist(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r

    return Shape(dist, (x0, y0, x1, y1))


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def dist(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r

    return Shape(dist, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polyline(points, r):
    return union(*[capsule(*points[i], *points[i + 1], r) for i in range(len(points) - 1)])


def polygon(points):
    """Exact distance to a simple polygon; the sign comes from the even-odd crossing rule."""
    pts = list(points)
    n = len(pts)
    edges = []
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        edges.append((ax, ay, bx, by, ex, ey, ex * ex + ey * ey or 1e-9))

    def dist(x, y):
        best = 1e18
        inside = False
        for ax, ay, bx, by, ex, ey, ll in edges:
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / ll))
            px, py = wx - ex * t, wy - ey * t
            d2 = px * px + py * py
            if d2 < best:
                best = d2
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        d = math.sqrt(best)
        return -d if inside else d

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(dist, (min(xs), min(ys), max(xs), max(ys)))


def arc(cx, cy, r, width, a0, a1):
    """A stroke along a circle from angle a0 to a1 (degrees, clockwise on screen), round caps."""
    h = width / 2.0
    t0, t1 = math.radians(a0), math.radians(a1)
    span = t1 - t0
    p0 = (cx + r * math.cos(t0), cy + r * math.sin(t0))
    p1 = (cx + r * math.cos(t1), cy + r * math.sin(t1))

    def dist(x, y):
        ang = math.atan2(y - cy, x - cx)
        rel = (ang - t0) % (2.0 * math.pi)
        if rel <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - h
        return min(math.hypot(x - p0[0], y - p0[1]), math.hypot(x - p1[0], y - p1[1])) - h

    return Shape(dist, (cx - r - h, cy - r - h, cx + r + h, cy + r + h))


def rotate_points(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def star_points(cx, cy, outer, inner, n=5, rotation=-90.0):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arrow_head(tip_x, tip_y, dir_x, dir_y, length, half_width):
    """A triangle whose tip is at (tip_x, tip_y), pointing along (dir_x, dir_y)."""
    n = math.hypot(dir_x, dir_y)
    ux, uy = dir_x / n, dir_y / n
    bx, by = tip_x - ux * length, tip_y - uy * length
    return polygon([(tip_x, tip_y), (bx - uy * half_width, by + ux * half_width),
                    (bx + uy * half_width, by - ux * half_width)])


# --- paints ------------------------------------------------------------------------------------


def vertical(y0, c0, y1, c1):
    span = (y1 - y0) or 1.0

    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / span))
        return mix(c0, c1, t)

    return paint


def radial(cx, cy, r, c0, c1):
    def paint(x, y):
        t = max(0.0, min(1.0, math.hypot(x - cx, y - cy) / r))
        return mix(c0, c1, t)

    return paint


# --- canvas and PNG ----------------------------------------------------------------------------


class Canvas:
    """Premultiplied RGBA floats; shapes are composited source-over."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)

    def fill(self, shape, paint, soft=1.0, opacity=1.0):
        """Paints a shape. soft > 1 widens the edge ramp (used for blurred shadows)."""
        x0, y0, x1, y1 = box_pad(shape.box, soft + 1.0)
        xa, xb = max(0, int(math.floor(x0))), min(self.w, int(math.ceil(x1)))
        ya, yb = max(0, int(math.floor(y0))), min(self.h, int(math.ceil(y1)))
        dist = shape.dist
        flat = not callable(paint)
        px = self.px
        inv_soft = 1.0 / soft
        for yy in range(ya, yb):
            cy = yy + 0.5
            row = yy * self.w
            for xx in range(xa, xb):
                cx = xx + 0.5
                cov = 0.5 - dist(cx, cy) * inv_soft
                if cov <= 0.0:
                    continue
                if cov > 1.0:
                    cov = 1.0
                elif soft > 1.0:
                    cov = cov * cov * (3.0 - 2.0 * cov)
                r, g, b, a = paint if flat else paint(cx, cy)
                a *= cov * opacity
                if a <= 0.0:
                    continue
                i = (row + xx) * 4
                keep = 1.0 - a
                px[i] = r * a + px[i] * keep
                px[i + 1] = g * a + px[i + 1] * keep
                px[i + 2] = b * a + px[i + 2] * keep
                px[i + 3] = a + px[i + 3] * keep

    def shadow(self, shape, dx, dy, blur, alpha):
        self.fill(shape.moved(dx, dy), with_alpha(SHADOW, 1.0), soft=blur, opacity=alpha)

    def rgba_bytes(self):
        out = bytearray(self.w * self.h * 4)
        px = self.px
        for i in range(0, len(px), 4):
            a = px[i + 3]
            if a <= 1e-6:
                continue
            a = min(a, 1.0)
            out[i] = min(255, int(round(px[i] / a * 255.0)))
            out[i + 1] = min(255, int(round(px[i + 1] / a * 255.0)))
            out[i + 2] = min(255, int(round(px[i + 2] / a * 255.0)))
            out[i + 3] = int(round(a * 255.0))
        return bytes(out)


def png_bytes(w, h, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    stride = w * 4
    raw = b"".join(b"\x00" + rgba[y * stride:(y + 1) * stride] for y in range(h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --- building blocks shared by several sprites -------------------------------------------------


def draw_plate(cv, x0, y0, x1, y1, r, face, shade, depth, gloss=0.10):
    """The house style: a rounded plate with a darker bottom lip and a faint top gloss."""
    cv.fill(round_rect(x0, y0, x1, y1, r), shade)
    top = face
    bottom = mix(face, shade, 0.25)
    cv.fill(round_rect(x0, y0, x1, y1 - depth, r), vertical(y0, top, y1 - depth, bottom))
    if gloss > 0:
        inset = max(4.0, r * 0.25)
        gh = (y1 - depth - y0) * 0.42
        cv.fill(round_rect(x0 + inset, y0 + inset * 0.7, x1 - inset, y0 + inset * 0.7 + gh, r - inset * 0.6),
                vertical(y0, with_alpha(WHITE, gloss * 1.6), y0 + gh, with_alpha(WHITE, gloss * 0.3)))


def draw_glyph(cv, shape, color=WHITE, shadow=0.22):
    """An icon glyph with a soft drop shadow so it reads on any button colour."""
    if shadow > 0:
        cv.shadow(shape, 0, cv.h * 0.035, cv.h * 0.03, shadow)
    cv.fill(shape, color)


# --- Common ------------------------------------------------------------------------------------


def make_button(color):
    face, shade = BUTTON_COLORS[color]

    def build():
        cv = Canvas(300, 120)
        draw_plate(cv, 2, 2, 298, 118, 36, face, shade, 12)
        return cv

    return build


def make_round_button(color):
    face, shade = BUTTON_COLORS[color]

    def build():
        cv = Canvas(128, 128)
        cv.fill(circle(64, 69, 57), shade)
        cv.fill(circle(64, 61, 57), vertical(4, face, 118, mix(face, shade, 0.25)))
        cv.fill(circle(64, 61, 57) & round_rect(14, 8, 114, 52, 30),
                vertical(8, with_alpha(WHITE, 0.18), 52, with_alpha(WHITE, 0.02)))
        return cv

    return build


def build_panel():
    cv = Canvas(800, 900)
    cv.fill(round_rect(0, 0, 800, 900, 56), NAVY_DEEP)
    cv.fill(round_rect(0, 0, 800, 884, 56), NAVY_EDGE)
    cv.fill(round_rect(8, 8, 792, 876, 48), vertical(8, NAVY_LIGHT, 876, NAVY))
    return cv


def build_panel_dropdown():
    cv = Canvas(180, 620)
    cv.fill(round_rect(0, 0, 180, 620, 40), NAVY_DEEP)
    cv.fill(round_rect(0, 0, 180, 608, 40), NAVY_EDGE)
    cv.fill(round_rect(6, 6, 174, 602, 34), vertical(6, NAVY_LIGHT, 602, NAVY))
    return cv


def build_callout():
    cv = Canvas(880, 140)
    cv.shadow(round_rect(0, 0, 880, 140, 64), 0, 6, 8, 0.35)
    cv.fill(round_rect(0, 0, 880, 140, 64), NAVY_DEEP)
    cv.fill(round_rect(0, 0, 880, 130, 64), NAVY_EDGE)
    cv.fill(round_rect(6, 6, 874, 124, 58), vertical(6, NAVY_LIGHT, 124, NAVY))
    return cv


def build_pill():
    cv = Canvas(300, 88)
    cv.fill(round_rect(0, 0, 300, 88, 44), with_alpha(NAVY_DEEP, 0.62))
    cv.fill(round_rect(0, 0, 300, 88, 44).outline(4).moved(0, 0) & round_rect(0, 0, 300, 88, 44),
            with_alpha(WHITE, 0.10))
    return cv


def build_overlay():
    cv = Canvas(4, 4)
    cv.fill(round_rect(-1, -1, 5, 5, 0), with_alpha(BLACK, 0.62))
    return cv


def draw_coin(cv, cx, cy, r):
    cv.fill(circle(cx, cy + r * 0.09, r), GOLD_DARK)
    cv.fill(circle(cx, cy, r), vertical(cy - r, GOLD_LIGHT, cy + r, GOLD))
    cv.fill(circle(cx, cy, r * 0.74).outline(r * 0.08), with_alpha(GOLD_DARK, 0.75))
    star = polygon(star_points(cx, cy + r * 0.02, r * 0.42, r * 0.19)).grow(r * 0.04)
    cv.fill(star.moved(0, r * 0.05), with_alpha(WHITE, 0.55))
    cv.fill(star, GOLD_DARK)
    cv.fill(arc(cx, cy, r * 0.86, r * 0.09, 200, 250), with_alpha(WHITE, 0.75))


def build_coin():
    cv = Canvas(128, 128)
    draw_coin(cv, 64, 60, 56)
    return cv


def star_shape(cx, cy, outer):
    return polygon(star_points(cx, cy, outer * 0.9, outer * 0.39)).grow(outer * 0.1)


def build_star():
    cv = Canvas(128, 128)
    s = star_shape(64, 66, 58)
    cv.fill(s.moved(0, 6), GOLD_DARK)
    cv.fill(s, vertical(10, GOLD_LIGHT, 118, GOLD))
    cv.fill(polygon(star_points(64, 66, 30, 13)).grow(4) & round_rect(0, 0, 128, 64, 0), with_alpha(WHITE, 0.25))
    return cv


def build_star_empty():
    cv = Canvas(128, 128)
    s = star_shape(64, 66, 58)
    cv.fill(s.moved(0, 6), NAVY_DEEP)
    cv.fill(s, vertical(10, hex_color("56648F"), 118, hex_color("3E4A74")))
    return cv


def build_badge_new():
    cv = Canvas(64, 64)
    cv.shadow(circle(32, 32, 28), 0, 2, 3, 0.35)
    cv.fill(circle(32, 32, 29), WHITE)
    cv.fill(circle(32, 32, 24), vertical(8, hex_color("FF6B6E"), 56, RED))
    cv.fill(capsule(32, 19, 32, 35, 4.2), WHITE)
    cv.fill(circle(32, 45, 4.4), WHITE)
    return cv


def build_particle():
    cv = Canvas(64, 64)
    cv.fill(circle(32, 32, 30), radial(32, 32, 30, with_alpha(WHITE, 1.0), with_alpha(WHITE, 0.0)))
    cv.fill(circle(32, 32, 8), WHITE, soft=6)
    return cv


def hand_shape():
    """A hand pointing up with its index finger, the tip at (84, 22) of 192 x 192."""
    index = capsule(84, 36, 84, 104, 15)
    knuckles = union(capsule(112, 98, 112, 118, 14), capsule(136, 104, 136, 122, 13),
                     capsule(156, 112, 156, 128, 11))
    palm = round_rect(64, 98, 166, 172, 26)
    thumb = capsule(70, 132, 44, 106, 14)
    cuff = round_rect(80, 164, 152, 188, 8)
    return union(index, knuckles, palm, thumb, cuff)


def build_hand():
    cv = Canvas(192, 192)
    shape = hand_shape()
    # A navy rim keeps the white hand readable over white cubes and the light floor alike.
    cv.shadow(shape.grow(6), 0, 6, 6, 0.35)
    cv.fill(shape.grow(6), NAVY_DEEP)
    cv.fill(shape, vertical(20, WHITE, 188, MIST))
    cv.fill(round_rect(80, 164, 152, 188, 8), vertical(164, NAVY_EDGE, 188, NAVY_LIGHT))
    return cv


def build_touch_ring():
    cv = Canvas(96, 96)
    cv.fill(arc(48, 48, 36, 8, 0, 360), with_alpha(WHITE, 0.9))
    cv.fill(circle(48, 48, 22), with_alpha(WHITE, 0.35))
    return cv


def make_banner(color):
    faces = {"green": BUTTON_COLORS["green"], "red": BUTTON_COLORS["red"], "gold": (GOLD, GOLD_DARK)}
    face, shade = faces[color]
    back = mix(shade, BLACK, 0.18)

    def build():
        cv = Canvas(800, 180)
        left_tail = polygon([(4, 46), (120, 46), (120, 160), (4, 160), (44, 103)])
        right_tail = polygon([(796, 46), (680, 46), (680, 160), (796, 160), (756, 103)])
        cv.fill(left_tail.grow(4), back)
        cv.fill(right_tail.grow(4), back)
        cv.fill(polygon([(76, 132), (122, 132), (122, 164)]), mix(back, BLACK, 0.3))
        cv.fill(polygon([(724, 132), (678, 132), (678, 164)]), mix(back, BLACK, 0.3))
        draw_plate(cv, 70, 8, 730, 140, 26, face, shade, 12, gloss=0.12)
        return cv

    return build


# --- Icons (white glyphs on a 128 x 128 canvas) ------------------------------------------------


# Glyphs are designed edge to edge on 128 x 128 and drawn at this scale, so an icon laid over a
# round button of the same size sits in it with a comfortable margin.
ICON_SCALE = 0.74


def icon(shape_fn):
    def build():
        cv = Canvas(128, 128)
        draw_glyph(cv, shape_fn().scaled(ICON_SCALE, 64, 62))
        return cv

    return build


def glyph_play():
    return polygon([(48, 36), (48, 92), (94, 64)]).grow(8)


def glyph_home():
    roof = polygon([(64, 22), (20, 62), (108, 62)]).grow(5)
    body = round_rect(32, 52, 96, 106, 9)
    door = round_rect(54, 76, 74, 112, 6)
    return (roof | body) - door


def glyph_replay():
    cx, cy, r = 64, 66, 33
    a_end = 250
    t = math.radians(a_end)
    ex, ey = cx + r * math.cos(t), cy + r * math.sin(t)
    tx, ty = -math.sin(t), math.cos(t)
    head = arrow_head(ex + tx * 20, ey + ty * 20, tx, ty, 30, 22).grow(2.5)
    return arc(cx, cy, r, 14, -25, a_end - 8) | head


def glyph_next():
    shaft = capsule(24, 64, 78, 64, 10)
    head = polygon([(66, 30), (66, 98), (104, 64)]).grow(6)
    return shaft | head


def glyph_settings():
    cx, cy = 64, 64
    teeth = []
    for k in range(8):
        pts = rotate_points([(-6, -50), (6, -50), (9, -34), (-9, -34)], 0, 0, k * 45 + 22.5)
        teeth.append(polygon([(cx + x, cy + y) for x, y in pts]).grow(4))
    body = union(circle(cx, cy, 38), *teeth)
    return body - circle(cx, cy, 15)


def speaker():
    return polygon([(20, 50), (40, 50), (64, 28), (64, 100), (40, 78), (20, 78)]).grow(5)


def glyph_sound_on():
    return union(speaker(), arc(68, 64, 19, 10, -48, 48), arc(68, 64, 37, 10, -52, 52))


def glyph_sound_off():
    return union(speaker(), capsule(82, 50, 108, 76, 5.5), capsule(108, 50, 82, 76, 5.5))


def phone():
    return round_rect(42, 18, 86, 110, 12) - round_rect(51, 30, 77, 88, 4) | circle(64, 98, 5)


def glyph_vibration_on():
    left = polyline([(28, 38), (18, 51), (28, 64), (18, 77), (28, 90)], 4.5)
    right = polyline([(100, 38), (110, 51), (100, 64), (110, 77), (100, 90)], 4.5)
    return union(phone(), left, right)


def glyph_vibration_off():
    left = polyline([(28, 38), (18, 51), (28, 64), (18, 77), (28, 90)], 4.5)
    right = polyline([(100, 38), (110, 51), (100, 64), (110, 77), (100, 90)], 4.5)
    base = union(phone(), left, right)
    slash = capsule(22, 22, 106, 106, 6)
    return (base - capsule(22, 22, 106, 106, 13)) | slash


def glyph_restore():
    cx, cy, r = 64, 64, 34
    parts = []
    for a0, a1 in ((25, 150), (205, 330)):
        t = math.radians(a1)
        ex, ey = cx + r * math.cos(t), cy + r * math.sin(t)
        tx, ty = -math.sin(t), math.cos(t)
        parts.append(arc(cx, cy, r, 12, a0, a1 - 6))
        parts.append(arrow_head(ex + tx * 16, ey + ty * 16, tx, ty, 26, 19).grow(2))
    return union(*parts)


def glyph_rate():
    return polygon(star_points(64, 67, 50, 21)).grow(6)


def glyph_close():
    return capsule(38, 38, 90, 90, 10) | capsule(90, 38, 38, 90, 10)


def glyph_shop():
    body = polygon([(30, 48), (98, 48), (104, 104), (24, 104)]).grow(7)
    handle = arc(64, 46, 19, 9, 180, 360)
    holes = circle(46, 60, 5) | circle(82, 60, 5)
    return (body - holes) | (handle - body.grow(-2))


def glyph_video():
    body = round_rect(14, 36, 86, 92, 13)
    lens = polygon([(90, 64), (112, 44), (112, 84)]).grow(4)
    play = polygon([(41, 51), (41, 77), (62, 64)]).grow(2)
    return (body - play) | lens


def glyph_x3():
    x = capsule(20, 56, 46, 92, 6.5) | capsule(46, 56, 20, 92, 6.5)
    three = arc(82, 47, 17, 13, -165, 90) | arc(82, 81, 17, 13, -90, 165)
    return x | three


def glyph_lock():
    body = round_rect(30, 56, 98, 110, 12)
    shackle = arc(64, 46, 21, 12, 180, 360) | capsule(43, 46, 43, 60, 6) | capsule(85, 46, 85, 60, 6)
    keyhole = circle(64, 78, 8) | capsule(64, 78, 64, 94, 4)
    return (body - keyhole) | shackle


# --- MainMenu logo -----------------------------------------------------------------------------

FONT = {
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
}


def text_cells(text):
    """Cells (col, row) of a word in the 5 x 7 font, one empty column between letters."""
    cells, col = [], 0
    for ch in text:
        rows = FONT[ch]
        for r, line in enumerate(rows):
            for c, bit in enumerate(line):
                if bit == "#":
                    cells.append((col + c, r))
        col += len(rows[0]) + 1
    return cells, col - 1


def draw_cubes(cv, cells, ox, oy, size, face_top, face_bottom, side):
    gap = size * 0.08
    r = size * 0.2
    depth = size * 0.2
    for c, rr in cells:
        x, y = ox + c * size, oy + rr * size
        cv.fill(round_rect(x + gap, y + gap, x + size - gap, y + size - gap + depth, r), side)
    for c, rr in cells:
        x, y = ox + c * size, oy + rr * size
        cv.fill(round_rect(x + gap, y + gap, x + size - gap, y + size - gap, r),
                vertical(y + gap, face_top, y + size - gap, face_bottom))
        cv.fill(round_rect(x + gap * 2.2, y + gap * 1.8, x + size * 0.52, y + size * 0.3, r * 0.5),
                with_alpha(WHITE, 0.45))


def build_logo():
    w, h = 900, 420
    cv = Canvas(w, h)
    size = 23.0
    line_gap = 1.6
    words = [("GRID", (WHITE, hex_color("DDE4F7"), hex_color("9AA8CF"))),
             ("EATER", (GOLD_LIGHT, GOLD, GOLD_DARK))]
    total_rows = 14 + line_gap
    oy = (h - total_rows * size - size * 0.4) / 2.0
    layout = []
    for i, (word, colors) in enumerate(words):
        cells, cols = text_cells(word)
        ox = (w - cols * size) / 2.0
        layout.append((cells, ox, oy + i * (7 + line_gap) * size, colors))
    # One soft shadow under both words makes them sit on the screen rather than float.
    for cells, ox, top, _ in layout:
        for c, rr in cells:
            x, y = ox + c * size, top + rr * size
            cv.fill(round_rect(x + 6, y + 14, x + size + 6, y + size + 14, size * 0.25), SHADOW, soft=10,
                    opacity=0.5)
    # An opaque navy backing merges each word's cubes into one sticker-like silhouette.
    pad = size * 0.2
    for cells, ox, top, _ in layout:
        for c, rr in cells:
            x, y = ox + c * size, top + rr * size
            cv.fill(round_rect(x - pad, y - pad, x + size + pad, y + size + pad * 1.6, size * 0.45), NAVY_DEEP)
    # A few loose cubes around the words: white ones to eat, red ones to avoid.
    loose = [(96, 84, 26, WHITE), (786, 96, 22, RED), (70, 300, 22, RED), (808, 300, 28, WHITE)]
    for x, y, s, col in loose:
        face_bottom = mix(col, hex_color("9AA8CF"), 0.5) if col == WHITE else mix(col, BLACK, 0.12)
        side = hex_color("9AA8CF") if col == WHITE else mix(col, BLACK, 0.35)
        cv.fill(round_rect(x + 4, y + 9, x + s + 4, y + s + 9, s * 0.25), SHADOW, soft=7, opacity=0.45)
        cv.fill(round_rect(x - 4, y - 4, x + s + 4, y + s + 6, s * 0.4), NAVY_DEEP)
        draw_cubes(cv, [(0, 0)], x, y, s, col, face_bottom, side)
    for cells, ox, top, (c_top, c_bottom, c_side) in layout:
        draw_cubes(cv, cells, ox, top, size, c_top, c_bottom, c_side)
    return cv


# --- UISkin ------------------------------------------------------------------------------------

ROW_W, ROW_H = 280, 320
BAND_H = 76


def draw_row_card(cv, border, inner_top, inner_bottom, band, border_width):
    cv.fill(round_rect(2, 6, ROW_W - 2, ROW_H - 2, 34), NAVY_DEEP)
    cv.fill(round_rect(2, 2, ROW_W - 2, ROW_H - 8, 34), border)
    inset = 2 + border_width
    inner = round_rect(inset, inset, ROW_W - inset, ROW_H - 8 - border_width, 34 - border_width)
    cv.fill(inner, vertical(inset, inner_top, ROW_H, inner_bottom))
    cv.fill(inner & round_rect(0, ROW_H - 8 - border_width - BAND_H, ROW_W, ROW_H, 0), band)


def corner_badge(cv, face, glyph_fn, cx=ROW_W - 46, cy=46, r=30):
    cv.shadow(circle(cx, cy, r), 0, 3, 4, 0.4)
    cv.fill(circle(cx, cy, r), face)
    scale = r * 1.25 / 64.0
    cv.fill(glyph_fn().scaled(scale, 64, 64).moved(cx - 64, cy - 64), WHITE)


def glyph_check():
    return polyline([(30, 66), (54, 90), (98, 40)], 10)


def build_row_using():
    cv = Canvas(ROW_W, ROW_H)
    green, green_dark = BUTTON_COLORS["green"]
    cv.fill(round_rect(2, 2, ROW_W - 2, ROW_H - 2, 36), with_alpha(green, 0.35), soft=3)
    draw_row_card(cv, green, hex_color("2F5A66"), hex_color("24434F"), green_dark, 10)
    corner_badge(cv, green, glyph_check)
    return cv


def build_row_unlock():
    cv = Canvas(ROW_W, ROW_H)
    draw_row_card(cv, MIST, NAVY_LIGHT, NAVY, hex_color("4A5A8E"), 6)
    return cv


def build_row_lock():
    cv = Canvas(ROW_W, ROW_H)
    draw_row_card(cv, hex_color("2A3354"), hex_color("121832"), hex_color("0E1328"), hex_color("090D1E"), 6)
    corner_badge(cv, hex_color("5A6488"), glyph_lock)
    return cv


# The skin previews (UISkin/Skin/<id>) are not drawn here: tools/render-skin-previews renders each
# skin of the catalogue from its own mesh and texture. They are listed in the README all the same.
SKIN_PREVIEW_SIZE = 200


def skin_preview_ids(root):
    with open(os.path.join(root, "resources", "StreamingAssets", "SkinData.json"), encoding="utf-8") as f:
        return [skin["skinId"] for skin in json.load(f)["GridData"]]


# --- registry ----------------------------------------------------------------------------------

SPRITES = []


def sprite(path, build, about):
    SPRITES.append((path, build, about))


BUTTON_USES = {
    "green": "play, next, buy, use",
    "blue": "skin shop and secondary actions",
    "orange": "rewards: triple reward, revive",
    "red": "danger: fail screen, quit",
    "grey": "neutral or disabled: close, later",
}
for _c in BUTTON_COLORS:
    sprite("Common/button_" + _c, make_button(_c), "rounded button base, %s (%s)" % (_c, BUTTON_USES[_c]))
for _c in BUTTON_COLORS:
    sprite("Common/round_" + _c, make_round_button(_c), "round button base, %s, for icon buttons" % _c)
sprite("Common/panel", build_panel, "dialog and buy-panel background (navy, light edge)")
sprite("Common/panel_dropdown", build_panel_dropdown, "HUD settings drop-down panel background")
sprite("Common/pill", build_pill, "translucent capsule behind the coin counter and level label")
sprite("Common/overlay", build_overlay, "dim full-screen overlay (black, 62% alpha); stretch it")
sprite("Common/coin", build_coin, "coin icon (counters, prices, revive button, flying coins)")
sprite("Common/star", build_star, "gold star (rate-us stars, filled)")
sprite("Common/star_empty", build_star_empty, "unfilled star for the rate-us dialog")
sprite("Common/badge_new", build_badge_new, "red \"!\" dot: the new-skin badge")
sprite("Common/particle", build_particle, "soft white glow dot for fireworks; tint it")
sprite("Common/callout", build_callout, "wide navy plate with a light rim: first-play hint texts over the board")
sprite("Common/hand", build_hand, "white pointing hand with a navy rim, fingertip at (84, 22): the first-play hint")
sprite("Common/touch_ring", build_touch_ring, "white ring where a finger touches the board (first-play hint)")
for _c in ("green", "red", "gold"):
    sprite("Common/banner_" + _c, make_banner(_c), "title ribbon, %s (win: green, fail: red, bonus: gold)" % _c)

for _name, _fn, _about in [
    ("play", glyph_play, "play triangle"),
    ("home", glyph_home, "home"),
    ("replay", glyph_replay, "replay (circular arrow)"),
    ("next", glyph_next, "next arrow"),
    ("settings", glyph_settings, "settings gear"),
    ("sound_on", glyph_sound_on, "sound on (speaker with waves)"),
    ("sound_off", glyph_sound_off, "sound off (speaker with a cross)"),
    ("vibration_on", glyph_vibration_on, "vibration on (shaking phone)"),
    ("vibration_off", glyph_vibration_off, "vibration off (phone, struck through)"),
    ("restore", glyph_restore, "restore purchases (two circular arrows)"),
    ("rate", glyph_rate, "rate us (star)"),
    ("close", glyph_close, "close (X)"),
    ("shop", glyph_shop, "skin shop (shopping bag)"),
    ("video", glyph_video, "video reward (camera)"),
    ("x3", glyph_x3, "triple reward label \"x3\""),
    ("lock", glyph_lock, "lock"),
    ("check", glyph_check, "check mark"),
]:
    sprite("Icons/" + _name, icon(_fn), "white icon: " + _about)

sprite("MainMenu/logo", build_logo, "title logo \"GRID EATER\" in cube letters with shadow")
sprite("UISkin/using", build_row_using, "skin row frame: worn skin (green border, check badge)")
sprite("UISkin/unlock", build_row_unlock, "skin row frame: owned skin (light neutral border)")
sprite("UISkin/lock", build_row_lock, "skin row frame: locked skin (dark, lock badge)")


# --- output ------------------------------------------------------------------------------------

README_HEAD = """# UI sprites

Generated by `tools/gen_sprites.py` (do not edit the PNGs by hand; change the script and rerun it:
`python3 tools/gen_sprites.py`). Reference a sprite by its resource path without extension, e.g.
`UI/Icons/play`. Sizes are in pixels at the 1080 x 1920 canvas reference resolution.

Layout notes:
- Button bases have a 12 px darker lip at the bottom; centre labels and icons on the upper part
  (about 6 px above the image centre).
- Icons are white on transparent with their own margin: laid over a `round_*` base at the same size,
  or at about 120 x 120 over a `button_*` base, they need no further scaling.
- Skin row frames (`UISkin/using`, `unlock`, `lock`) keep the bottom 76 px as a darker band for the
  "USE" / "USING" label or the price; the preview goes above it. `using` and `lock` carry a badge
  in the top-right corner.
- `UISkin/Skin/<id>` holds one preview per skin id, 0 to %d, rendered from the skin's own mesh and
  texture by `render-skin-previews` (tools/render-skin-previews), not by this script.

| Sprite | Size | What it is |
|---|---|---|
"""


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description="Draw the game's UI sprites.")
    parser.add_argument("--out", default=os.path.join(root, "resources", "UI"))
    parser.add_argument("--only", default="", help="only sprites whose path starts with this")
    parser.add_argument("--sheet", default="", help="also write a contact sheet PNG here")
    args = parser.parse_args()

    rows = []
    drawn = []
    for path, build, about in SPRITES:
        if not path.startswith(args.only):
            continue
        cv = build()
        rgba = cv.rgba_bytes()
        file_path = os.path.join(args.out, path + ".png")
        os.makedirs(os.path.dirname(file_path), exist_ok=True)
        with open(file_path, "wb") as f:
            f.write(png_bytes(cv.w, cv.h, rgba))
        rows.append("| `UI/%s` | %d x %d | %s |" % (path, cv.w, cv.h, about))
        drawn.append((cv, rgba))
        print("%-28s %4d x %-4d" % (path, cv.w, cv.h))

    if not args.only:
        skin_ids = skin_preview_ids(root)
        for skin_id in skin_ids:
            rows.append("| `UI/UISkin/Skin/%d` | %d x %d | preview of skin id %d |"
                        % (skin_id, SKIN_PREVIEW_SIZE, SKIN_PREVIEW_SIZE, skin_id))
        with open(os.path.join(args.out, "README.md"), "w", encoding="utf-8") as f:
            f.write(README_HEAD % max(skin_ids) + "\n".join(rows) + "\n")
    if args.sheet:
        write_sheet(args.sheet, drawn)


def write_sheet(path, drawn, width=1400):
    """Lays the sprites out on a navy background, to look at them all at once."""
    pad = 16
    x = y = pad
    row_h = 0
    places = []
    for cv, rgba in drawn:
        if x + cv.w + pad > width:
            x, y = pad, y + row_h + pad
            row_h = 0
        places.append((x, y, cv, rgba))
        x += cv.w + pad
        row_h = max(row_h, cv.h)
    height = y + row_h + pad
    bg = bytearray(bytes((0x1F, 0x2A, 0x4D, 255)) * (width * height))
    for ox, oy, cv, rgba in places:
        for yy in range(cv.h):
            for xx in range(cv.w):
                i = (yy * cv.w + xx) * 4
                a = rgba[i + 3] / 255.0
                if a == 0:
                    continue
                j = ((oy + yy) * width + ox + xx) * 4
                for k in range(3):
                    bg[j + k] = int(round(rgba[i + k] * a + bg[j + k] * (1 - a)))
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, bytes(bg)))


if __name__ == "__main__":
    main()
