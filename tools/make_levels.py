#!/usr/bin/python3
"""Builds the level images levels/episode1.png and levels/episode1Epilogue.png.

One pixel per cell; the red value is the tile code (green and blue are set to
the same value so the images are readable in an image viewer). Each level is
described as a list of named parts, applied in order over a solid earth fill.
Run with Debian's python: /usr/bin/python3 tools/make_levels.py

How episode 1 plays (checked with the real movement step in
tests/unit/game/LevelWinnableTest.cpp and searched for places a player can never
leave in tests/unit/game/LevelTrapSearchTest.cpp):

- the yard, green and open to the sky, teaches running and jumping: a hedge
  to hop on the way to the right, and at the right end, in view from the
  start, a narrow cleft in the stone city wall with a doorway at its foot;
- the cleft is the first shaft, thirteen cells high: too high for one jump, so
  the player learns to press jump between the walls (the wall jump); at its
  top only the left wall goes on, so the last wall jump throws the player
  right onto the street;
- the street, grey pavement on top of the city wall, has lamp posts to jump,
  a burning gap in the pavement and low planters;
- the tower, white at its edges and dark around its shaft, is a shaft one
  cell wide and 380 cells high entered through a low portico: chained wall
  jumps keep adding speed, and pressing jump three to ten times a second
  reaches the mark of 1.5 cells per frame inside it. Whoever leaves its top
  without the speed flies up into open sky and drops back into the shaft.

Rules every part keeps, because of how the movement step collides:

- no empty cell has solid cells both directly above and directly below it
  (a passage one cell high): a body that rises from a wall jump into such a
  cell is stopped by the ceiling with the wall-jump flag still set, never
  lands and can never move again;
- the open space reaches at least 11 cells left and right of, 8 above and 6
  below every cell a player can reach, so the camera never shows the edge of
  the world; the tower's sky is higher than the fastest rise out of its top;
- the cells behind the speed bar and its texts while the player climbs the
  tower (4 cells left to 11 right of the shaft) hold no white blocks.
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

    def art(self, x0, y0, rows, legend):
        """Stamps an ASCII picture; characters missing from the legend are skipped."""
        for dy, line in enumerate(rows):
            for dx, ch in enumerate(line):
                if ch in legend:
                    self.cells[y0 + dy, x0 + dx] = legend[ch]

    def facade(self, x0, y0, x1, y1, pattern):
        """Covers a wall with a repeating picture of tile codes (rows of codes),
        anchored at the bottom row so every storey sits on the street."""
        for y in range(y0, y1 + 1):
            row = pattern[(y1 - y) % len(pattern)]
            for x in range(x0, x1 + 1):
                self.cells[y, x] = row[(x - x0) % len(row)]

    def check_no_low_passages(self):
        empty = self.cells == EMPTY
        low = empty[1:-1] & ~empty[:-2] & ~empty[2:]
        ys, xs = np.nonzero(low)
        assert len(ys) == 0, f"a passage one cell high at ({xs[0]}, {ys[0] + 1})"

    def save(self, name):
        self.check_no_low_passages()
        rgb = np.stack([self.cells] * 3, axis=-1)
        Image.fromarray(rgb, "RGB").save(os.path.join(ROOT, "levels", name))


# Where the parts of episode 1 meet.
YARD_FLOOR = 986      # grass row of the yard; the player starts at (60, 984)
STREET_FLOOR = 972    # pavement row of the street, on top of the city wall
CLEFT = 67            # the first shaft's column, in full view from the start
TOWER = 128           # the tower shaft's column
ROOF = 585            # the tower's roof row
SKY_TOP = 440         # first open row: above the fastest rise out of the tower
LEFT_END = 13         # first column of the yard in front of its west wall
RIGHT_END = TOWER + 14  # last column of the roof, against the next building


def yard(level):
    level.box(LEFT_END, SKY_TOP, CLEFT, YARD_FLOOR - 1, EMPTY)
    level.box(LEFT_END, YARD_FLOOR, CLEFT, YARD_FLOOR, GRASS)
    # The yard's west end: a garden wall one cell thick before the earth,
    # with a gap behind it that opens at the foot of the wall. A body thrown
    # at the wall faster than the step checks walls passes into the gap and
    # falls back out; against the earth itself it would be held for good.
    level.box(LEFT_END - 2, SKY_TOP, LEFT_END - 1, YARD_FLOOR - 1, EMPTY)
    level.box(LEFT_END - 2, YARD_FLOOR, LEFT_END - 1, YARD_FLOOR, GRASS)
    level.box(LEFT_END - 1, SKY_TOP, LEFT_END - 1, YARD_FLOOR - 3, STONE)
    # Behind the start: two trees, a stone bench, a campfire sunk in the
    # lawn (landing on it throws you up) and a hedge to hop. Nothing here is
    # thicker than one cell below its top row, or anything wider than one
    # cell is one cell high: a wall jump can throw a body faster than the
    # step checks walls, and only a solid cell with solid cells above it and
    # beside it can hold such a body for good.
    for trunk in (24, 38):
        level.box(trunk, YARD_FLOOR - 4, trunk, YARD_FLOOR - 1, EARTH)
        level.box(trunk - 1, YARD_FLOOR - 5, trunk + 1, YARD_FLOOR - 5, GRASS)
    level.box(30, YARD_FLOOR - 1, 32, YARD_FLOOR - 1, STONE)
    level.box(45, YARD_FLOOR, 46, YARD_FLOOR, FIRE)
    level.box(52, YARD_FLOOR - 1, 54, YARD_FLOOR - 1, GRASS)


def city_wall(level):
    # The cleft: a stone pillar one cell thick on its left, over a doorway
    # two cells high, and the city wall on its right, whose top is the
    # street. The pillar stands 15 cells above the street, so at the top of
    # the cleft a wall jump pushes off it to the right.
    level.box(CLEFT - 1, STREET_FLOOR - 15, CLEFT - 1, YARD_FLOOR - 3, STONE)
    level.box(CLEFT + 1, STREET_FLOOR, CLEFT + 3, YARD_FLOOR, STONE)


def street(level):
    level.box(CLEFT + 1, SKY_TOP, TOWER - 1, STREET_FLOOR - 1, EMPTY)
    level.box(CLEFT + 1, STREET_FLOOR, TOWER + 14, STREET_FLOOR, STONE)
    # Lamp posts, one cell thick (a body thrown through one comes out the
    # other side), a burning gap in the pavement (landing in it throws you
    # up) and low planters.
    for post in (80, 92, 104, 116):
        level.box(post, STREET_FLOOR - 4, post, STREET_FLOOR - 1, DARK)
        level.box(post, STREET_FLOOR - 5, post, STREET_FLOOR - 5, WHITE)
    level.box(97, STREET_FLOOR, 99, STREET_FLOOR, FIRE)
    level.box(86, STREET_FLOOR - 1, 87, STREET_FLOOR - 1, GRASS)
    level.box(109, STREET_FLOOR - 1, 111, STREET_FLOOR - 1, GRASS)


def tower(level):
    right = RIGHT_END
    # Storeys of four rows: three of windows, one stone band. White only at
    # the outer columns; next to the shaft, behind the speed bar, dark glass.
    band = [STONE] * 14
    glass = [DARK] * 11 + [WINDOW, WINDOW, WHITE]
    lit = [STONE, DARK, DARK, DARK, STONE, DARK, DARK, DARK, STONE, DARK, DARK,
           WINDOW, DARK, WHITE]
    level.facade(TOWER + 1, ROOF, right, STREET_FLOOR - 1, [band, glass, lit, glass])
    level.box(TOWER + 1, ROOF, right, ROOF, STONE)            # the roof
    # The shaft's left wall is one cell thick, with open sky beyond, so a
    # body thrown at it from the street passes into the shaft instead of
    # being held inside a wall. It ends over a doorway two cells high.
    level.facade(TOWER - 1, ROOF, TOWER - 1, STREET_FLOOR - 3, [[STONE], [DARK], [DARK], [DARK]])
    level.box(TOWER, ROOF, TOWER, STREET_FLOOR - 1, EMPTY)    # the shaft
    # Open sky over the roof; beyond it the next building, higher than any
    # jump from the roof.
    level.box(TOWER - 12, SKY_TOP, right, ROOF - 1, EMPTY)
    level.facade(right + 1, SKY_TOP, level.cells.shape[1] - 1, STREET_FLOOR - 1, [
        [WHITE, WINDOW, WINDOW, WHITE, WINDOW, WINDOW, WHITE],
        [WHITE, WINDOW, WINDOW, WHITE, WINDOW, WINDOW, WHITE],
        [WHITE, WHITE, WHITE, WHITE, WHITE, WHITE, WHITE],
    ])


def episode1():
    level = Level(RIGHT_END + 13, 1000)
    yard(level)
    city_wall(level)
    street(level)
    tower(level)
    return level


def epilogue():
    # 120 x 960 cells. The player starts at (60, 944), drops three cells onto
    # a meadow with a campfire, a rock and a small house, under open sky that
    # reaches far beyond anything the camera shows.
    level = Level(120, 960)
    level.box(13, 880, 106, 947, EMPTY)
    level.box(13, 948, 106, 948, GRASS)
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
