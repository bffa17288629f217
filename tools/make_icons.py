#!/usr/bin/python3
"""Draws the menu icon from the game's own art: the jumping player sprite
(assets/jumper2.png) over the tower shaft's evening sky, on a 32-pixel grid.

Writes packaging/icons/hicolor/<N>x<N>/apps/zarnovel.png for N in 16, 32,
48, 64, 128, 256 and packaging/icons/hicolor/scalable/apps/zarnovel.svg.
Sizes that are whole multiples of 32 scale the grid by repeating pixels; 48
shows the grid at its own size with a wider margin of sky (a 1.5 times scale
would make uneven pixels); 16 is the grid averaged down. The SVG draws every
grid pixel as a square, so it is the same picture at any size.
Run with /usr/bin/python3 (needs python3-pil).
"""
import os

from PIL import Image

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "packaging", "icons", "hicolor")
GRID = 32
SKY_TOP = (157, 131, 189)      # the shaft's sky, as the level shows it
SKY_BOTTOM = (223, 212, 235)
CORNER = 3                     # cells cut from each corner, for a rounded tile
STARS = [(4, 5), (26, 4), (23, 12), (6, 20)]


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def cut_corner(x, y, size, corner):
    """True for cells outside the rounded square."""
    cx = min(x, size - 1 - x)
    cy = min(y, size - 1 - y)
    return cx < corner and cy < corner and (corner - cx) + (corner - cy) > corner + 1


def sky(size, corner):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    for y in range(size):
        colour = lerp(SKY_TOP, SKY_BOTTOM, y / (size - 1)) + (255,)
        for x in range(size):
            if not cut_corner(x, y, size, corner):
                image.putpixel((x, y), colour)
    return image


def grid_picture():
    image = sky(GRID, CORNER)
    for x, y in STARS:
        image.putpixel((x, y), (255, 255, 255, 255))
    sprite = Image.open(os.path.join(ROOT, "assets", "jumper2.png")).convert("RGBA")
    image.alpha_composite(sprite)
    return image


def picture(size, grid):
    if size % GRID == 0:
        return grid.resize((size, size), Image.NEAREST)
    if size == 48:
        image = sky(size, CORNER + 1)
        for x, y in STARS:
            image.putpixel((x + 8, y + 8), (255, 255, 255, 255))
        image.alpha_composite(Image.open(os.path.join(ROOT, "assets", "jumper2.png"))
                              .convert("RGBA"), (8, 8))
        return image
    return grid.resize((size, size), Image.BOX)


def svg(grid):
    rows = []
    for y in range(GRID):
        x = 0
        while x < GRID:
            colour = grid.getpixel((x, y))
            end = x + 1
            while end < GRID and grid.getpixel((end, y)) == colour:
                end += 1
            if colour[3] > 0:
                rows.append('  <rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                            % (x, y, end - x, colour[0], colour[1], colour[2]))
            x = end
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            'viewBox="0 0 %d %d" shape-rendering="crispEdges">\n%s\n</svg>\n'
            % (GRID, GRID, "\n".join(rows)))


def main():
    grid = grid_picture()
    for size in (16, 32, 48, 64, 128, 256):
        folder = os.path.join(OUT, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        picture(size, grid).save(os.path.join(folder, "zarnovel.png"), optimize=True)
    folder = os.path.join(OUT, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "zarnovel.svg"), "w") as out:
        out.write(svg(grid))


if __name__ == "__main__":
    main()
