#!/usr/bin/python3
"""Mock-ups of the game's screens made from the generated assets, for looking
at the art at game scale:  /usr/bin/python3 tools/art/preview.py [out-dir]

Writes preview_*.png (default /tmp). The compositing follows the game's draw
order: sky gradient, background added at half strength and scale 1.25,
clouds, tile outlines, blocks, stars, player, speed bar.
"""

import math
import os
import sys

import numpy as np
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
W, H = 1280, 720


def load(name):
    return Image.open(os.path.join(ASSETS, name)).convert("RGBA")


def gradient(top, bottom, y0=0, height=H):
    t = np.clip((np.arange(H)[:, None] - y0) / height, 0, 1)
    rows = np.array(top, float) + (np.array(bottom, float) - top) * t
    return np.repeat(rows[:, None, :], W, axis=1)


def add_background(frame):
    bg = Image.open(os.path.join(ASSETS, "background.jpg")).convert("RGB")
    bg = np.array(bg.resize((1280, 1280), Image.BILINEAR), float)[:H]
    return np.minimum(frame + 0.5 * bg, 255)


def blit(frame, image, x, y, scale=1.0, tint=(1, 1, 1), alpha=1.0, angle=0.0):
    if scale != 1.0 or angle:
        w = max(1, int(round(image.width * abs(scale))))
        h = max(1, int(round(image.height * abs(scale))))
        image = image.resize((w, h), Image.NEAREST)
        if scale < 0:
            image = image.transpose(Image.FLIP_LEFT_RIGHT)
            x -= w
        if angle:
            cx, cy = x + w / 2, y + h / 2
            image = image.rotate(-angle, Image.NEAREST, expand=True)
            x, y = cx - image.width / 2, cy - image.height / 2
    x, y = int(round(x)), int(round(y))
    src = np.array(image, float)
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + src.shape[1], W), min(y + src.shape[0], H)
    if x0 >= x1 or y0 >= y1:
        return
    part = src[y0 - y:y1 - y, x0 - x:x1 - x]
    a = part[..., 3:4] / 255 * alpha
    colour = part[..., :3] * np.array(tint)
    frame[y0:y1, x0:x1] = frame[y0:y1, x0:x1] * (1 - a) + colour * a


TILE_CELLS = {0: (1, 0), 32: (0, 0), 64: (2, 0), 96: (4, 0), 128: (5, 0), 254: (3, 0)}


def level(name):
    image = Image.open(os.path.join(ROOT, "levels", name)).convert("RGBA")
    return np.array(image)[:, :, 0]


def draw_level(frame, tick, cells, cx, cy):
    """The tile pass of the game: outlines of all solid cells first, then the
    blocks, then flames on fire cells."""
    atlas = load("tiles.png")
    outline = load("outline.png")
    height, width = cells.shape
    visible = []
    for row in range(int(cy) - 6, int(cy) + 7):
        for column in range(int(cx) - 11, int(cx) + 10):
            if 0 <= row < height and 0 <= column < width:
                X = (column - (cx - 11)) * 64
                Y = (row - (cy - 6)) * 64
                visible.append((X, Y, int(cells[row, column])))
    for X, Y, code in visible:
        if code not in (224, 255):
            blit(frame, outline, X - 4, Y - 4, 2)
    for X, Y, code in visible:
        if code in (224, 255):
            if code == 224:
                f = (tick // 6) % 3
                blit(frame, atlas.crop((f * 16, 112, f * 16 + 16, 128)), X, Y, 4)
            continue
        u, v = TILE_CELLS.get(code, (0, 0))
        blit(frame, atlas.crop((u * 16, v * 16, u * 16 + 16, v * 16 + 16)), X, Y, 4)


def draw_clouds(frame):
    cloud = load("cloud.png")
    for x, y in [(90, 60), (420, 150), (780, 40), (1050, 220), (250, 330), (900, 400)]:
        blit(frame, cloud, x, y)


def draw_hud(frame):
    frame[32:96, 640:1248] = 255
    frame[36:92, 644:1244] = 0
    frame[40:88, 648:648 + 380] = (255, 0, 0)
    frame[28:100, 1098:1106] = 255


def draw_stars(frame, rng):
    star = load("star.png")
    for i in range(22):
        size = 4 - i * 0.17
        if size <= 0:
            break
        alpha = 1 if size >= 1 else size / (size - (size - 1) / 3)
        tint = tuple(float(rng.random() > 0.5) for _ in range(3))
        X = 608 - i * 14 + 32
        Y = 480 + 32 - i * 9 + 10 * math.sin(i)
        blit(frame, star, X - size * 0.5, Y - size * 0.5, size, tint, alpha, rng.random() * 360)


def play_frame(sprite, tick, path, player, level_name="episode1.png", top=(112, 96, 128),
               mirrored=False, hud=True):
    px, py = player
    cx, cy = px + 1.5, py - 1.5
    frame = add_background(gradient(top, (255, 255, 255)))
    draw_clouds(frame)
    draw_level(frame, tick, level(level_name), cx, cy)
    draw_stars(frame, np.random.default_rng(tick))
    if mirrored:
        blit(frame, load(sprite), 672, 480, -2)
    else:
        blit(frame, load(sprite), 608, 480, 2)
    if hud:
        draw_hud(frame)
    Image.fromarray(frame.astype(np.uint8)).save(path)


def title_frame(path):
    frame = np.zeros((H, W, 3))
    frame[480:] = gradient((0, 0, 0), (64, 64, 64), 480, 800)[480:]
    frame = add_background(frame)
    blit(frame, load("title.png"), 128, 0)
    frame[652:690, 128:900] = (255, 0, 255)  # where the call to play is written
    Image.fromarray(frame.astype(np.uint8)).save(path)


def warp_frame(path, progress):
    frame = add_background(gradient((96, 96, 255), (255, 255, 255)))
    draw_level(frame, 0, level("episode1Epilogue.png"), 61.5, 942.5)
    rings = [load(f"ring{i}.png") for i in range(1, 5)]
    colours = [(1, 0, 0), (0, 0.75, 0), (1, 0.5, 0), (0, 0, 1), (1, 1, 0), (1, 0, 1)]
    s = progress * 200
    for i, ring in enumerate(rings):
        blit(frame, ring, 640 - 4 * s, 360 - 4 * s, s, colours[i % 6])
    Image.fromarray(frame.astype(np.uint8)).save(path)


def sheet(path):
    names = ([f"runner{i}.png" for i in range(1, 7)] + [f"jumper{i}.png" for i in range(1, 4)]
             + [f"stander{i}.png" for i in range(1, 4)])
    out = Image.new("RGBA", (12 * 36 * 4, 36 * 4 * 2 + 16 * 8 + 8), (200, 190, 215, 255))
    for i, name in enumerate(names):
        im = load(name).resize((128, 128), Image.NEAREST)
        bg = Image.new("RGBA", (128, 128), (235, 228, 240, 255))
        bg.alpha_composite(im)
        out.paste(bg, (i * 144 + 8, 8))
    x = 8
    for name in ["star.png", "ring1.png", "ring2.png", "ring3.png", "ring4.png", "outline.png"]:
        im = load(name)
        im = im.resize((im.width * 8, im.height * 8) if im.width < 20 else (im.width * 4, im.height * 4),
                       Image.NEAREST)
        bg = Image.new("RGBA", im.size, (120, 100, 160, 255))
        bg.alpha_composite(im)
        out.paste(bg, (x, 150))
        x += im.width + 16
    cloud = load("cloud.png").resize((264, 136), Image.NEAREST)
    bg = Image.new("RGBA", cloud.size, (150, 130, 170, 255))
    bg.alpha_composite(cloud)
    out.paste(bg, (x, 150))
    atlas = load("tiles.png").resize((512, 512), Image.NEAREST)
    bg = Image.new("RGBA", atlas.size, (255, 0, 255, 255))
    bg.alpha_composite(atlas)
    out2 = Image.new("RGBA", (out.width, out.height + 520), (60, 60, 60, 255))
    out2.paste(out, (0, 0))
    out2.paste(bg, (8, out.height + 4))
    out2.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp"
    sheet(os.path.join(out, "preview_sheet.png"))
    play_frame("runner2.png", 0, os.path.join(out, "preview_play.png"), (60, 984))
    play_frame("jumper1.png", 3, os.path.join(out, "preview_play_high.png"), (61, 800),
               mirrored=True)
    play_frame("jumper2.png", 9, os.path.join(out, "preview_play_top.png"), (48, 555))
    play_frame("stander1.png", 6, os.path.join(out, "preview_epilogue.png"), (60, 944),
               level_name="episode1Epilogue.png", top=(96, 96, 255), hud=False)
    title_frame(os.path.join(out, "preview_title.png"))
    warp_frame(os.path.join(out, "preview_warp.png"), 0.5)


if __name__ == "__main__":
    main()
