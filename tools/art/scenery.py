"""Small scenery pictures: the tile outline, the cloud, the trail star and the
warp rings. The star and the rings are white so the game can tint them."""

import math

import numpy as np
from PIL import Image, ImageDraw

from . import palette as p
from .pixmap import render


def make_outline():
    """36 x 36: a 2-pixel black frame with cut corners around a 32 x 32 hole.

    Drawn at twice its size 4 units up and left of a 64-unit cell, so the
    frame lies just outside the cell and the blocks cover what lies inside."""
    size, width = 36, 2
    ink = np.zeros((size, size), bool)
    ink[:width, :] = ink[-width:, :] = True
    ink[:, :width] = ink[:, -width:] = True
    for cy in (0, size - 1):
        for cx in (0, size - 1):
            # Trim three pixels per corner so joined outlines look rounded.
            dy = 1 if cy == 0 else -1
            dx = 1 if cx == 0 else -1
            ink[cy, cx] = ink[cy + dy, cx] = ink[cy, cx + dx] = False
    rgba = np.zeros((size, size, 4), np.uint8)
    rgba[ink] = p.INK + (255,)
    return Image.fromarray(rgba, "RGBA")


def dilate(mask):
    """The mask grown by one pixel up, down, left and right."""
    grown = mask.copy()
    grown[1:, :] |= mask[:-1, :]
    grown[:-1, :] |= mask[1:, :]
    grown[:, 1:] |= mask[:, :-1]
    grown[:, :-1] |= mask[:, 1:]
    return grown


CLOUD_BLOCK = 4  # image pixels per art pixel, the tiles' on-screen pixel size
CLOUD_ALPHA = 150
CLOUD_INK_ALPHA = 170

# 33 x 17 art pixels: X pale body, o shaded underside; the outline is added.
CLOUD_SHAPE = """
    .................................
    .............XXXXX...............
    ...........XXXXXXXXX.............
    ..........XXXXXXXXXXX............
    ......XXXXXXXXXXXXXXXX.XXXXX.....
    ....XXXXXXXXXXXXXXXXXXXXXXXXXX...
    ...XXXXXXXXXXXXXXXXXXXXXXXXXXXX..
    ...XXXXXXXXXXXXXXXXXXXXXXXXXXXX..
    ..XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.
    .XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.
    .XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.
    .XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.
    .XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.
    ..XXXXXXXXXXXXXXXXXXXXXXXXXXXXX..
    ...XXXXXXXXXXXXXXXXXXXXXXXXXXX...
    .................................
    .................................
"""


def make_cloud():
    """132 x 68: a blocky pale cloud with a black outline, half transparent."""
    shape = render(CLOUD_SHAPE, {"X": (255, 255, 255)})
    body = np.array(shape)[:, :, 3] > 0
    h, w = body.shape
    outline = dilate(body) & ~body
    # The underside (two art pixels above the lower edge) is shaded.
    below = np.zeros_like(body)
    below[:-2, :] = ~body[2:, :]
    shaded = body & below
    top_edge = body & np.vstack([np.ones((1, w), bool), ~body[:-1, :]])
    art = np.zeros((h, w, 4), np.uint8)
    art[body] = (236, 240, 255, CLOUD_ALPHA)
    art[shaded] = (196, 204, 236, CLOUD_ALPHA)
    art[top_edge] = (255, 255, 255, CLOUD_ALPHA)
    art[outline] = p.INK + (CLOUD_INK_ALPHA,)
    image = Image.fromarray(art, "RGBA")
    return image.resize((w * CLOUD_BLOCK, h * CLOUD_BLOCK), Image.NEAREST)


def make_star():
    """16 x 16 white five-pointed star with a thin black rim, so a star tinted
    white still shows against the pale lower sky."""
    size, scale = 16, 8
    centre_x, centre_y = 7.5 * scale, 8.2 * scale
    points = []
    for k in range(10):
        radius = (6.9 if k % 2 == 0 else 2.9) * scale
        angle = math.radians(-90 + 36 * k)
        points.append((centre_x + radius * math.cos(angle), centre_y + radius * math.sin(angle)))
    big = Image.new("L", (size * scale, size * scale), 0)
    ImageDraw.Draw(big).polygon(points, fill=255)
    body = np.array(big.resize((size, size), Image.BOX)) >= 128
    rim = dilate(body) & ~body
    rgba = np.zeros((size, size, 4), np.uint8)
    rgba[body] = p.WHITE + (255,)
    rgba[rim] = p.INK + (255,)
    return Image.fromarray(rgba, "RGBA")


RINGS = [
    """
    ..XXXX..
    .XXXXXX.
    XXXXXXXX
    XXXXXXXX
    XXXXXXXX
    XXXXXXXX
    .XXXXXX.
    ..XXXX..
    """,
    """
    ........
    ..XXXX..
    .XXXXXX.
    .XXXXXX.
    .XXXXXX.
    .XXXXXX.
    ..XXXX..
    ........
    """,
    """
    ........
    ........
    ...XX...
    ..XXXX..
    ..XXXX..
    ...XX...
    ........
    ........
    """,
    """
    ........
    ........
    ........
    ...XX...
    ...XX...
    ........
    ........
    ........
    """,
]


def make_rings():
    """Four white discs, 8, 6 and 4 pixels across and a 2 x 2 dot, centred.

    The warp draws them largest first in different colours, so the discs leave
    concentric bands."""
    return [render(ring, {"X": p.WHITE}) for ring in RINGS]
