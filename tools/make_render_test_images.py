#!/usr/bin/python3
"""Writes the small images the image-decoder tests read, into
tests/unit/images/. Run with Debian's interpreter (python3-pil):
    /usr/bin/python3 tools/make_render_test_images.py
"""
import os
import struct
import zlib

from PIL import Image

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "unit", "images")


def gradient(mode, width, height):
    image = Image.new(mode, (width, height))
    for y in range(height):
        for x in range(width):
            colour = (x * 30, y * 40, 128)
            image.putpixel((x, y), colour + (x * 10 + 50,) if mode == "RGBA" else colour)
    return image


# A small level as image editors save it: one cell per pixel, the red value
# (for a grey image the grey value) the tile code. A frame of earth around
# the codes of the map, 9 x 6 so rows are not a multiple of four bytes.
LEVEL_CODES = [255, 32, 64, 96, 128, 254, 224, 200]


def level_codes(width=9, height=6):
    return [[0 if x in (0, width - 1) or y in (0, height - 1)
             else LEVEL_CODES[(x + y) % len(LEVEL_CODES)]
             for x in range(width)] for y in range(height)]


def png_file(width, height, depth, colour_type, rows):
    """A PNG of raw rows (bytes each, filter byte included), for the kinds
    PIL cannot write (16-bit colour)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def level_images():
    codes = level_codes()
    height, width = len(codes), len(codes[0])
    rgb = Image.new("RGB", (width, height))
    for y in range(height):
        for x in range(width):
            rgb.putpixel((x, y), (codes[y][x], (x * 40) % 256, (y * 50) % 256))
    rgb.save(os.path.join(OUT, "level-rgb.png"))
    grey = Image.new("L", (width, height))
    for y in range(height):
        for x in range(width):
            grey.putpixel((x, y), codes[y][x])
    grey.save(os.path.join(OUT, "level-grey.png"))
    # 16-bit grey: the code in the high byte, noise in the low one.
    grey16 = [b"\x00" + b"".join(struct.pack(">H", codes[y][x] * 256 + (x * 37 + y) % 256)
                                 for x in range(width)) for y in range(height)]
    with open(os.path.join(OUT, "level-grey16.png"), "wb") as out:
        out.write(png_file(width, height, 16, 0, grey16))
    rgb16 = [b"\x00" + b"".join(struct.pack(">HHH", codes[y][x] * 257, x * 1000, y * 3000)
                                for x in range(width)) for y in range(height)]
    with open(os.path.join(OUT, "level-rgb16.png"), "wb") as out:
        out.write(png_file(width, height, 16, 2, rgb16))
    # A palette of the codes in a shuffled order, as editors number colours.
    palette_codes = sorted(set(sum(codes, [])), key=lambda c: (c * 7) % 11)
    palette = Image.new("P", (width, height))
    flat = []
    for code in palette_codes:
        flat += [code, (code * 3) % 256, 90]
    palette.putpalette(flat)
    for y in range(height):
        for x in range(width):
            palette.putpixel((x, y), palette_codes.index(codes[y][x]))
    palette.save(os.path.join(OUT, "level-palette.png"), bits=8)
    # The same with the empty cells' colour transparent, and in 4 bits.
    palette.save(os.path.join(OUT, "level-palette-transparent.png"),
                 transparency=palette_codes.index(255), bits=8)
    palette.save(os.path.join(OUT, "level-palette4.png"), bits=4)


def main():
    os.makedirs(OUT, exist_ok=True)
    # 7 x 5 so that rows are not a multiple of four bytes wide.
    gradient("RGBA", 7, 5).save(os.path.join(OUT, "rgba-7x5.png"))
    gradient("RGB", 7, 5).save(os.path.join(OUT, "rgb-7x5.png"))
    gradient("RGB", 7, 5).save(os.path.join(OUT, "rgb-7x5.jpg"), quality=95)
    gradient("RGB", 7, 5).convert("P").save(os.path.join(OUT, "palette-7x5.png"))
    # Decodes with its bytes in blue, green, red order.
    gradient("RGB", 7, 5).save(os.path.join(OUT, "bgr-7x5.bmp"))
    level_images()
    print("wrote test images to", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
