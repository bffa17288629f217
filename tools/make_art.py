#!/usr/bin/python3
"""Draws every embedded picture of the game and writes it to assets/.

Run with Debian's Python (it has PIL and numpy):  /usr/bin/python3 tools/make_art.py
Nothing is downloaded or copied: all art is drawn by the scripts in tools/art/.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art.background import make_background  # noqa: E402
from art.scenery import make_cloud, make_outline, make_rings, make_star  # noqa: E402
from art.sprites import make_sprites  # noqa: E402
from art.tiles import make_tiles  # noqa: E402
from art.title import make_title  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")


def save_png(image, name):
    # 8-bit RGBA, not interlaced: the only PNG form the game decodes.
    image.convert("RGBA").save(os.path.join(ASSETS, name), optimize=True)


def main():
    save_png(make_tiles(), "tiles.png")
    save_png(make_outline(), "outline.png")
    save_png(make_cloud(), "cloud.png")
    save_png(make_star(), "star.png")
    for index, ring in enumerate(make_rings()):
        save_png(ring, f"ring{index + 1}.png")
    for name, frame in make_sprites().items():
        save_png(frame, name)
    save_png(make_title(), "title.png")
    # Pixel art survives JPEG best without chroma subsampling.
    make_background().convert("RGB").save(
        os.path.join(ASSETS, "background.jpg"), quality=88, subsampling=0, optimize=True)


if __name__ == "__main__":
    main()
