"""How every picture is drawn: grids of one-letter colour keys, layers stacked, XPM written.

A grid is a list of rows, each a list of keys from PALETTE ('.' transparent). Places are (x, y),
x to the right and y down from the top-left pixel. A drawing is text, one line a row; a patch
laid over a grid keeps what is under '.' and blanks, and clears it under ','.
"""
import math
import os

SIZE = 32
CLEAR = "."

# The 16 VGA colours by drawing key, in VGA order (the order of the colour lines in a file).
PALETTE = {
    CLEAR: None,
    "k": "#000000",  # black
    "m": "#800000",  # maroon
    "g": "#008000",  # green
    "o": "#808000",  # olive
    "n": "#000080",  # navy
    "p": "#800080",  # purple
    "t": "#008080",  # teal
    "s": "#C0C0C0",  # silver
    "a": "#808080",  # grey
    "r": "#FF0000",  # red
    "l": "#00FF00",  # lime
    "y": "#FFFF00",  # yellow
    "b": "#0000FF",  # blue
    "M": "#FF00FF",  # magenta
    "c": "#00FFFF",  # cyan
    "w": "#FFFFFF",  # white
}

# West wears red where East wears blue, and maroon where East wears navy.
WEST_COLOURS = {"b": "r", "n": "m"}

# Where the game looks for its pictures.
PICTURES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                            "assets", "pictures")

# Every picture drawn, by file name: importing a module of drawings registers its pictures.
PICTURES = {}


def picture(name):
    """Registers the decorated function as the drawing of the picture file `name`.xpm."""
    def register(draw):
        if name in PICTURES:
            raise ValueError(f"{name} is drawn twice")
        PICTURES[name] = draw
        return draw

    return register


# ---------------------------------------------------------------- grids and layers

def blank(size=SIZE):
    return [[CLEAR] * size for _ in range(size)]


def grid(text, size=SIZE):
    """A drawing as a grid; rows and lines short of the size are transparent."""
    rows = text.strip("\n").split("\n")
    if len(rows) > size:
        raise ValueError(f"drawing has {len(rows)} rows")
    out = blank(size)
    for y, row in enumerate(rows):
        row = row.rstrip()
        if len(row) > size:
            raise ValueError(f"row {y} has {len(row)} pixels: {row}")
        for x, key in enumerate(row):
            if key not in PALETTE:
                raise ValueError(f"unknown colour key {key!r} at {x},{y}")
            out[y][x] = key
    return out


def put(layer, x, y, key):
    if 0 <= y < len(layer) and 0 <= x < len(layer[y]):
        layer[y][x] = key


def patch(base, x0, y0, text):
    """A copy of base with a block of drawing laid on it from (x0, y0)."""
    out = [row[:] for row in base]
    for dy, row in enumerate(text.strip("\n").split("\n")):
        for dx, key in enumerate(row.rstrip()):
            if key == ",":
                put(out, x0 + dx, y0 + dy, CLEAR)
            elif key not in (CLEAR, " "):
                put(out, x0 + dx, y0 + dy, key)
    return out


def runs(*pieces, size=SIZE):
    """A layer of short runs of pixels, each (x, y, text) drawn left to right from (x, y)."""
    layer = blank(size)
    for x, y, text in pieces:
        layer = patch(layer, x, y, text)
    return layer


def marks(points, key):
    """A layer of single pixels of one colour."""
    layer = blank()
    for x, y in points:
        put(layer, x, y, key)
    return layer


def over(base, top):
    """Lays top over base; top's transparent pixels let base show."""
    return [[b if t == CLEAR else t for b, t in zip(brow, trow)] for brow, trow in zip(base, top)]


def stack(*layers):
    """The layers laid one over the other, the first at the back."""
    out = blank(len(layers[0]))
    for layer in layers:
        out = over(out, layer)
    return out


def recoloured(base, swaps, rows=None):
    """A copy of base with keys swapped, on every row or on the rows given."""
    rows = range(len(base)) if rows is None else rows
    return [[swaps.get(key, key) for key in row] if y in rows else row[:]
            for y, row in enumerate(base)]


def mirrored(base, swaps):
    """Mirrored left to right, with keys swapped: the West copy of an East picture."""
    return [row[::-1] for row in recoloured(base, swaps)]


def outlined(figure, key="k"):
    """The figure with a one-pixel outline wherever it meets the transparent background, so
    that it reads on any stage."""
    height, width = len(figure), len(figure[0])
    out = [row[:] for row in figure]
    for y in range(height):
        for x in range(width):
            if figure[y][x] != CLEAR:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < width and 0 <= ny < height and figure[ny][nx] != CLEAR:
                    out[y][x] = key
                    break
    return out


# ---------------------------------------------------------------- shapes

def oval(cx, cy, rx, ry, key="k", size=SIZE):
    """A filled oval, measured from the pixels' centres."""
    return [[key if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0 else CLEAR
             for x in range(size)] for y in range(size)]


def floor_shadow(cx, cy, rx, ry=1.6):
    """The black oval a fighter stands on."""
    return oval(cx, cy, rx, ry)


def line(x0, y0, x1, y1, key, layer=None):
    """A one-pixel line (Bresenham) on a new layer, or on layer if given."""
    layer = blank() if layer is None else layer
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        put(layer, x0, y0, key)
        if x0 == x1 and y0 == y1:
            return layer
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def dash(x, y, length, key, dy=0):
    """A motion dash: a short line, flat or slanting by dy over its length."""
    return marks([(x + i, y + (round(dy * i / max(1, length - 1)) if dy else 0))
                  for i in range(length)], key)


def drop(x, y, key="c"):
    """A sweat drop: a pointed top over a rounder body."""
    return marks([(x, y), (x - 1, y + 1), (x, y + 1), (x - 1, y + 2), (x, y + 2)], key)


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


def stick(x0, y0, x1, y1, key):
    """A rod two pixels thick (a flute, a pipe), outlined in black."""
    layer = line(x0, y0, x1, y1, key)
    line(x0 + 1, y0, x1 + 1, y1, key, layer)
    return outlined(layer)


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


def star_burst(cx, cy, outer, inner, spikes=9, turn=0.3, fill="r", edge="y"):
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

    layer = blank()
    big, small = star(1.0), star(0.84)
    # Nothing of the burst shows below the fighter's shadow.
    for y in range(SIZE - 3):
        for x in range(SIZE):
            if _inside(small, x + 0.5, y + 0.5):
                layer[y][x] = fill
            elif _inside(big, x + 0.5, y + 0.5):
                layer[y][x] = edge
    return layer


def saw_burst(fill="r", edge="y", cx=15.5, cy=14.0, spikes=9):
    """The burst of a hit as a ring of saw teeth filling most of the picture: fill inside, an
    edge of another colour."""
    layer = blank()
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy * 1.05)
            a = (math.atan2(dy, dx) / (2 * math.pi) * spikes) % 1.0
            r = 13.5 + 5.5 * (1 - abs(a - 0.5) * 2)
            if d <= r - 2.2:
                layer[y][x] = fill
            elif d <= r:
                layer[y][x] = edge
    return layer


# ---------------------------------------------------------------- files

def write_xpm(path, name, picture):
    """Writes a grid as an XPM file named for the C array `name`, with the colours it uses."""
    used = sorted({key for row in picture for key in row}, key=list(PALETTE).index)
    lines = ["/* XPM */", f"static const char *{name}[] = {{",
             f'"{len(picture[0])} {len(picture)} {len(used)} 1",']
    lines += [f'"{key} c {PALETTE[key] or "None"}",' for key in used]
    lines += ['"' + "".join(row) + '",' for row in picture]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
