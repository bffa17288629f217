"""The 1024 x 1024 background: a night horizon with a rising moon and a
distant city with a clock tower, drawn on a 256 x 256 grid of 4-pixel blocks.

The game adds it at half strength and scale 1.25 (only the upper 576 rows are
ever on screen; art row r lands near screen row 5 r) over three skies: black
on the title pages, a lilac and a blue day gradient that turn white towards
the bottom in the level and the epilogue. Added light can only brighten, so
the picture is made to read both ways:

- the upper sky adds next to nothing: by day the gradient shows clean, at
  night it is a deep violet with a few faint stars;
- everything bright sits low, where the day gradients are already near
  white and take no more light: the brighter stars, the horizon glow, the lit
  windows and the moon, which rises behind the skyline at the lower right,
  under the title's call to play and, in the level, behind the ground the
  player stands on;
- the buildings are black and add nothing: by day the sky shows through them.
"""

import numpy as np
from PIL import Image

GRID = 256
BLOCK = 4
HORIZON = 136  # art row of the skyline's foot glow, just above the screen's lower edge

BAYER = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0


def smooth_noise(rng, cells, octaves=4):
    """Tileable-enough value noise in 0..1 on the art grid."""
    total = np.zeros((GRID, GRID))
    weight = 0.0
    amplitude = 1.0
    for octave in range(octaves):
        n = cells * 2 ** octave
        coarse = rng.random((n, n)).astype(np.float32)
        layer = Image.fromarray(coarse, "F").resize((GRID, GRID), Image.BICUBIC)
        total += amplitude * np.array(layer)
        weight += amplitude
        amplitude *= 0.5
    total /= weight
    return (total - total.min()) / (total.max() - total.min())


def dithered(value, levels):
    """Quantises 0..1 to `levels` steps with ordered dithering: the pixel-art
    way of drawing a smooth glow."""
    tiled = np.tile(BAYER, (GRID // 4, GRID // 4))
    return np.floor(np.clip(value, 0, 1) * (levels - 1) + tiled) / (levels - 1)


def sky(rng):
    rows = np.arange(GRID)[:, None] / HORIZON * np.ones((1, GRID))
    top = np.array([3, 2, 9])
    low = np.array([70, 28, 66])
    # The horizon glow starts about halfway down and is strongest at the foot
    # of the city.
    glow = dithered(np.clip((rows - 0.6) / 0.4, 0, 1) ** 1.8, 6)[..., None]
    image = top + (low - top) * glow
    # A faint haze over the city, broken up so it reads as air, not a band.
    haze = smooth_noise(rng, 6) * np.clip((rows - 0.7) / 0.3, 0, 1)
    image += dithered(haze, 4)[..., None] * np.array([18, 10, 22])
    return image


def stars(image, rng):
    """Faint everywhere (a day sky drowns them), a little brighter just above
    the city, where the day sky is white already and hides them."""
    above = HORIZON - 16
    for _ in range(320):
        x, y = rng.integers(0, GRID), rng.integers(0, above)
        depth = y / above
        brightness = 12 + rng.integers(0, 8) + 30 * max(0.0, depth - 0.75) / 0.25
        tint = rng.choice([0, 1, 2])
        colour = np.array([brightness] * 3, float)
        colour[tint] = brightness + 8
        image[y, x] = np.maximum(image[y, x], colour)


def moon(image):
    """Low at the right, rising behind the city."""
    cx, cy, radius = 226, 110, 9
    y, x = np.mgrid[0:GRID, 0:GRID]
    distance = np.hypot(x - cx, y - cy)
    disc = distance <= radius
    halo = (distance > radius) & (distance <= radius + 3)
    image[halo] = np.maximum(image[halo], [60, 44, 70])
    # Lit from the upper left: shade the far side with a dithered band.
    shade = np.clip(((x - cx) + (y - cy)) / (radius * 1.6) + 0.35, 0, 1)
    light = dithered(1 - shade, 4)
    colour = np.array([130, 112, 112]) + np.array([110, 105, 85]) * light[..., None]
    image[disc] = colour[disc]
    for mx, my, mr in [(-3, -3, 2), (3, 2, 2.5), (-1, 5, 1.5), (4, -4, 1.2)]:
        crater = disc & (np.hypot(x - cx - mx, y - cy - my) <= mr)
        image[crater] *= 0.8


def city(image, rng):
    """Two rows of buildings: a far, faintly lit row and a near black row."""
    foot = GRID
    for layer, (base, spread, body, window, chance) in enumerate([
        (HORIZON - 22, 8, (14, 6, 22), (120, 80, 70), 0.16),
        (HORIZON - 10, 10, (0, 0, 0), (240, 190, 90), 0.3),
    ]):
        x = -rng.integers(0, 6)
        while x < GRID:
            width = int(rng.integers(7, 19))
            top = int(base - rng.integers(0, spread) + (8 if rng.random() < 0.3 else 0))
            left, right = max(x, 0), min(x + width, GRID)
            image[top:foot, left:right] = body
            if rng.random() < 0.35:  # roof antenna
                mast = left + width // 2
                if mast < GRID:
                    image[top - 4:top, mast] = body
                    image[top - 5, mast] = (255, 60, 60)
            for wy in range(top + 2, foot - 1, 3):
                for wx in range(left + 1, right - 1, 2):
                    if rng.random() < chance:
                        image[wy, wx] = window
            x += width + int(rng.integers(0, 3)) - (1 if layer else 0)
    clock_tower(image)


def clock_tower(image):
    """A tall tower with a glowing clock face, the city's landmark."""
    cx = 60
    top = HORIZON - 38
    image[top + 10:GRID, cx - 6:cx + 7] = 0
    image[top + 4:top + 10, cx - 4:cx + 5] = 0
    for row in range(8):  # pointed roof
        image[top - 4 + row, cx - row // 2:cx + row // 2 + 1] = 0
    y, x = np.mgrid[0:GRID, 0:GRID]
    centre_y = top + 20
    distance = np.hypot(x - cx, y - centre_y)
    image[distance <= 5.2] = (250, 236, 170)
    image[(distance > 5.2) & (distance <= 6.2)] = (120, 90, 60)
    # Hands at ten to two, the moment the story turns on.
    for step in range(1, 5):
        image[centre_y - step, cx] = (40, 20, 20)
    for step in range(1, 4):
        image[centre_y - step // 2, cx + step] = (40, 20, 20)
    image[centre_y, cx] = (40, 20, 20)
    for wy in range(top + 30, GRID - 2, 4):
        image[wy, cx - 3] = image[wy, cx + 3] = (240, 190, 90)


def make_background():
    rng = np.random.default_rng(1955)
    image = sky(rng)
    stars(image, rng)
    moon(image)
    city(image, rng)
    art = np.clip(image, 0, 255).astype(np.uint8)
    big = np.kron(art, np.ones((BLOCK, BLOCK, 1), np.uint8))
    return Image.fromarray(big, "RGB")
