"""The desert road camp's props: cabins, tents, water tanks, a fuel tank,
gravel heaps, cones, barriers, a road sign, cacti, dry bushes and rocks. Run
through Blender:
blender -b --factory-startup -P props_desert.py -- OUT_DIR [--preview PICTURE_DIR]

Each model stands on y = 0 with its footprint's middle at the origin and its
front facing +z. Cabin walls are "Body", so the map paints each cabin.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
import siteparts  # noqa: E402
from kit import Part  # noqa: E402


def tent():
    """A ridge tent 5 m along x and 4 m deep, its door flap on the front,
    guy ropes pegged out at the sides."""
    p = Part("Tent")
    w, d, ridge = 5.0, 4.0, 2.6
    p.prism([(-d / 2, 0.0), (d / 2, 0.0), (0.0, ridge)], -w / 2, w / 2, "canvas", bevel=0.04)
    p.prism([(-d / 2 - 0.05, 0.25), (d / 2 + 0.05, 0.25), (0.0, ridge + 0.08)],
            -w / 2 - 0.02, -w / 2 + 0.3, "orange", bevel=0)
    p.prism([(-d / 2 - 0.05, 0.25), (d / 2 + 0.05, 0.25), (0.0, ridge + 0.08)],
            w / 2 - 0.3, w / 2 + 0.02, "orange", bevel=0)
    p.prism([(-0.7, 0.0), (0.7, 0.0), (0.0, 1.9)], w / 2 + 0.02, w / 2 + 0.06, "wood_dark",
            bevel=0)
    for x in (-w / 2 - 0.3, w / 2 + 0.3):
        p.box((0.08, ridge + 0.4, 0.08), (x, (ridge + 0.4) / 2, 0), "wood", bevel=0)
    for x in (-w / 2 + 0.6, w / 2 - 0.6):
        for s in (-1, 1):
            p.beam((x, 0.02, s * (d / 2 + 0.9)), (x, 1.4, s * (d / 2 - 0.6)), 0.03, 0.03,
                   "wood_dark", bevel=0)
    return p


def cactus(height, arms, name):
    """A column cactus with up-turned arms, ribbed by its eight sides."""
    p = Part(name)
    r = 0.22 + height * 0.02
    p.cylinder((0, height / 2, 0), (0, 1, 0), r, height, "cactus", segments=8, radius2=r * 0.9)
    p.sphere((0, height, 0), r * 0.9, "cactus", segments=8, rings=3, scale=(1, 0.6, 1))
    for k, (side, at, up) in enumerate(arms):
        y = height * at
        reach = r * 2.6
        p.cylinder((side * (r + reach / 2), y, 0), (1, 0, 0), r * 0.6, reach, "cactus_dark",
                   segments=6)
        p.cylinder((side * (r + reach), y + up / 2, 0), (0, 1, 0), r * 0.62, up, "cactus_dark",
                   segments=6)
        p.sphere((side * (r + reach), y + up, 0), r * 0.56, "cactus_dark", segments=6, rings=3,
                 scale=(1, 0.6, 1))
    return p


def road_sign():
    """A road-works sign: a red triangle on two posts with sandbag feet."""
    p = Part("RoadSign")
    for z in (-0.5, 0.5):
        p.box((0.06, 2.2, 0.06), (0.0, 1.1, z), "steel_dark", bevel=0)
        p.box((0.5, 0.16, 0.3), (0.0, 0.08, z), "sand_dark", bevel=0.04)
    p.prism([(-0.75, 1.05), (0.75, 1.05), (0.0, 2.35)], 0.04, 0.1, "red", bevel=0)
    p.prism([(-0.55, 1.17), (0.55, 1.17), (0.0, 2.1)], 0.1, 0.12, "white", bevel=0)
    p.box((0.04, 0.36, 0.08), (0.13, 1.55, 0), "slate", bevel=0)
    p.box((0.04, 0.08, 0.36), (0.13, 1.38, 0), "slate", bevel=0)
    # Drawn facing +x: turn it a quarter about the vertical to face +z.
    turn = kit.Matrix.Rotation(kit.math.radians(90), 4, "Z")
    for v in p.bm.verts:
        v.co = turn @ v.co
    return p


PROPS = {
    "cabin": (lambda: siteparts.cabin("Cabin", trim="sand"), "white"),
    "tent": (tent, "yellow"),
    "water_tank": (lambda: siteparts.upright_tank("WaterTank", 1.6, 3.2, "blue"), "yellow"),
    "fuel_tank": (lambda: siteparts.tank("FuelTank", 4.5, 1.0, "red", band="white"), "yellow"),
    "gravel_heap": (lambda: siteparts.heap("Heap", 4.0, 2.8, "gravel", "gravel_dark", 2), "yellow"),
    "sand_heap": (lambda: siteparts.heap("Heap", 5.0, 3.2, "sand", "sand_dark", 6), "yellow"),
    "cone": (lambda: siteparts.cone("Cone"), "yellow"),
    "barrier": (lambda: siteparts.barrier("Barrier", "orange", "white", 3.0), "yellow"),
    "light_tower": (lambda: siteparts.light_tower("LightTower", 7.0, "orange"), "yellow"),
    "road_sign": (road_sign, "yellow"),
    "cactus": (lambda: cactus(4.5, [(1, 0.45, 1.2), (-1, 0.6, 0.9)], "Cactus"), "yellow"),
    "cactus_small": (lambda: cactus(2.4, [(1, 0.5, 0.6)], "Cactus"), "yellow"),
    "bush": (lambda: siteparts.bush("Bush", 1.2, 7, "scrub", "wood"), "yellow"),
    "rock": (lambda: siteparts.rock("Rock", 2.4, 3, "sand_dark", "rust"), "yellow"),
    "boulder": (lambda: siteparts.rock("Rock", 5.0, 8, "sand_dark", "rust"), "yellow"),
}

if __name__ == "__main__":
    kit.build_props(PROPS)
