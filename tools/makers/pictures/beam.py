"""The beam: a wedge of white light from the top-left corner, widening toward the bottom-right."""
from .pixel_art import SIZE, blank, picture


@picture("beam")
def beam():
    p = blank()
    for y in range(SIZE):
        for x in range(SIZE):
            if x >= y * 0.55 - 0.5 and y >= x * 0.55 - 0.5:
                p[y][x] = "w"
    return p
