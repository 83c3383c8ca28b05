"""What the picture tools share: the 16 VGA colours, pixel grids (a list of rows, each a list
of one-letter colour keys, '.' transparent), the outline, the oval shadow, the West mirror,
and writing a grid as XPM.
"""
import os

CLEAR = "."

# Where the game looks for its pictures.
PICTURES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                            "pictures")


def vga_palette(grey):
    """The 16 VGA colours by drawing key, in VGA order; grey goes under the key `grey`."""
    return {
        "k": "#000000",  # black
        "m": "#800000",  # maroon
        "g": "#008000",  # green
        "o": "#808000",  # olive
        "n": "#000080",  # navy
        "p": "#800080",  # purple
        "t": "#008080",  # teal
        "s": "#C0C0C0",  # silver
        grey: "#808080",  # grey
        "r": "#FF0000",  # red
        "l": "#00FF00",  # lime
        "y": "#FFFF00",  # yellow
        "b": "#0000FF",  # blue
        "M": "#FF00FF",  # magenta
        "c": "#00FFFF",  # cyan
        "w": "#FFFFFF",  # white
    }


def over(base, top):
    """Lays top over base; top's transparent pixels let base show."""
    return [[b if t == CLEAR else t for b, t in zip(brow, trow)] for brow, trow in zip(base, top)]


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


def oval(cx, cy, rx, ry, key="k", size=32):
    """A filled oval (the shadow a fighter stands on), measured from the pixels' centres."""
    return [[key if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0 else CLEAR
             for x in range(size)] for y in range(size)]


def mirrored(grid, swaps):
    """The West copy of an East picture: mirrored left to right, East colours swapped."""
    return [[swaps.get(key, key) for key in reversed(row)] for row in grid]


def write_xpm(path, c_name, grid, colours, note=None, const_pointer=False):
    """Writes grid as an XPM file; colours lists (key, colour) pairs in the order wanted."""
    declaration = (f"static const char* const {c_name}[]" if const_pointer else
                   f"static const char *{c_name}[]")
    lines = ["/* XPM */"] + ([f"/* {note} */"] if note is not None else [])
    lines.append(declaration + " = {")
    lines.append(f'"{len(grid[0])} {len(grid)} {len(colours)} 1",')
    for key, colour in colours:
        lines.append(f'"{key} c {colour}",')
    for y, row in enumerate(grid):
        lines.append('"' + "".join(row) + '"' + ("," if y < len(grid) - 1 else ""))
    lines.append("};")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
