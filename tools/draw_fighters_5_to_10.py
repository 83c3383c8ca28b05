#!/usr/bin/env python3
# Draws the East fighter pictures of the idler, the Shadow, the shogun, the ninja, the komuso
# monk and the transformer (and the transformer's own West hit picture) as 32x32 XPM files.
#
# Usage: tools/draw_fighters_5_to_10.py [output folder]   (default: assets/pictures)
#
# Each figure is hand-drawn below as a grid of colour keys; the script adds the black outline,
# the oval shadow, the hit burst, motion dashes and sweat drops, so every pose of a job shares
# one drawing of the fighter.

import math
import os
import sys

SIZE = 32

# The 16 colours of the VGA palette, by the key used in the drawings; '.' is transparent.
PALETTE = {
    "k": "#000000",  # black
    "m": "#800000",  # maroon
    "g": "#008000",  # green
    "o": "#808000",  # olive
    "n": "#000080",  # navy
    "p": "#800080",  # purple
    "t": "#008080",  # teal
    "s": "#C0C0C0",  # silver
    "d": "#808080",  # grey
    "r": "#FF0000",  # red
    "l": "#00FF00",  # lime
    "y": "#FFFF00",  # yellow
    "b": "#0000FF",  # blue
    "M": "#FF00FF",  # magenta
    "c": "#00FFFF",  # cyan
    "w": "#FFFFFF",  # white
}
CLEAR = "."


def blank():
    return [[CLEAR] * SIZE for _ in range(SIZE)]


def parse(text):
    """A drawing: one line a row, '.' transparent, short rows padded on the right."""
    rows = [line for line in text.strip("\n").split("\n")]
    if len(rows) > SIZE:
        raise ValueError(f"drawing has {len(rows)} rows")
    grid = blank()
    for y, row in enumerate(rows):
        row = row.rstrip()
        if len(row) > SIZE:
            raise ValueError(f"row {y} has {len(row)} pixels: {row}")
        for x, key in enumerate(row):
            if key != CLEAR and key not in PALETTE:
                raise ValueError(f"unknown colour key {key!r} at {x},{y}")
            grid[y][x] = key
    return grid


def copy(grid):
    return [row[:] for row in grid]


def put(grid, x, y, key):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        grid[y][x] = key


def over(base, top):
    """Lays top over base; top's transparent pixels let base show."""
    out = copy(base)
    for y in range(SIZE):
        for x in range(SIZE):
            if top[y][x] != CLEAR:
                out[y][x] = top[y][x]
    return out


def outlined(figure, key="k"):
    """The figure with a one-pixel outline wherever it meets the transparent background."""
    out = copy(figure)
    for y in range(SIZE):
        for x in range(SIZE):
            if figure[y][x] != CLEAR:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < SIZE and 0 <= ny < SIZE and figure[ny][nx] != CLEAR:
                    out[y][x] = key
                    break
    return out


def patch(grid, x0, y0, text):
    """Overwrites a small block; '.' in the block keeps what is there, ',' clears."""
    out = copy(grid)
    for dy, row in enumerate(text.strip("\n").split("\n")):
        for dx, key in enumerate(row.strip()):
            if key == ",":
                put(out, x0 + dx, y0 + dy, CLEAR)
            elif key != CLEAR:
                put(out, x0 + dx, y0 + dy, key)
    return out


def shadow(cx, cy, rx, ry=1.6):
    grid = blank()
    for y in range(SIZE):
        for x in range(SIZE):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                grid[y][x] = "k"
    return grid


def _inside(polygon, px, py):
    inside = False
    n = len(polygon)
    for i in range(n):
        x1, y1 = polygon[i]
        x2, y2 = polygon[(i + 1) % n]
        if (y1 > py) != (y2 > py):
            if px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                inside = not inside
    return inside


def burst(cx, cy, outer, inner, spikes=9, turn=0.3, fill="r", edge="y"):
    """The jagged star of a hit: fill inside, a two-pixel edge of another colour."""

    def star(scale):
        points = []
        for i in range(spikes * 2):
            angle = turn + math.pi * i / spikes
            radius = (outer if i % 2 == 0 else inner) * scale
            # Uneven spikes look like an impact rather than a badge.
            radius *= 1.0 + 0.12 * math.sin(i * 2.3)
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
        return points

    grid = blank()
    big, small = star(1.0), star(0.84)
    for y in range(SIZE):
        for x in range(SIZE):
            if _inside(small, x + 0.5, y + 0.5):
                grid[y][x] = fill
            elif _inside(big, x + 0.5, y + 0.5):
                grid[y][x] = edge
    return grid


def marks(points, key):
    grid = blank()
    for x, y in points:
        put(grid, x, y, key)
    return grid


def dash(x, y, length, key, dy=0):
    """A motion dash: a short line, flat or slanting by dy over its length."""
    pts = []
    for i in range(length):
        pts.append((x + i, y + (round(dy * i / max(1, length - 1)) if dy else 0)))
    return marks(pts, key)


def drop(x, y, key="c"):
    """A sweat drop: a pointed top over a rounder body."""
    return marks([(x, y), (x - 1, y + 1), (x, y + 1), (x - 1, y + 2), (x, y + 2)], key)


def line(x0, y0, x1, y1, key, grid=None):
    """A one-pixel line (Bresenham) on a new layer, or on grid if given."""
    grid = blank() if grid is None else grid
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        put(grid, x0, y0, key)
        if x0 == x1 and y0 == y1:
            return grid
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def sword(hilt_end, guard, tip, hilt="g", blade="w"):
    """A sword from the end of its hilt through the guard to the tip, outlined in black."""
    layer = line(*hilt_end, *guard, hilt)
    gx, gy = guard
    tx, ty = tip
    steps = max(abs(tx - gx), abs(ty - gy))
    start = (gx + round((tx - gx) / steps), gy + round((ty - gy) / steps))
    # A second, silver line beside the blade keeps a slanting blade solid instead of dotted.
    if start[0] != tx and start[1] != ty:
        line(start[0], start[1] + 1, tx, ty + 1, "s", layer)
    elif start[0] == tx:
        line(tx + 1, start[1], tx + 1, ty, "s", layer)
    line(*start, tx, ty, blade, layer)
    return outlined(layer)


def stack(*layers):
    out = blank()
    for layer in layers:
        out = over(out, layer)
    return out


# ---------------------------------------------------------------- writing


def xpm(name, grid, note):
    used = sorted({key for row in grid for key in row if key != CLEAR})
    lines = ["/* XPM */", f"/* {note} */", f"static const char* const {name}[] = {{"]
    lines.append(f'"{SIZE} {SIZE} {len(used) + 1} 1",')
    lines.append(f'"{CLEAR} c None",')
    for key in used:
        lines.append(f'"{key} c {PALETTE[key]}",')
    for y, row in enumerate(grid):
        comma = "," if y < SIZE - 1 else ""
        lines.append('"' + "".join(row) + '"' + comma)
    lines.append("};")
    return "\n".join(lines) + "\n"


PICTURES = []


def picture(name, note):
    def register(draw):
        PICTURES.append((name, note, draw))
        return draw

    return register


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets", "pictures")
    os.makedirs(folder, exist_ok=True)
    for name, note, draw in PICTURES:
        grid = draw()
        with open(os.path.join(folder, name + ".xpm"), "w", encoding="utf-8") as out:
            out.write(xpm(name, grid, note))



# ---------------------------------------------------------------- 5 idler
# A lazy man in a cyan robe with a blue sash. Standing, he lies on one arm smoking a long pipe;
# in action he gets up and stretches both arms over his head.

IDLER_LYING = parse("""
................................
................................
................................
................................
................................
................................
................................
................................
................................
................................
..................kk............
.................kkkkk..........
................kkkkkkk.........
................kkkyyyyy........
................kkyyyyyyy.......
................kkyykkyyy.......
.................kyyyyyyyy......
.................kyyyyyrk.......
..................yyyyyy........
....k..........ccyyyyk..........
...kck.......ccccyyyyk..........
..kcccck...cccccccyykcc.........
..ccccccckccccccccckccc.........
.kcccccccbbncccccckcccc.........
.yccccckcbbncccccckcccc.........
.yyccckccbbnccccccccccck........
.yykkkccccccccccccccccck........
""")

IDLER_PIPE = marks([(24, 18), (25, 18), (26, 18), (27, 19), (28, 19)], "k")
IDLER_BOWL = marks([(29, 18), (29, 19), (30, 18)], "y")
IDLER_SMOKE = stack(marks([(30, 16), (29, 15), (29, 14), (30, 13), (31, 12)], "w"),
                    marks([(31, 11), (30, 10), (29, 9), (29, 8), (30, 7)], "s"))

IDLER_UP = parse("""
................................
................................
........yy.........yy...........
........yy.........yy...........
........cc...kk....cc...........
........cc..kkkkk..cc...........
........cck.kkkkkk.cc...........
........cck.kkyyyy.cc...........
........cck.kyyyyyykc...........
........cck.kyyykyyyy...........
........cck.kyyyyyyy............
.........cck.yyyyrk.............
.........cccckyyyyccc...........
.........cccccwwwwccc...........
..........cccccwwcccc...........
..........ccccccwcccc...........
..........ccccccwcccc...........
..........bbbbbbbbbbb...........
..........nnnnnnnnnnn...........
..........cccccccccc............
..........cccccckcccc...........
..........cccccckcccc...........
..........cccccckcccc...........
..........ccccccckcccc..........
...........yy.....yy............
..........kkkk....kkkk..........
""")

IDLER_HAND_MARKS = marks([(5, 2), (6, 2), (6, 0), (7, 1), (22, 2), (23, 2), (22, 0), (21, 1)], "k")


def idler_wide_eye(grid, x, y):
    return patch(grid, x, y, """
ww
wk
""")


@picture("east_5_0", "East idler, standing: lying on one arm, smoking a long pipe")
def idler_0():
    return stack(shadow(14, 28, 14), outlined(IDLER_LYING), IDLER_PIPE, IDLER_BOWL, IDLER_SMOKE)


@picture("east_5_1", "East idler, attacking: up and stretching both arms over his head")
def idler_1():
    return stack(shadow(15, 27.5, 9), outlined(IDLER_UP), IDLER_HAND_MARKS)


@picture("east_5_2", "East idler, hit: knocked about where he lies, eyes wide")
def idler_2():
    figure = idler_wide_eye(IDLER_LYING, 20, 14)
    return stack(burst(15, 15, 15, 9), shadow(14, 28, 14), outlined(figure), IDLER_PIPE,
                 IDLER_BOWL)


@picture("east_5_3", "East idler, off balance: arms over his head, eyes wide, sweating")
def idler_3():
    figure = idler_wide_eye(IDLER_UP, 16, 8)
    figure = patch(figure, 16, 11, "rr")
    return stack(shadow(15, 27.5, 9), outlined(figure), drop(24, 6), drop(26, 10), drop(5, 8))


# ---------------------------------------------------------------- 6 the Shadow
# A black cloaked figure leaning forward: yellow eyes in the slit of his hood, a long blue
# scarf streaming back and a sword with a white blade and a green hilt.

SHADOW = parse("""
................................
................................
................................
.................kkkk...........
...............kkkkkkk..........
..............kkkkkkkkk.........
..............kkkkdddddk........
.............kkkkddddddd........
.............kkkkkyykyyk........
.............kkkkddddddd........
...bbb......bkkkkkdddddk........
.bbbbbbbbbbbbbbkkkkkkkk.........
..nnbbbbbbbbbbbbbkkkkkk.........
.....nnnnbbbbnbbbkkkkkkk........
.........nnn..kkkkdkkkkkk.......
.............kkkkkdkkkkkkk......
............kkkkkkdkkkkkkkk.....
............kkkkkdkkkkkkkkk.....
...........kkkkkkdkkkkkkkk......
...........kkkkkdkkkkkkk........
..........kkkkkkdkkkkkkk........
..........kkkkkdkkkkkkkkk.......
.........kkkkkkdkkkkkkkkk.......
.........kkkkkdkkkkkkkkkk.......
........kkkkkkdkkkkkkkkkkk......
..........kkk.......kkkk........
..........kkkk.......kkkk.......
.........kkkkk.......kkkkk......
""")

SHADOW_ARMS_UP = marks([(19, 2), (20, 2), (19, 3), (20, 3), (21, 3), (20, 4), (21, 4)], "k")


def shadow_eyes(grid, eyes):
    """Replaces the two yellow eyes of the slit with a drawn block (rows 7 to 9)."""
    return patch(grid, 17, 7, eyes)


@picture("east_6_0", "East Shadow, standing: cloaked, leaning forward, sword held diagonally")
def shadow_0():
    return stack(shadow(17, 28.5, 10), SHADOW, sword((20, 21), (22, 19), (30, 11)))


@picture("east_6_1", "East Shadow, attacking: sword raised behind his head")
def shadow_1():
    return stack(shadow(17, 28.5, 10), sword((22, 1), (20, 2), (7, 7)), SHADOW, SHADOW_ARMS_UP,
                 dash(25, 9, 4, "d"), dash(26, 13, 5, "d"), dash(25, 17, 4, "d"))


@picture("east_6_2", "East Shadow, hit: eyes wide in the slit")
def shadow_2():
    figure = shadow_eyes(SHADOW, """
dwwdww
dwkdwk
dddddd
""")
    return stack(burst(15, 15, 15, 9), shadow(17, 28.5, 10), figure,
                 sword((20, 21), (22, 19), (30, 11)))


@picture("east_6_3", "East Shadow, off balance: one eye wide, sweating")
def shadow_3():
    figure = shadow_eyes(SHADOW, """
dddww.
kyykwk
ddddd.
""")
    return stack(shadow(17, 28.5, 10), figure, sword((20, 21), (22, 19), (30, 11)), drop(26, 3),
                 drop(28, 7), drop(11, 3))


# ---------------------------------------------------------------- 7 shogun
# The lord in grey-and-black lacquered armour under a helmet with a blue horned crest, yellow
# face and red mouth, his cyan star and yellow crescent beside the helmet.

SHOGUN = parse("""
................................
.........b.......b..............
.........bb.....bb..............
..........bb...bb...............
...........bbbbb................
..........kkkbkkk...............
.........kkkkkkkkk..............
........kkkkkkkkkkk.............
......ddddddddddddddd...........
.....ddkkyyyyyyyyykkdd..........
.....dkkkyyyykyyykykkd..........
.....dkkkyyyyyyyyyykkd..........
.....dkkkkyyyyyrrrykkd..........
.....kk..kkyyyyyyykk.k..........
....ddddd..kkkkkkk..ddddd.......
....kkkkkkkdddddddkkkkkkk.......
....dddddkkkkkkkkkkkddddd.......
....kkkkkkdddddddddkkkkkk.......
....dddddkkkkkkkkkkkddddd.......
.....yyy.kdddddddddk.yyy........
.....yyy.kkkkkkkkkkk.yyy........
........ddddddddddddd...........
........kkkkkkkkkkkkk...........
.......ddddddddddddddd..........
.......kkkkkkkkkkkkkkk..........
.........kkk.....kkk............
.........ddd.....ddd............
........kkkk.....kkkk...........
""")

SHOGUN_SWORD_UP = parse("""
................................
.........b.......b..............
.........bb.....bb..............
..........bb...bb...............
...........bbbbb................
..........kkkbkkk...............
.........kkkkkkkkk..............
........kkkkkkkkkkk.............
......ddddddddddddddd...........
.....ddkkyyyyyyyyykkdd..........
.....dkkkyyyykyyykykkd..........
.....dkkkyyyyyyyyyykkd..........
.....dkkkkyyyyyrrrykkd..........
.....kk..kkyyyyyyykk.k..........
....ddddd..kkkkkkk..ddddd.......
....kkkkkkkdddddddkkkkkkkkkk....
....dddddkkkkkkkkkkkddddddyyy...
....kkkkkkdddddddddkkkkkkkyyy...
....dddddkkkkkkkkkkkddddd.......
.........kdddddddddk............
.........kkkkkkkkkkk............
........ddddddddddddd...........
........kkkkkkkkkkkkk...........
.......ddddddddddddddd..........
.......kkkkkkkkkkkkkkk..........
.........kkk.....kkk............
.........ddd.....ddd............
........kkkk.....kkkk...........
""")

SHOGUN_SIGNS = stack(
    patch(blank(), 1, 2, """
..c..
.ccc.
ccccc
.ccc.
.c.c.
"""),
    patch(blank(), 22, 1, """
.yy
y..
y..
y..
.yy
"""))

SHOGUN_BLADE = sword((27, 18), (27, 14), (27, 1), hilt="o")


def shogun_startled(grid):
    return patch(grid, 12, 9, """
ww..ww
wk..wk
......
...rrr
...rrr
""")


@picture("east_7_0", "East shogun, standing: armoured, horned crest, star and crescent")
def shogun_0():
    return stack(shadow(14, 28.5, 9), outlined(SHOGUN), SHOGUN_SIGNS)


@picture("east_7_1", "East shogun, attacking: long sword raised upright")
def shogun_1():
    return stack(shadow(14, 28.5, 9), SHOGUN_BLADE, outlined(SHOGUN_SWORD_UP), SHOGUN_SIGNS,
                 dash(22, 6, 3, "c"), dash(29, 5, 3, "c"), dash(22, 10, 3, "c"),
                 dash(29, 9, 3, "c"))


@picture("east_7_2", "East shogun, hit: startled face")
def shogun_2():
    return stack(burst(14, 13, 18, 11, spikes=11), shadow(14, 28.5, 9), outlined(shogun_startled(SHOGUN)),
                 SHOGUN_SIGNS)


@picture("east_7_3", "East shogun, off balance: startled face, sword upright")
def shogun_3():
    return stack(shadow(14, 28.5, 9), SHOGUN_BLADE, outlined(shogun_startled(SHOGUN_SWORD_UP)),
                 SHOGUN_SIGNS, dash(22, 7, 3, "c", dy=1), dash(29, 7, 3, "c", dy=-1),
                 dash(23, 11, 2, "c"))


# ---------------------------------------------------------------- 8 ninja
# A blue hooded suit with cyan trim, only his yellow face showing; standing he joins his hands
# in a sign before his chest.

NINJA = parse("""
................................
................................
...............bbbb.............
.............bbbbbbbb...........
............bbbbbbbbbb..........
...........bbbbbbbbbbbb.........
...........bbbbcccccccc.........
...........bbbbcyykyyyk.........
...........bbbbcyyyyyyy.........
...........bbbbbccccccc.........
............bbbbbbbbbb..........
..........bbbbbbbbbbbbbbb.......
.........bbbbbbbbbbbbbbbbb......
.........bbbnbbbbyybbbbnbbb.....
.........bbbbnnbbyybbnnbbbb.....
.........bbbbbbnyyyynbbbbbb.....
.........bbbbbbbnyynbbbbbbb.....
.........cbbbbbbbbbbbbbbbbc.....
..........ccccccccccccccccc.....
...........bbbbbbbbbbbbbbb......
...........bbbbbbnbbbbbbbb......
...........bbbbbbnnbbbbbbb......
...........bbbbbb..bbbbbbb......
...........cccccc..ccccccc......
...........bbbbbb...bbbbbb......
..........kkkkkkk...kkkkkkk.....
..........kkkkkkk...kkkkkkk.....
""")

NINJA_SWORD_UP = parse("""
................................
................................
...............bbbb.............
.............bbbbbbbb...........
............bbbbbbbbbb..........
...........bbbbbbbbbbbb.........
...........bbbbcccccccc.........
...........bbbbcyykyyyk.........
...........bbbbcyyyyyyy..yy.....
...........bbbbbccccccc.yyyy....
............bbbbbbbbbb..bbbb....
..........bbbbbbbbbbbbbbbbbb....
.........bbbbbbbbbbbbbbnbbb.....
.........bbbnbbbbbbbbbnbbbb.....
.........bbbbnbbbbbbbnbbbbb.....
.........bbbbbnbbbbbbbbbbbb.....
.........bbbbbbbbbbbbbbbbbb.....
.........cbbbbbbbbbbbbbbbbc.....
..........ccccccccccccccccc.....
...........bbbbbbbbbbbbbbb......
...........bbbbbbnbbbbbbbb......
...........bbbbbbnnbbbbbbb......
...........bbbbbb..bbbbbbb......
...........cccccc..ccccccc......
...........bbbbbb...bbbbbb......
..........kkkkkkk...kkkkkkk.....
..........kkkkkkk...kkkkkkk.....
""")

NINJA_BLADE = sword((27, 10), (25, 9), (3, 1), hilt="d")


def ninja_wide_eyes(grid):
    return patch(grid, 17, 7, """
ww..ww
wk..wk
""")


@picture("east_8_0", "East ninja, standing: hooded, hands joined in a sign")
def ninja_0():
    return stack(shadow(18, 28.5, 10), outlined(NINJA))


@picture("east_8_1", "East ninja, attacking: sword raised diagonally behind him")
def ninja_1():
    return stack(shadow(18, 28.5, 10), NINJA_BLADE, outlined(NINJA_SWORD_UP),
                 dash(27, 14, 4, "d"), dash(28, 17, 3, "d"), dash(27, 20, 4, "d"))


@picture("east_8_2", "East ninja, hit: eyes wide")
def ninja_2():
    return stack(burst(17, 14, 17, 10, spikes=10), shadow(18, 28.5, 10),
                 outlined(ninja_wide_eyes(NINJA)))


@picture("east_8_3", "East ninja, off balance: sword raised, eyes wide, sweating")
def ninja_3():
    return stack(shadow(18, 28.5, 10), NINJA_BLADE, outlined(ninja_wide_eyes(NINJA_SWORD_UP)),
                 drop(25, 3), drop(29, 5), drop(28, 13))

if __name__ == "__main__":
    main()
