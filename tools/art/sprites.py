"""The player's 32 x 32 black silhouettes: six running phases, three jumping
phases (arms up) and three standing (breathing) phases, all facing right; the
game mirrors them for running left.

Each pose is a stick skeleton given by joint angles. Limbs are drawn as thick
round-capped strokes eight times larger, then reduced and cut at half cover,
which gives clean one-pixel edges. The feet of the running and standing poses
rest on the bottom row, where the player's cell meets the ground; the jumping
poses are centred.
"""

import math

import numpy as np
from PIL import Image, ImageDraw

from . import palette as p

SIZE = 32
SUPER = 8

TORSO = 7.0
NECK = 6.4
HEAD = 4.3
THIGH = 5.8
SHIN = 5.6
UPPER_ARM = 5.4
FOREARM = 5.0
FOOT = 3.4

FAR_OFFSET = 0.8  # pixels the far-side limbs are set back
GAP = 1.0  # pixels cut around a near limb where it crosses the body
ROOT_JOIN = 2.6  # pixels around a limb's root left uncut

# Stroke widths in pixels.
TORSO_WIDTH = 5.6
THIGH_WIDTH = 4.0
SHIN_WIDTH = 3.3
ARM_WIDTH = 2.9
SCARF_WIDTH = 2.4
SCARF = False


def along(origin, angle, length):
    """Point `length` away from `origin`; angle 0 points down, positive
    angles swing forward (to the right, where the figure faces)."""
    radians = math.radians(angle)
    return (origin[0] + length * math.sin(radians), origin[1] + length * math.cos(radians))


class Pose:
    """Joint angles in degrees (0 = hanging straight down, + = forward)."""

    def __init__(self, lean, legs, arms, scarf, lift=0.0, chest=0.0, airborne=False):
        self.airborne = airborne  # centred in the frame instead of standing on its bottom row
        self.lean = lean  # torso, positive leans forward
        self.legs = legs  # two (thigh, shin) pairs
        self.arms = arms  # two (upper arm, forearm) pairs
        self.scarf = scarf  # points relative to the neck, ends of the scarf
        self.lift = lift  # raises the figure above the ground, pixels
        self.chest = chest  # raises the shoulders (breathing), pixels


def strokes(pose):
    """The pose as parts, before placement: (near, root, polylines) where each
    polyline is (points, width); near limbs get a thin gap cut around them
    where they cross the body, so an arm in front of the chest still reads."""
    hip = (0.0, 0.0)
    shoulder = along(hip, 180 - pose.lean, TORSO + pose.chest)
    neck = along(shoulder, 180 - pose.lean * 0.6, 1.2)
    head = along(shoulder, 180 - pose.lean * 0.6, NECK)
    body = [([hip, shoulder], TORSO_WIDTH), ([shoulder, head], 3.0)]
    if SCARF:
        body.append(([neck] + [(neck[0] + dx, neck[1] + dy) for dx, dy in pose.scarf],
                     SCARF_WIDTH))
    parts = [(False, None, body)]
    feet = []
    for side, (thigh, shin) in enumerate(pose.legs):
        # The far limbs sit a little behind the near ones, so a stride and its
        # mirror image (near and far leg swapped) are not the same silhouette.
        root = (-FAR_OFFSET * side, 0.0)
        knee = along(root, thigh, THIGH)
        ankle = along(knee, shin, SHIN)
        toe = along(ankle, shin + 90 if shin > -60 else shin + 60, FOOT)
        parts.append((side == 0, root, [([root, knee], THIGH_WIDTH), ([knee, ankle], SHIN_WIDTH),
                                        ([ankle, toe], 3.0)]))
        feet += [ankle, toe]
    for side, (upper, fore) in enumerate(pose.arms):
        root = along(shoulder, -pose.lean, 1.0)
        root = (root[0] - FAR_OFFSET * side, root[1])
        elbow = along(root, upper, UPPER_ARM)
        hand = along(elbow, fore, FOREARM)
        parts.append((side == 0, root, [([root, elbow, hand], ARM_WIDTH)]))
    # Far limbs first, then the body, then the near limbs on top.
    far = [part for part in parts[1:] if not part[0]]
    near = [part for part in parts[1:] if part[0]]
    return far + parts[:1] + near, head, feet


def draw_lines(lines, place, size):
    big = Image.new("L", size, 0)
    draw = ImageDraw.Draw(big)
    for points, width in lines:
        placed = [place(point) for point in points]
        radius = width * SUPER / 2
        draw.line(placed, fill=255, width=int(round(width * SUPER)))
        for x, y in placed:
            draw.ellipse([x - radius, y - radius, x + radius, y + radius], fill=255)
    return np.array(big) > 0


def grow(mask, steps):
    for _ in range(steps):
        mask = mask | np.roll(mask, 1, 0) | np.roll(mask, -1, 0) | np.roll(mask, 1, 1) \
            | np.roll(mask, -1, 1)
    return mask


def render_pose(pose, centre_x=15.5):
    """Draws the pose on a tall canvas, then places it in the 32 x 32 frame:
    feet on the bottom row, or, for a pose in the air, centred."""
    parts, head, feet = strokes(pose)
    canvas = SIZE * 2
    size = (SIZE * SUPER, canvas * SUPER)

    def place(point):
        return ((point[0] + centre_x) * SUPER, (point[1] + SIZE) * SUPER)

    ink = np.zeros((size[1], size[0]), bool)
    yy, xx = np.mgrid[0:size[1], 0:size[0]]
    for near, root, lines in parts:
        mask = draw_lines(lines, place, size)
        if near:
            gap = grow(mask, int(GAP * SUPER)) & ~mask
            rx, ry = place(root)
            # Keep the limb joined to the body at its root.
            gap &= np.hypot(xx - rx, yy - ry) > ROOT_JOIN * SUPER
            ink &= ~gap
        ink |= mask
        if root is None:
            big = Image.new("L", size, 0)
            draw = ImageDraw.Draw(big)
            hx, hy = place(head)
            r = HEAD * SUPER
            draw.ellipse([hx - r, hy - r, hx + r, hy + r], fill=255)
            # Cap: a flat crown and a brim pointing the way the figure faces.
            draw.rectangle([hx - r, hy - r * 0.95, hx + r * 0.9, hy - r * 0.25], fill=255)
            draw.rectangle([hx, hy - r * 0.55, hx + r * 1.75, hy - r * 0.1], fill=255)
            ink |= np.array(big) > 0
    cover = Image.fromarray(ink.astype(np.uint8) * 255).resize((SIZE, canvas), Image.BOX)
    ink = np.array(cover) >= 128
    used = np.flatnonzero(ink.any(axis=1))
    top, bottom = used[0], used[-1]
    if bottom - top + 1 > SIZE or ink[:, 0].any() or ink[:, -1].any():
        raise ValueError("pose does not fit the 32 x 32 frame")
    if pose.airborne:
        start = top - (SIZE - (bottom - top + 1) + 1) // 2
    else:
        start = bottom - (SIZE - 1) + int(pose.lift)
    ink = ink[start:start + SIZE]
    rgba = np.zeros((SIZE, SIZE, 4), np.uint8)
    rgba[ink] = p.INK + (255,)
    return Image.fromarray(rgba, "RGBA")


# One stride, front leg: (thigh, shin). The back leg runs three phases later.
STRIDE = [(34, 8), (14, -14), (-10, -22), (-34, -62), (-14, -104), (28, -58)]
# The scarf flutters behind; a small wave per phase.
RUN_SCARF = [
    [(-3.5, 0.5), (-7.0, 0.0), (-9.5, 1.0)],
    [(-3.5, 0.8), (-7.0, 1.2), (-9.5, 0.6)],
    [(-3.5, 0.6), (-7.0, 0.4), (-9.5, -0.6)],
    [(-3.5, 0.5), (-7.0, 0.0), (-9.5, 1.0)],
    [(-3.5, 0.8), (-7.0, 1.2), (-9.5, 0.6)],
    [(-3.5, 0.6), (-7.0, 0.4), (-9.5, -0.6)],
]


def swing_arm(upper):
    """A pumping arm: bent sharply while it swings forward, opened as it swings back."""
    return (upper, upper + (100 if upper > 0 else 35))


def run_pose(phase):
    front = STRIDE[phase]
    back = STRIDE[(phase + 3) % 6]
    # Arms swing against the legs of their side, elbows bent.
    arms = [swing_arm(-2.0 * front[0]), swing_arm(-2.0 * back[0])]
    return Pose(lean=16, legs=[front, back], arms=arms, scarf=RUN_SCARF[phase])


JUMPS = [
    Pose(lean=6, legs=[(50, -10), (-8, -40)], arms=[(112, 142), (-116, -146)],
         scarf=[(-3.0, 2.0), (-6.0, 4.0), (-8.0, 6.5)], airborne=True),
    Pose(lean=8, legs=[(72, -5), (24, -50)], arms=[(122, 152), (-124, -154)],
         scarf=[(-3.0, 2.5), (-5.5, 5.0), (-7.0, 8.0)], airborne=True),
    Pose(lean=4, legs=[(32, 8), (-18, -28)], arms=[(105, 135), (-110, -140)],
         scarf=[(-3.0, 1.5), (-6.0, 3.0), (-8.5, 4.5)], airborne=True),
]

STANDS = [
    Pose(lean=2, legs=[(14, 4), (-13, -4)], arms=[(8, 55), (-20, 8)], chest=0.0,
         scarf=[(-2.0, 1.5), (-3.0, 4.0), (-3.5, 7.0)]),
    Pose(lean=2, legs=[(14, 4), (-13, -4)], arms=[(9, 53), (-21, 7)], chest=0.6,
         scarf=[(-2.0, 1.5), (-3.0, 4.0), (-3.8, 6.8)]),
    Pose(lean=2, legs=[(14, 4), (-13, -4)], arms=[(10, 51), (-22, 6)], chest=1.2,
         scarf=[(-2.0, 1.5), (-3.2, 4.0), (-4.2, 6.5)]),
]


def make_sprites():
    """All player frames by file name."""
    frames = {}
    for phase in range(6):
        frames[f"runner{phase + 1}.png"] = render_pose(run_pose(phase))
    for index, pose in enumerate(JUMPS):
        frames[f"jumper{index + 1}.png"] = render_pose(pose)
    for index, pose in enumerate(STANDS):
        frames[f"stander{index + 1}.png"] = render_pose(pose)
    return frames
