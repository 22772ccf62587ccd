#!/usr/bin/env python3
"""Writes the shipped level files resources/Level/Level1.json ... Level30.json.

Levels are drawn as text pictures, top row first: '.' empty, 'o' good cube (a coin on every
fifth level), 'x' bad cube. Before writing, every level is swept through its animation: every
piece must stay within the eater's reach (|x| <= 9, |y| <= 18) and away from its start
(0, -16.5) at any time, or the script stops with the level and the piece at fault.

    python3 tools/levelgen.py            # write the files
    python3 tools/levelgen.py --check    # only sweep, write nothing
"""

import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "resources" / "Level"

REACH_X = 9.0
REACH_Y = 18.0
START = (0.0, -16.5)
START_CLEARANCE = 3.0

# Easing codes used here.
LINEAR, IN_OUT_SINE, IN_OUT_QUAD, IN_OUT_CUBIC = 1, 4, 7, 10
# Loop codes.
RESTART, YOYO, INCREMENTAL = 0, 1, 2

CODES = {".": 0, "o": 1, "x": 2}


def cells(picture):
    """Text picture (top row first) -> (width, height, gridIndex column by column, lowest row first)."""
    rows = [r.strip() for r in picture.split("\n") if r.strip()]
    height = len(rows)
    width = max(len(r) for r in rows)
    rows = [r.ljust(width, ".") for r in rows]
    index = []
    for c in range(width):
        for r in range(height):
            index.append(CODES[rows[height - 1 - r][c]])
    return width, height, index


def block(w, h, ch="o"):
    return "\n".join(ch * w for _ in range(h))


def grid(picture, pos=(0, 0), *, turn=None, path=None, delay=0.0, alone=False, ease=IN_OUT_QUAD):
    """turn: (angle, seconds, ease, loop[, delay]); path: list of ((dx, dy), seconds)."""
    width, height, index = cells(picture)
    g = {
        "width": width,
        "height": height,
        "animType": 0,
        "moveDelay": delay,
        "isAlone": alone,
        "moveDuration": [],
        "movePath": [],
        "moveEase": ease,
        "rotateDuration": 0,
        "rotateDelay": 0,
        "angle": 0,
        "rotateEase": LINEAR,
        "rotateLoopType": INCREMENTAL,
        "girdPos": {"x": pos[0], "y": pos[1], "z": 0},
        "gridIndex": index,
        "isFixed": False,
    }
    if turn or path:
        g["animType"] = 1
    if turn:
        angle, seconds, rease, loop = turn[:4]
        g["angle"] = angle
        g["rotateDuration"] = seconds
        g["rotateEase"] = rease
        g["rotateLoopType"] = loop
        g["rotateDelay"] = turn[4] if len(turn) > 4 else 0
    if path:
        g["movePath"] = [{"x": d[0], "y": d[1], "z": 0} for d, _ in path]
        g["moveDuration"] = [s for _, s in path]
    return g


def slide(dx, dy, seconds):
    """Out and back again: a path that ends where it starts."""
    return [((dx, dy), seconds), ((-2 * dx, -2 * dy), 2 * seconds), ((dx, dy), seconds)]


def loop(points, seconds):
    """A closed walk through the given displacements (which must add up to zero)."""
    return [(p, seconds) for p in points]


# ---------------------------------------------------------------------------------------------
# The levels. Every fifth one is a bonus level: its 'o' cells become coins.
# Levels 1-3 teach (no bad cube, then still ones, then one slow bad grid); after them the ordinary
# levels go from easy to hard as measured by level-check --play's human-like player (tools/
# difficulty_curve.py prints the figures), and the bonus levels in between stay a rest.

LEVELS = {}


def level(n):
    def register(fn):
        LEVELS[n] = fn
        return fn

    return register


@level(1)
def _():
    # A first taste: one small still block straight ahead.
    return [grid(block(5, 3), (0, 0))]


@level(2)
def _():
    # Still only good cubes, a rounder shape to sweep.
    return [grid("""
        .ooo.
        ooooo
        ooooo
        .ooo.
        """, (0, 2))]


@level(3)
def _():
    # First bad cubes: a short fence drifting slowly from side to side, easy to walk around.
    return [
        grid(block(7, 4), (0, 5)),
        grid("xxx", (0, 0), path=slide(3, 0, 3)),
    ]


@level(4)
def _():
    # A windmill whose blade tips bite.
    return [grid("""
        ...x...
        ...o...
        ...o...
        xooooox
        ...o...
        ...o...
        ...x...
        """, (0, 4), turn=(360, 9, LINEAR, INCREMENTAL))]


@level(5)
def _():
    # Bonus: a wide field of coins and a turning ring.
    return [
        grid(block(11, 5), (0, 8)),
        grid("""
            .ooo.
            oo.oo
            o...o
            oo.oo
            .ooo.
            """, (0, -3), turn=(360, 8, LINEAR, INCREMENTAL)),
    ]


@level(6)
def _():
    # A plus sign spinning slowly.
    return [grid("""
        ..o..
        ..o..
        ooooo
        ..o..
        ..o..
        """, (0, 3), turn=(360, 10, LINEAR, INCREMENTAL))]


@level(7)
def _():
    # Drops in, then turns while it sways.
    return [grid("""
        xooooox
        o.....o
        o.ooo.o
        o.....o
        xooooox
        """, (0, 14), path=[((0, -10), 2), ((2, 0), 1.5), ((-2, 0), 1.5)], alone=True, delay=0.5,
        turn=(90, 2.5, IN_OUT_CUBIC, INCREMENTAL, 2.5))]


@level(8)
def _():
    # A block walking round a square.
    return [
        grid("""
            ooooo
            oo.oo
            ooooo
            """, (-2, 1), path=loop([(4, 0), (0, 5), (-4, 0), (0, -5)], 1.5)),
        grid("xx", (0, 13)),
    ]


@level(9)
def _():
    # A block gliding from side to side.
    return [grid(block(7, 4), (0, 4), path=slide(4, 0, 2))]


@level(10)
def _():
    # Bonus: three generous fields, one of them turning.
    return [
        grid(block(6, 4), (-5, 11)),
        grid(block(6, 4), (5, 11)),
        grid("""
            ..ooo..
            .ooooo.
            ooooooo
            .ooooo.
            ..ooo..
            """, (0, 0), turn=(360, 12, LINEAR, INCREMENTAL)),
    ]


@level(11)
def _():
    # An entry move: the block drops into place, then sways.
    return [grid("""
        ooooo
        ooxoo
        ooooo
        """, (0, 13), path=[((0, -9), 1.5), ((3, 0), 1.5), ((-6, 0), 3), ((3, 0), 1.5)],
        alone=True, delay=0.5)]


@level(12)
def _():
    # A fan swinging back and forth, bad cubes on its rim.
    return [
        grid("""
            x.....x
            o.....o
            .o...o.
            ..ooo..
            """, (0, 2), turn=(90, 2.5, IN_OUT_SINE, YOYO)),
        grid(block(7, 2), (0, 10)),
    ]


@level(13)
def _():
    # A large turning frame: white edge, bad teeth inside.
    return [grid("""
        ooooooooo
        o.......o
        o.x...x.o
        o.......o
        o.......o
        o.......o
        o.x...x.o
        o.......o
        ooooooooo
        """, (0, 4), turn=(360, 16, LINEAR, INCREMENTAL))]


@level(14)
def _():
    # A zigzag walk with bad eyes.
    return [
        grid("""
            oooooo
            oxooxo
            oooooo
            """, (0, 3), path=loop([(4, 3), (-8, 0), (4, -3)], 1.6)),
        grid(block(6, 2), (0, 13), path=slide(-3, 0, 1.6)),
    ]


@level(15)
def _():
    # Bonus: a spinning spiral of coins over a field.
    return [
        grid("""
            ooooooo
            o......
            o.oooo.
            o.o..o.
            o.o....
            o.ooooo
            o......
            """, (0, 2), turn=(360, 10, LINEAR, INCREMENTAL)),
        grid(block(13, 3), (0, 13)),
    ]


@level(16)
def _():
    # Two columns bobbing out of step.
    return [
        grid(block(3, 5), (-5, 4), path=slide(0, 3, 1.5)),
        grid(block(3, 5), (5, 4), path=slide(0, -3, 1.5)),
        grid("x.x", (0, 4)),
    ]


@level(17)
def _():
    # Two halves slide in from the sides, then breathe in and out.
    left = [((3, 0), 1.2), ((-1.5, 0), 1.2), ((1.5, 0), 1.2)]
    right = [((-3, 0), 1.2), ((1.5, 0), 1.2), ((-1.5, 0), 1.2)]
    return [
        grid(block(3, 7), (-7, 5), path=left, alone=True, delay=0.3),
        grid(block(3, 7), (7, 5), path=right, alone=True, delay=0.3),
        grid("x\nx\nx", (0, 5)),
    ]


@level(18)
def _():
    # Two wheels turning against each other.
    wheel = """
        .ooo.
        oo.oo
        o.x.o
        oo.oo
        .ooo.
        """
    return [
        grid(wheel, (-4.5, 8), turn=(360, 6, LINEAR, INCREMENTAL)),
        grid(wheel, (4.5, 0), turn=(-360, 6, LINEAR, INCREMENTAL)),
    ]


@level(19)
def _():
    # A bad turnstile in the middle; good corners around it.
    return [
        grid("""
            ...x...
            ...x...
            ...x...
            xxx.xxx
            ...x...
            ...x...
            ...x...
            """, (0, 3), turn=(360, 7, LINEAR, INCREMENTAL)),
        grid(block(3, 3), (-7, 12)),
        grid(block(3, 3), (7, 12)),
        grid(block(3, 3), (-7, -6)),
        grid(block(3, 3), (7, -6)),
    ]


@level(20)
def _():
    # Bonus: coins on the move everywhere.
    return [
        grid(block(4, 4), (-5, 12), path=slide(0, -2, 1.2)),
        grid(block(4, 4), (5, 12), path=slide(0, 2, 1.2)),
        grid(block(9, 3), (0, 4), path=slide(3, 0, 2)),
        grid(block(5, 5), (0, -5), turn=(360, 8, LINEAR, INCREMENTAL)),
    ]


@level(21)
def _():
    # Four little spinners round a still bad cross.
    spinner = "ooo\noxo\nooo"
    return [
        grid(spinner, (-5.5, 11), turn=(360, 3, LINEAR, INCREMENTAL)),
        grid(spinner, (5.5, 11), turn=(-360, 3, LINEAR, INCREMENTAL)),
        grid(spinner, (-5.5, -1), turn=(-360, 3, LINEAR, INCREMENTAL)),
        grid(spinner, (5.5, -1), turn=(360, 3, LINEAR, INCREMENTAL)),
        grid("""
            .x.
            xxx
            .x.
            """, (0, 5)),
    ]


@level(22)
def _():
    # Gates: bad walls with openings, good rows waiting behind them.
    return [
        grid("xxxxx", (-6, -5)),
        grid("xxxxx", (6, -5)),
        grid(block(9, 2), (0, -1)),
        grid("xxxxxx", (-2.5, 4), path=slide(3, 0, 2)),
        grid(block(13, 2), (0, 9)),
    ]


@level(23)
def _():
    # Several small still islands, each with one bad corner.
    return [
        grid("ooo\nooo\nxoo", (-5, 10)),
        grid("ooo\nooo\noox", (5, 10)),
        grid("ooo\noxo\nooo", (0, 4)),
        grid("xoo\nooo\nooo", (-5, -2)),
        grid("oox\nooo\nooo", (5, -2)),
    ]


@level(24)
def _():
    # A turning ring around a bad heart.
    return [grid("""
        ..ooooo..
        .o.....o.
        o.......o
        o...x...o
        o..xxx..o
        o...x...o
        o.......o
        .o.....o.
        ..ooooo..
        """, (0, 4), turn=(-360, 14, LINEAR, INCREMENTAL))]


@level(25)
def _():
    # Bonus: a turning coin wheel with coin columns rising and falling beside it.
    return [
        grid("""
            ..ooooo..
            .ooooooo.
            ooooooooo
            ooooooooo
            ooooooooo
            .ooooooo.
            ..ooooo..
            """, (0, 5), turn=(360, 12, LINEAR, INCREMENTAL)),
        grid(block(2, 6), (-8, 4), path=slide(0, 3, 1.5)),
        grid(block(2, 6), (8, 4), path=slide(0, -3, 1.5)),
    ]


@level(26)
def _():
    # A sweeping bad wall between the eater and the prize.
    return [
        grid("xxxxxxx", (0, -7), path=slide(4.5, 0, 1.8)),
        grid(block(15, 3), (0, 0)),
        grid(block(11, 3), (0, 8)),
    ]


@level(27)
def _():
    # Two bad turnstiles turning opposite ways, good cubes in the lanes.
    arm = """
        ..x..
        ..x..
        xx.xx
        ..x..
        ..x..
        """
    return [
        grid(arm, (-4, 6), turn=(360, 6, LINEAR, INCREMENTAL)),
        grid(arm, (4, 6), turn=(-360, 6, LINEAR, INCREMENTAL)),
        grid("o\no\no\no\no\no\no\no\no", (0, 6)),
        grid(block(15, 2), (0, 14)),
        grid(block(11, 2), (0, -3)),
    ]


@level(28)
def _():
    # Enters, then circles a square while turning slowly; two bad cubes with room round them.
    return [grid("""
        ooooooo
        oxooooo
        ooooooo
        ooooooo
        ooooooo
        oooooxo
        ooooooo
        """, (0, 12), path=[((0, -7), 1.5), ((2, 2), 2.5), ((-2, 2), 2.5), ((-2, -2), 2.5), ((2, -2), 2.5)],
        alone=True, delay=0.5, turn=(360, 16, LINEAR, INCREMENTAL))]


@level(29)
def _():
    # The last test: three moving gates, each guarding a row.
    return [
        grid("xxxxxxx", (0, -10), path=slide(5, 0, 1.5)),
        grid(block(15, 2), (0, -5)),
        grid("xxxxxxx", (0, -1), path=slide(-5, 0, 1.3)),
        grid(block(15, 2), (0, 4)),
        grid("xxxxxxx", (0, 8), path=slide(5, 0, 1.1)),
        grid(block(15, 2), (0, 13)),
        grid("ooo\noxo\nooo", (0, 16), turn=(360, 5, LINEAR, INCREMENTAL)),
    ]


@level(30)
def _():
    # Bonus finale: a heart of coins, turning coin stars and a gliding field.
    return [
        grid("""
            .ooo...ooo.
            ooooo.ooooo
            ooooooooooo
            ooooooooooo
            .ooooooooo.
            ..ooooooo..
            ...ooooo...
            ....ooo....
            .....o.....
            """, (0, 8)),
        grid("""
            ..o..
            .ooo.
            ooooo
            .ooo.
            ..o..
            """, (-5.5, -3), turn=(360, 5, LINEAR, INCREMENTAL)),
        grid("""
            ..o..
            .ooo.
            ooooo
            .ooo.
            ..o..
            """, (5.5, -3), turn=(-360, 5, LINEAR, INCREMENTAL)),
        grid(block(11, 2), (0, 16), path=slide(2.5, 0, 2)),
    ]


# ---------------------------------------------------------------------------------------------
# The sweep: every place a piece can reach while its grid walks its path and turns.


def origins(g):
    """Points along the grid's path (start, entry move, and the repeating cycle, twice round)."""
    x, y = g["girdPos"]["x"], g["girdPos"]["y"]
    steps = [(p["x"], p["y"]) for p in g["movePath"]]
    if not steps:
        return [(x, y)]
    first = 1 if g["isAlone"] else 0
    walk = steps[:first] + steps[first:] * 3
    cycle = steps[first:]
    drift = (sum(p[0] for p in cycle), sum(p[1] for p in cycle))
    if cycle and (abs(drift[0]) > 1e-6 or abs(drift[1]) > 1e-6):
        raise SystemExit("path drifts by %s each cycle" % (drift,))
    points = [(x, y)]
    for dx, dy in walk:
        for k in range(1, 21):
            points.append((x + dx * k / 20, y + dy * k / 20))
        x, y = x + dx, y + dy
    return points


def angles(g):
    if g["animType"] == 0 or g["angle"] == 0:
        return [0.0]
    if g["rotateLoopType"] == INCREMENTAL or abs(g["angle"]) >= 360:
        return [float(a) for a in range(0, 360, 3)]
    steps = 30
    return [g["angle"] * k / steps for k in range(steps + 1)]


def pieces(g):
    w, h = g["width"], g["height"]
    for c in range(w):
        for r in range(h):
            code = g["gridIndex"][c * h + r]
            if code != 0:
                yield (c - w // 2, r - h // 2, code)


def sweep(n, grids):
    for i, g in enumerate(grids):
        where = "level %d, GridData[%d]" % (n, i)
        try:
            points = origins(g)
        except SystemExit as e:
            raise SystemExit("%s: %s" % (where, e))
        for px, py, _ in pieces(g):
            for a in angles(g):
                s, c = math.sin(math.radians(a)), math.cos(math.radians(a))
                rx, ry = px * c - py * s, px * s + py * c
                for ox, oy in points:
                    x, y = ox + rx, oy + ry
                    if abs(x) > REACH_X + 1e-6 or abs(y) > REACH_Y + 1e-6:
                        raise SystemExit("%s: piece (%d, %d) reaches (%.2f, %.2f), out of the eater's reach"
                                         % (where, px, py, x, y))
                    if math.hypot(x - START[0], y - START[1]) < START_CLEARANCE:
                        raise SystemExit("%s: piece (%d, %d) comes within %.1f of the eater's start"
                                         % (where, px, py, START_CLEARANCE))
    if not any(code == 1 for g in grids for _, _, code in pieces(g)):
        raise SystemExit("level %d has no good cube" % n)


# ---------------------------------------------------------------------------------------------
# Writing: one grid per block of lines, lists kept on one line.


def number(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, float) and v.is_integer():
        return str(int(v))
    return json.dumps(v)


# Keys whose default the game supplies are left out, so that a file shows only what matters.
DEFAULTS = {"animType": 0, "moveDelay": 0, "isAlone": False, "moveDuration": [], "movePath": [],
            "moveEase": IN_OUT_QUAD, "rotateDuration": 0, "rotateDelay": 0, "angle": 0,
            "rotateEase": LINEAR, "rotateLoopType": INCREMENTAL, "isFixed": False}


def compact(v):
    if isinstance(v, dict):
        return "{" + ",".join('"%s":%s' % (k, compact(x)) for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ",".join(compact(x) for x in v) + "]"
    if isinstance(v, str):
        return json.dumps(v)
    return number(v)


def render(grids):
    blocks = []
    for g in grids:
        kept = [(k, v) for k, v in g.items() if k not in DEFAULTS or DEFAULTS[k] != v]
        lines = ['  "%s": %s' % (k, compact(v)) for k, v in kept]
        blocks.append("{\n" + ",\n".join(lines) + "\n}")
    return '{"GridData": [\n' + ",\n".join(blocks) + "\n]}\n"


def build():
    out = {}
    for n in sorted(LEVELS):
        grids = LEVELS[n]()
        grids = [dict({"levelId": str(n)}, **g) for g in grids]
        sweep(n, grids)
        out[n] = grids
    if sorted(out) != list(range(1, len(out) + 1)):
        raise SystemExit("level numbers must run 1..N without a gap")
    return out


def main(argv):
    levels = build()
    if "--check" in argv:
        print("%d levels sweep clean" % len(levels))
        return 0
    OUT.mkdir(parents=True, exist_ok=True)
    for n, grids in levels.items():
        text = render(grids)
        json.loads(text)  # never write a file the game cannot read
        (OUT / ("Level%d.json" % n)).write_text(text, encoding="utf-8")
    print("wrote %d levels to %s" % (len(levels), OUT.relative_to(ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
