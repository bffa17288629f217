"""The 1024 x 720 title artwork: "ZARNOVEL" over "EPISODE" in big red blocky
letters and a smaller subtitle, on transparency.

The title screen draws it at (128, 0) over a black sky; the story line at
y 400 is empty while it shows and the call to play appears at y 640, so the
lettering keeps to the upper 560 rows.
"""

import numpy as np
from PIL import Image

from . import palette as p
from .font import text_mask
from .scenery import dilate

WIDTH, HEIGHT = 1024, 720


def block_mask(text, block, spacing=1):
    mask = np.array(text_mask(text, spacing), bool)
    return np.kron(mask, np.ones((block, block), bool))


def paint_line(canvas, text, block, top, shine_rows):
    """Blocky letters with a bright upper band, a shaded lower band, a
    dark-red extrusion down and to the right and a black rim."""
    mask = block_mask(text, block)
    h, w = mask.shape
    left = (WIDTH - w) // 2
    depth = max(block // 3, 2)
    rim = max(block // 5, 2)

    face = np.zeros((HEIGHT, WIDTH), bool)
    face[top:top + h, left:left + w] = mask
    extrusion = np.zeros_like(face)
    for step in range(1, depth + 1):
        extrusion[step:, step:] |= face[:-step, :-step]
    extrusion &= ~face
    solid = face | extrusion
    outline = solid.copy()
    for _ in range(rim):
        outline = dilate(outline)
    outline &= ~solid

    rows = np.arange(HEIGHT)[:, None] - top
    band = np.clip(rows * 7 // h, 0, 6) * np.ones((1, WIDTH), int)
    colours = {0: p.TITLE_SHINE, 1: p.TITLE_SHINE, 2: p.TITLE_RED, 3: p.TITLE_RED,
               4: p.TITLE_RED, 5: p.TITLE_DEEP, 6: p.TITLE_DEEP}
    canvas[outline] = p.INK + (255,)
    canvas[extrusion] = p.TITLE_EXTRUDE + (255,)
    for index, colour in colours.items():
        canvas[face & (band == index)] = colour + (255,)
    # A thin white glint along the top of the upper band.
    if shine_rows:
        glint = face & (rows >= block // 4) & (rows < block // 4 + shine_rows)
        canvas[glint] = (255, 214, 200, 255)


def make_title():
    canvas = np.zeros((HEIGHT, WIDTH, 4), np.uint8)
    paint_line(canvas, "ZARNOVEL", 20, 48, 4)
    paint_line(canvas, "EPISODE", 20, 228, 4)
    paint_line(canvas, "- EPISODE I -", 8, 420, 0)
    return Image.fromarray(canvas, "RGBA")
