#!/usr/bin/python3
"""Writes the small images the image-decoder tests read, into
tests/unit/images/. Run with Debian's interpreter (python3-pil):
    /usr/bin/python3 tools/make_render_test_images.py
"""
import os

from PIL import Image

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "unit", "images")


def gradient(mode, width, height):
    image = Image.new(mode, (width, height))
    for y in range(height):
        for x in range(width):
            colour = (x * 30, y * 40, 128)
            image.putpixel((x, y), colour + (x * 10 + 50,) if mode == "RGBA" else colour)
    return image


def main():
    os.makedirs(OUT, exist_ok=True)
    # 7 x 5 so that rows are not a multiple of four bytes wide.
    gradient("RGBA", 7, 5).save(os.path.join(OUT, "rgba-7x5.png"))
    gradient("RGB", 7, 5).save(os.path.join(OUT, "rgb-7x5.png"))
    gradient("RGB", 7, 5).save(os.path.join(OUT, "rgb-7x5.jpg"), quality=95)
    gradient("RGB", 7, 5).convert("P").save(os.path.join(OUT, "palette-7x5.png"))
    # Decodes with its bytes in blue, green, red order.
    gradient("RGB", 7, 5).save(os.path.join(OUT, "bgr-7x5.bmp"))
    print("wrote test images to", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
