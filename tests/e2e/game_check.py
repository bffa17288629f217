#!/usr/bin/python3
"""Pixel and sound checks for the playthrough test.

  game_check.py count FILE X Y W H RULE    pixels in the rectangle matching RULE
  game_check.py mean FILE X Y W H          mean "R G B" of the rectangle
  game_check.py loudness WAV FROM TO       RMS (0..1) of the 16-bit samples
                                           between two byte offsets of the file
  game_check.py windows WAV FROM TO SECONDS  RMS of every whole window of that
                                           many seconds between the offsets,
                                           one a line
  game_check.py loudest WAV FROM TO        RMS of the loudest tenth of a second
                                           between the offsets
  game_check.py difference A B            mean difference (0..255) of two
                                           pictures, both scaled to 640 x 360
RULE is one of: yellow, magenta, red, black, white, bright, warp.
"""
import sys

import numpy as np
from PIL import Image

RULES = {
    "yellow": lambda r, g, b: (r > 180) & (g > 180) & (b < 90),
    "magenta": lambda r, g, b: (r > 180) & (g < 90) & (b > 180),
    "red": lambda r, g, b: (r > 180) & (g < 70) & (b < 70),
    "black": lambda r, g, b: (r < 30) & (g < 30) & (b < 30),
    "white": lambda r, g, b: (r > 225) & (g > 225) & (b > 225),
    "bright": lambda r, g, b: (r + g + b) > 450,
    # The time warp's green and orange rings (no star of the trail has
    # these colours: its channels are each 0 or full).
    "warp": lambda r, g, b: (((r < 40) & (g > 170) & (g < 210) & (b < 40))
                             | ((r > 215) & (g > 100) & (g < 160) & (b < 40))),
}


def region(path, x, y, w, h):
    pixels = np.asarray(Image.open(path).convert("RGB")).astype(int)
    part = pixels[y:y + h, x:x + w]
    return part[..., 0], part[..., 1], part[..., 2]


def samples(path, first, last):
    """The 16-bit stereo samples between two byte offsets. The file may still
    be being written, so its header does not know its size yet: the samples
    are read directly."""
    first = max(44, first) // 4 * 4
    last = max(first, last) // 4 * 4
    with open(path, "rb") as wav:
        wav.seek(first)
        return np.frombuffer(wav.read(last - first), dtype="<i2")


def main(args):
    what = args[0]
    if what == "count":
        r, g, b = region(args[1], *map(int, args[2:6]))
        print(int(RULES[args[6]](r, g, b).sum()))
    elif what == "mean":
        r, g, b = region(args[1], *map(int, args[2:6]))
        print("%d %d %d" % (r.mean(), g.mean(), b.mean()))
    elif what == "loudness":
        data = samples(args[1], int(args[2]), int(args[3]))
        print("%.5f" % (np.sqrt(np.mean((data / 32768.0) ** 2)) if data.size else 0.0))
    elif what == "windows":
        data = samples(args[1], int(args[2]), int(args[3]))
        size = int(float(args[4]) * 44100) * 2
        for start in range(0, data.size - size + 1, size):
            part = data[start:start + size] / 32768.0
            print("%.5f" % np.sqrt(np.mean(part ** 2)))
    elif what == "loudest":
        data = samples(args[1], int(args[2]), int(args[3]))
        size = 4410 * 2
        parts = data[:data.size // size * size].reshape(-1, size) / 32768.0
        print("%.5f" % (np.sqrt((parts ** 2).mean(axis=1)).max() if len(parts) else 0.0))
    elif what == "difference":
        a, b = (np.asarray(Image.open(path).convert("RGB").resize((640, 360), Image.BILINEAR))
                .astype(int) for path in args[1:3])
        print("%.2f" % np.abs(a - b).mean())
    else:
        sys.exit("unknown check " + what)


if __name__ == "__main__":
    main(sys.argv[1:])
