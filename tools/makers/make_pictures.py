#!/usr/bin/env python3
"""Redraws the game's 32 x 32 pictures as XPM files into assets/pictures/.

Usage: tools/makers/make_pictures.py [--into DIR] [NAME ...]
With no NAME every picture is redrawn; NAME is a file name without .xpm (east_4_3, icon). The
drawings are in pictures/: pixel_art.py holds the one way they are drawn, fighters/ one module
a job, and the other modules the commentator, the magistrate, the markers, the beam and the icon.
"""
import argparse
import os
import sys

import pictures  # noqa: F401  (importing the drawings registers them)
from pictures.pixel_art import PICTURES, PICTURES_DIR, write_xpm


def main():
    parser = argparse.ArgumentParser(description="Redraws the game's pictures as XPM files.")
    parser.add_argument("--into", default=PICTURES_DIR, help="folder to write (assets/pictures)")
    parser.add_argument("names", nargs="*", help="pictures to redraw (default: all)")
    args = parser.parse_args()
    unknown = sorted(set(args.names) - set(PICTURES))
    if unknown:
        sys.exit(f"no such picture: {' '.join(unknown)}")
    os.makedirs(args.into, exist_ok=True)
    for name, draw in PICTURES.items():
        if not args.names or name in args.names:
            write_xpm(os.path.join(args.into, name + ".xpm"), name, draw())


if __name__ == "__main__":
    main()
