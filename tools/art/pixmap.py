"""Turning ASCII pixel maps into RGBA images.

A map is a list of equal-length strings; every character is looked up in a
palette of RGBA tuples. '.' is always fully transparent.
"""

from PIL import Image

TRANSPARENT = (0, 0, 0, 0)


def parse(rows):
    """Strips the indentation of a triple-quoted map and checks it is rectangular."""
    if isinstance(rows, str):
        rows = [line.strip() for line in rows.strip().splitlines()]
    width = len(rows[0])
    for index, row in enumerate(rows):
        if len(row) != width:
            raise ValueError(f"row {index} is {len(row)} wide, expected {width}: {row!r}")
    return rows


def render(rows, palette):
    rows = parse(rows)
    image = Image.new("RGBA", (len(rows[0]), len(rows)), TRANSPARENT)
    pixels = image.load()
    for y, row in enumerate(rows):
        for x, key in enumerate(row):
            if key == ".":
                continue
            colour = palette[key]
            pixels[x, y] = colour if len(colour) == 4 else colour + (255,)
    return image


def enlarge(image, factor):
    """Nearest-neighbour magnification, the way the game shows pixel art."""
    return image.resize((image.width * factor, image.height * factor), Image.NEAREST)
