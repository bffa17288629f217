#!/usr/bin/python3
"""Renders the 43 built-in glyph images from the game's font.

Each image is 64 x 64 RGBA: a white character whose antialiased shape is in
the alpha channel, on full transparency. Slots follow the order the drawer
expects: A-Z, 0-9, then . , + - ! ? :

Run with Debian's interpreter (python3-pil):
    /usr/bin/python3 tools/make_glyphs.py [font.ttf]
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

SIDE = 64
CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,+-!?:"
DEFAULT_FONT = "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf"
# The font is drawn on a 16-unit pixel grid; a size of 64 makes every font
# pixel 4 x 4 image pixels, which keeps its blocky look crisp.
POINT_SIZE = 64


def render(font, character, baseline):
    # Drawn 4x larger and scaled down, so the edges get real antialiasing.
    scale = 4
    big = Image.new("L", (SIDE * scale, SIDE * scale), 0)
    draw = ImageDraw.Draw(big)
    left, _, right, _ = font.getbbox(character, anchor="ls")
    x = (SIDE * scale - (right - left)) / 2 - left
    draw.text((x, baseline * scale), character, font=font, fill=255, anchor="ls")
    alpha = big.resize((SIDE, SIDE), Image.LANCZOS)
    image = Image.new("RGBA", (SIDE, SIDE), (255, 255, 255, 0))
    image.putalpha(alpha)
    return image


def main():
    font_path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_FONT
    font = ImageFont.truetype(font_path, POINT_SIZE * 4)
    # One baseline for every character, so full stops sit low and hyphens in
    # the middle; capitals come out centred vertically.
    _, cap_top, _, cap_bottom = font.getbbox("H", anchor="ls")
    cap_height = (cap_bottom - cap_top) / 4
    baseline = round((SIDE + cap_height) / 2)

    out_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "glyphs")
    os.makedirs(out_dir, exist_ok=True)
    for slot, character in enumerate(CHARACTERS):
        image = render(font, character, baseline)
        image.save(os.path.join(out_dir, "glyph%02d.png" % slot), optimize=True)
    print("wrote %d glyph images to %s" % (len(CHARACTERS), os.path.normpath(out_dir)))


if __name__ == "__main__":
    main()
