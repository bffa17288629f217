#!/usr/bin/python3
"""Builds the level images levels/episode1.png and levels/episode1Epilogue.png.

One pixel per cell; the red value is the tile code (green and blue are set to
the same value so the images are readable in an image viewer). Each level is
described as a list of named parts, applied in order over a solid earth fill.
Run with Debian's python: /usr/bin/python3 tools/make_levels.py

How episode 1 plays (checked with the real movement step in
tests/unit/LevelWinnableTest.cpp): the yard teaches running and jumping (a
low wall, a fire pit, a wall as high as a full jump), two short shafts teach
pressing jump between walls (at up to ten presses a second they stay below
1.4 cells per frame), the street has a house, a burning barricade and a
block to jump, and the tower is a shaft one cell wide in which pressing jump
three to ten times a second reaches the mark of 1.5 within 100 to 250 cells.
"""
import os

import numpy as np
from PIL import Image

EARTH, GRASS, STONE, WINDOW, DARK, FIRE, WHITE, EMPTY = 0, 32, 64, 96, 128, 224, 254, 255

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Level:
    def __init__(self, width, height, fill=EARTH):
        self.cells = np.full((height, width), fill, dtype=np.uint8)

    def box(self, x0, y0, x1, y1, code):
        """Fills columns x0..x1 and rows y0..y1, both inclusive."""
        self.cells[y0:y1 + 1, x0:x1 + 1] = code

    def room(self, x0, y0, x1, y1, floor=GRASS, ceiling=STONE):
        """An empty room with a grass-topped floor and a stone ceiling."""
        self.box(x0, y0 - 2, x1, y0 - 1, ceiling)
        self.box(x0, y0, x1, y1, EMPTY)
        self.box(x0, y1 + 1, x1, y1 + 1, floor)

    def art(self, x0, y0, rows, legend):
        """Stamps an ASCII picture; characters missing from the legend are skipped."""
        for dy, line in enumerate(rows):
            for dx, ch in enumerate(line):
                if ch in legend:
                    self.cells[y0 + dy, x0 + dx] = legend[ch]

    def save(self, name):
        rgb = np.stack([self.cells] * 3, axis=-1)
        Image.fromarray(rgb, "RGB").save(os.path.join(ROOT, "levels", name))


def facade(level, x0, y0, x1, y1, pattern):
    """Covers a wall with a repeating picture of tile codes (rows of codes)."""
    for y in range(y0, y1 + 1):
        row = pattern[(y - y0) % len(pattern)]
        for x in range(x0, x1 + 1):
            level.cells[y, x] = row[(x - x0) % len(row)]


def episode1():
    # 72 x 1000 cells. The player starts at (60, 984), just above the floor of
    # the first room, and the level climbs from the bottom right.
    level = Level(72, 1000)

    # The yard: run left, jump the low white wall, jump the fire pit, clear
    # the tall stone wall under the ceiling.
    level.room(2, 978, 61, 986)
    level.box(50, 985, 51, 986, WHITE)          # low wall: a short hop
    level.box(38, 987, 41, 987, FIRE)           # fire pit: landing in it throws you up
    level.box(24, 981, 25, 986, STONE)          # tall wall: jump to the ceiling to pass

    # The climb at the far left, in two short shafts joined by a low tunnel:
    # too high for one jump, so the player learns to press jump again
    # between the walls, and the tunnel takes the speed out of the climb.
    # Low doorways lead into both shafts, so their walls are on both sides
    # from the jump on, and nothing in the tunnel can throw the player back.
    level.box(2, 978, 5, 986, EARTH)            # the yard ends at column 6
    level.box(7, 978, 8, 984, STONE)            # doorway into the first shaft
    level.box(6, 973, 6, 977, EMPTY)            # first shaft
    level.box(2, 972, 6, 972, EMPTY)            # tunnel, one cell high
    level.box(2, 973, 5, 973, GRASS)
    level.box(2, 959, 2, 971, EMPTY)            # second shaft, up into the street

    # The second shaft opens at the street's left wall, so there is always a
    # wall to jump off sideways at its top. A house, a burning barricade, a dark block, then the wall
    # at the far right where the tower shaft starts.
    level.room(2, 948, 61, 958)
    level.box(2, 959, 2, 959, EMPTY)            # where the second shaft comes up
    level.art(14, 953, [
        "SSSSSS",
        "WWDDWW",
        "WWDDWW",
        "WWWWWW",
        "WWDDWW",
        "WWDDWW",
    ], {"S": STONE, "W": WINDOW, "D": DARK})
    level.box(30, 954, 31, 958, FIRE)           # touching it throws you back
    level.box(42, 956, 45, 958, DARK)

    # The tower: a shaft one cell wide and 388 cells high. Chained wall jumps
    # keep adding speed; 1.5 cells per frame ends the level.
    level.box(61, 560, 61, 947, EMPTY)
    level.box(58, 948, 60, 956, WHITE)          # the tower's foot, with a low doorway
    facade(level, 52, 560, 60, 945, [
        [DARK, WINDOW, WINDOW, DARK, WINDOW, WINDOW, DARK, WINDOW, WHITE],
        [DARK, WINDOW, WINDOW, DARK, WINDOW, WINDOW, DARK, WINDOW, WHITE],
        [STONE, STONE, STONE, STONE, STONE, STONE, STONE, STONE, WHITE],
    ])
    facade(level, 62, 560, 71, 945, [
        [WHITE, DARK, DARK, WHITE, DARK, DARK, WHITE, DARK, DARK, WHITE],
        [WHITE, DARK, DARK, WHITE, DARK, DARK, WHITE, DARK, DARK, WHITE],
        [WHITE, WHITE, WHITE, WHITE, WHITE, WHITE, WHITE, WHITE, WHITE, WHITE],
        [WHITE, WINDOW, WINDOW, WHITE, WINDOW, WINDOW, WHITE, WINDOW, WINDOW, WHITE],
    ])

    # The roof: whoever leaves the top of the tower without the speed lands
    # here and can drop back into the shaft for another go.
    level.room(30, 530, 61, 559)
    level.box(61, 560, 61, 560, EMPTY)
    return level


def epilogue():
    # 80 x 952 cells. The player starts at (60, 944), drops three cells onto
    # a meadow with a campfire, a rock and a small house, under open sky.
    level = Level(80, 952, fill=EMPTY)
    level.box(0, 0, 79, 1, EARTH)
    level.box(0, 0, 1, 951, EARTH)
    level.box(78, 0, 79, 951, EARTH)
    level.box(0, 948, 79, 948, GRASS)
    level.box(0, 949, 79, 951, EARTH)
    # The closing texts run across the middle of the screen, just above the
    # player's head: everything near them stays one cell high, the house
    # stands clear of them at the right.
    level.art(52, 943, [
        "                    B   ",
        "                SSSSBSS ",
        "                 WWWWW  ",
        "                 WDWWW  ",
        "  SS  S    F     WDWWW  ",
    ], {"S": STONE, "W": WINDOW, "D": DARK, "B": WHITE, "F": FIRE})
    return level


def main():
    episode1().save("episode1.png")
    epilogue().save("episode1Epilogue.png")


if __name__ == "__main__":
    main()
