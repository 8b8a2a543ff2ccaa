"""The snowy village's props: houses, a barn, pines, fences, lamps, rocks and a
snowman, one model each. Run through Blender:
blender -b --factory-startup -P props.py -- OUT_DIR [--preview PICTURE_DIR]

Each model stands on y = 0 with its origin at the middle of its footprint and
its front facing +z. House walls are "Body", so a map tints each house its own
colour; everything else carries its colour in the vertices.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import Part  # noqa: E402
from siteparts import rock  # noqa: E402

SNOW_DEPTH = 0.22  # snow lying on roofs, metres


def attic(p, width, depth, eave, ridge, colour="white", mat="Body"):
    """The wall under a roof whose ridge runs along x: one triangular block from
    gable to gable."""
    profile = [(-depth / 2, eave - 0.05), (depth / 2, eave - 0.05), (0.0, ridge - 0.1)]
    p.prism(profile, -width / 2, width / 2, colour, mat, bevel=0.04)


def windows(p, width, depth, y, count_front, count_side, height=1.1, frame="white"):
    """Lit windows with white frames and a sill of snow, on the front, back and
    sides."""
    for s in (-1, 1):
        z = s * (depth / 2 + 0.03)
        for i in range(count_front):
            x = -width / 2 + width * (i + 0.5) / count_front
            if s > 0 and count_front % 2 == 1 and i == count_front // 2:
                continue  # the door's place
            p.box((1.0, height, 0.08), (x, y, z), frame, bevel=0)
            p.box((0.8, height - 0.2, 0.1), (x, y, z + s * 0.01), "window", bevel=0)
            p.box((0.06, height - 0.2, 0.12), (x, y, z + s * 0.02), frame, bevel=0)
            p.box((1.1, 0.1, 0.22), (x, y - height / 2 - 0.05, z + s * 0.08), "snow", bevel=0)
    for s in (-1, 1):
        x = s * (width / 2 + 0.03)
        for i in range(count_side):
            z = -depth / 2 + depth * (i + 0.5) / count_side
            p.box((0.08, height, 1.0), (x, y, z), frame, bevel=0)
            p.box((0.1, height - 0.2, 0.8), (x + s * 0.01, y, z), "window", bevel=0)
            p.box((0.22, 0.1, 1.1), (x + s * 0.08, y - height / 2 - 0.05, z), "snow", bevel=0)


def door(p, z, x=0.0, colour="wood_dark"):
    p.box((1.2, 2.2, 0.12), (x, 1.1 + 0.35, z + 0.04), colour, bevel=0.03)
    p.box((0.1, 0.1, 0.06), (x + 0.4, 1.35, z + 0.12), "chrome", bevel=0)
    p.box((1.8, 0.35, 1.2), (x, 0.17, z + 0.6), "stone", bevel=0.05)  # step
    p.box((1.7, 0.08, 1.1), (x, 0.38, z + 0.6), "snow", bevel=0.03)
    # A little canopy over the door, snow on top.
    p.box((1.8, 0.1, 0.9), (x, 2.95, z + 0.45), "roof", bevel=0.02)
    p.box((1.7, 0.12, 0.8), (x, 3.05, z + 0.45), "snow", bevel=0.04)


def foundation(p, width, depth):
    p.box((width + 0.3, 0.45, depth + 0.3), (0, 0.22, 0), "stone_dark", bevel=0.06)
    # Drifts along the walls.
    for s in (-1, 1):
        p.box((width + 0.6, 0.35, 0.5), (0, 0.12, s * (depth / 2 + 0.3)), "snow", bevel=0.15)
        p.box((0.5, 0.35, depth + 0.2), (s * (width / 2 + 0.3), 0.12, 0), "snow", bevel=0.15)


def chimney(p, x, z, top):
    p.box((0.7, top - 2.0, 0.7), (x, (top + 2.0) / 2, z), "stone", bevel=0.05)
    p.box((0.84, 0.18, 0.84), (x, top, z), "stone_dark", bevel=0.04)
    p.box((0.74, 0.16, 0.74), (x, top + 0.16, z), "snow", bevel=0.06)


def cottage():
    """One storey, 7 x 6 m, a door in the middle of the front."""
    w, d, eave, ridge = 7.0, 6.0, 3.2, 5.6
    p = Part("House")
    foundation(p, w, d)
    p.box((w, eave - 0.4, d), (0, 0.4 + (eave - 0.4) / 2, 0), "white", "Body", bevel=0.05)
    attic(p, w, d, eave, ridge)
    for s in (-1, 1):  # corner boards
        for t in (-1, 1):
            p.box((0.2, eave - 0.4, 0.2), (s * w / 2, 0.4 + (eave - 0.4) / 2, t * d / 2), "white",
                  bevel=0.02)
    roof_along_x(p, w, d, eave, ridge)
    windows(p, w, d, 1.9, 3, 2)
    door(p, d / 2)
    chimney(p, 1.8, -1.0, ridge + 0.9)
    return p


def roof_along_x(p, width, depth, eave, ridge, overhang=0.45):
    """A pitched roof whose ridge runs along x, the long side facing the street."""
    half = depth / 2 + overhang
    rise = ridge - eave
    slope = math.atan2(rise, half)
    length = math.hypot(half, rise)
    for s in (-1, 1):
        rot = kit.Matrix.Rotation(s * slope, 3, "X")
        cz = s * half / 2
        cy = eave + rise / 2
        p.box((width + 2 * overhang, 0.16, length + 0.1), (0, cy, cz), "roof", bevel=0.03, rot=rot)
        ny, nz = math.cos(slope), s * math.sin(slope)
        p.box((width + 2 * overhang - 0.1, SNOW_DEPTH, length * 0.96),
              (0, cy + ny * 0.17, cz + nz * 0.17), "snow", bevel=0.08, rot=rot)


def townhouse():
    """Two storeys, 8 x 7 m, with a balcony over the door."""
    w, d, eave, ridge = 8.0, 7.0, 6.0, 8.6
    p = Part("House")
    foundation(p, w, d)
    p.box((w, eave - 0.4, d), (0, 0.4 + (eave - 0.4) / 2, 0), "white", "Body", bevel=0.05)
    p.box((w + 0.1, 0.25, d + 0.1), (0, 3.2, 0), "white", bevel=0.03)  # floor band
    attic(p, w, d, eave, ridge)
    roof_along_x(p, w, d, eave, ridge)
    windows(p, w, d, 1.9, 3, 2)
    windows(p, w, d, 4.6, 3, 2)
    door(p, d / 2)
    # Balcony: a slab with rails, snow along it.
    p.box((3.0, 0.16, 1.2), (0, 3.4, d / 2 + 0.6), "wood", bevel=0.03)
    p.box((2.9, 0.12, 1.1), (0, 3.52, d / 2 + 0.6), "snow", bevel=0.04)
    for i in range(7):
        p.box((0.08, 0.9, 0.08), (-1.4 + i * 2.8 / 6, 3.9, d / 2 + 1.15), "wood_dark", bevel=0)
    p.box((3.0, 0.1, 0.12), (0, 4.35, d / 2 + 1.15), "wood_dark", bevel=0)
    chimney(p, -2.2, 1.2, ridge + 0.8)
    return p


def barn():
    """A red barn, 10 x 8 m, with a wide door for machines on its long side."""
    w, d, eave, ridge = 10.0, 8.0, 4.2, 7.0
    p = Part("Barn")
    p.box((w + 0.2, 0.3, d + 0.2), (0, 0.15, 0), "stone_dark", bevel=0.05)
    p.box((w, eave - 0.3, d), (0, 0.3 + (eave - 0.3) / 2, 0), "wall_red", bevel=0.05)
    # Vertical boards.
    for i in range(11):
        x = -w / 2 + 0.35 + i * (w - 0.7) / 10
        if abs(x) < 2.0:
            continue
        p.box((0.1, eave - 0.6, 0.06), (x, 0.3 + (eave - 0.3) / 2, d / 2 + 0.03), "wood_dark", bevel=0)
    attic(p, w, d, eave, ridge, colour="wall_red", mat="Trim")
    roof_along_x(p, w, d, eave, ridge)
    # The big door with a white cross brace.
    p.box((3.6, 3.4, 0.14), (0, 1.95, d / 2 + 0.07), "wood", bevel=0.03)
    p.box((3.8, 0.16, 0.18), (0, 3.7, d / 2 + 0.1), "white", bevel=0)
    for s in (-1, 1):
        p.box((0.16, 3.4, 0.18), (s * 1.8, 1.95, d / 2 + 0.1), "white", bevel=0)
        rot = kit.Matrix.Rotation(s * math.atan2(3.2, 3.4), 3, "Z")
        p.box((0.14, 4.6, 0.16), (0, 1.95, d / 2 + 0.12), "white", bevel=0, rot=rot)
    for s in (-1, 1):  # hay loft doors in the gables
        p.box((0.1, 1.0, 1.2), (s * (w / 2 + 0.05), 5.0, 0), "wood_dark", bevel=0.02)
    for s in (-1, 1):
        p.box((w + 0.8, 0.3, 0.5), (0, 0.12, s * (d / 2 + 0.3)), "snow", bevel=0.12)
    return p


def pine(height, name):
    """A pine of stacked tiers, each carrying a cap of snow."""
    p = Part(name)
    trunk = height * 0.18
    p.cylinder((0, trunk / 2, 0), (0, 1, 0), height * 0.045, trunk, "wood_dark", segments=6)
    tiers = 4
    for i in range(tiers):
        t = i / tiers
        base = trunk * 0.8 + (height - trunk) * t * 0.82
        r = height * 0.3 * (1 - t * 0.72)
        h = (height - trunk) * 0.42
        colour = "pine_dark" if i % 2 == 0 else "pine"
        p.cylinder((0, base + h / 2, 0), (0, 1, 0), r, h, colour, segments=7, radius2=r * 0.12)
        # Snow lies on the part of each tier that the one above leaves open.
        p.cylinder((0, base + h * 0.2, 0), (0, 1, 0), r * 0.95, h * 0.12, "snow", segments=7,
                   radius2=r * 0.86)
    return p


def fence():
    """A 4 m length of rail fence along x, posts at its ends."""
    p = Part("Fence")
    for x in (-2.0, 0.0, 2.0):
        p.box((0.16, 1.3, 0.16), (x, 0.65, 0), "wood_dark", bevel=0.03)
        p.box((0.2, 0.1, 0.2), (x, 1.34, 0), "snow", bevel=0.04)
    for y in (0.55, 1.05):
        p.box((4.1, 0.12, 0.08), (0, y, 0.1), "wood", bevel=0.02)
        p.box((4.0, 0.06, 0.1), (0, y + 0.09, 0.1), "snow", bevel=0)
    return p


def lamp():
    """A street lamp 5 m tall, its head over the road on +z."""
    p = Part("Lamp")
    p.cylinder((0, 0.2, 0), (0, 1, 0), 0.22, 0.4, "slate", segments=8)
    p.cylinder((0, 2.6, 0), (0, 1, 0), 0.08, 4.6, "slate_light", segments=8)
    p.beam((0, 4.8, 0), (0, 4.95, 1.2), 0.1, 0.1, "slate_light", bevel=0)
    p.box((0.42, 0.22, 0.7), (0, 4.85, 1.35), "slate", bevel=0.05)
    p.box((0.34, 0.06, 0.6), (0, 4.72, 1.35), "lamp", bevel=0)
    p.box((0.44, 0.08, 0.72), (0, 5.0, 1.35), "snow", bevel=0.03)
    return p


def snowman():
    p = Part("Snowman")
    p.sphere((0, 0.55, 0), 0.6, "snow", segments=10, rings=7)
    p.sphere((0, 1.4, 0), 0.42, "snow", segments=10, rings=7)
    p.sphere((0, 2.0, 0), 0.3, "snow", segments=10, rings=6)
    p.cylinder((0, 2.0, 0.38), (0, 0, 1), 0.05, 0.3, "carrot", segments=6, radius2=0.005)
    for x in (-0.1, 0.1):
        p.box((0.06, 0.06, 0.04), (x, 2.1, 0.27), "slate", bevel=0)
    for y in (1.3, 1.5):
        p.box((0.07, 0.07, 0.05), (0, y, 0.41), "slate", bevel=0)
    p.box((0.9, 0.1, 0.16), (0, 1.72, 0.05), "red", bevel=0.03)  # scarf
    p.box((0.16, 0.4, 0.1), (0.22, 1.55, 0.3), "red", bevel=0.02)
    p.cylinder((0, 2.34, 0), (0, 1, 0), 0.2, 0.3, "slate", segments=8)
    p.cylinder((0, 2.2, 0), (0, 1, 0), 0.32, 0.04, "slate", segments=8)
    for s in (-1, 1):
        p.beam((s * 0.4, 1.45, 0), (s * 0.95, 1.8, 0.05), 0.05, 0.05, "wood_dark", bevel=0)
    return p


PROPS = {
    "cottage": (cottage, "wall_red"),
    "townhouse": (townhouse, "blue"),
    "barn": (barn, "wall_red"),
    "pine": (lambda: pine(7.0, "Pine"), "yellow"),
    "pine_tall": (lambda: pine(12.0, "Pine"), "yellow"),
    "fence": (fence, "yellow"),
    "lamp": (lamp, "yellow"),
    "rock": (lambda: rock("Rock", 2.4, 3, cap="snow"), "yellow"),
    "boulder": (lambda: rock("Rock", 5.0, 8, cap="snow"), "yellow"),
    "snowman": (snowman, "yellow"),
}


if __name__ == "__main__":
    kit.build_props(PROPS)
