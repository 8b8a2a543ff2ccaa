"""The stone quarry's props: the crusher and its conveyor, gravel heaps, site
cabins, a fuel tank, barriers, light towers, scrub and rocks. Run through Blender:
blender -b --factory-startup -P props_quarry.py -- OUT_DIR [--preview PICTURE_DIR]

Each model stands on y = 0 with its footprint's middle at the origin and its
front facing +z. Cabin walls are "Body", so the map paints each cabin.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
import siteparts  # noqa: E402
from kit import Part  # noqa: E402

CRUSHER_FEED_Y = 9.0  # height of the crusher's hopper mouth, where the conveyor starts


def truss_leg(p, x, z, top, colour="yellow_dark"):
    p.box((0.3, top, 0.3), (x, top / 2, z), colour, bevel=0.03)
    p.box((0.7, 0.2, 0.7), (x, 0.1, z), "concrete", bevel=0.03)


def crusher():
    """A crushing plant 12 m wide (x) and 10 m deep: a steel frame on a
    concrete base, a clad shed, a hopper on top and a chute to the front
    where trucks load."""
    p = Part("Crusher")
    p.box((12.4, 0.6, 10.4), (0, 0.3, 0), "concrete", bevel=0.08)
    for x in (-5.6, 5.6):
        for z in (-4.6, 4.6):
            truss_leg(p, x, z, 7.0)
    # The clad shed over the back half, a ribbed roof on top.
    p.box((11.0, 6.0, 5.0), (0, 3.6, -2.2), "steel", bevel=0.06)
    for i in range(12):
        p.box((0.08, 6.0, 0.1), (-5.2 + i * 10.4 / 11, 3.6, 0.35), "steel_dark", bevel=0)
    p.box((11.6, 0.3, 5.6), (0, 6.75, -2.2), "slate_light", bevel=0.05)
    # Deck and rails at the hopper's foot.
    p.box((11.6, 0.3, 9.6), (0, 7.1, 0), "yellow_dark", bevel=0.05)
    for z in (-4.7, 4.7):
        p.box((11.6, 0.08, 0.08), (0, 8.2, z), "yellow", bevel=0)
        for i in range(7):
            p.box((0.07, 1.1, 0.07), (-5.7 + i * 1.9, 7.7, z), "yellow", bevel=0)
    # The hopper: a box narrowing downwards, fed by the conveyor from the side.
    p.prism([(-3.2, 11.6), (-1.2, 7.3), (1.2, 7.3), (3.2, 11.6)], -3.0, 3.0, "yellow", bevel=0.06)
    p.box((6.4, 0.3, 6.8), (0, 11.7, 0), "slate", bevel=0.04)
    # Crusher jaw housing and its motor, inside the frame.
    p.box((3.0, 3.0, 3.0), (0, 5.0, 1.5), "slate", bevel=0.1)
    p.cylinder((2.2, 5.2, 1.5), (1, 0, 0), 1.4, 0.5, "steel_dark", segments=12, bevel=0.04)
    p.box((1.6, 1.2, 1.4), (3.4, 4.2, 1.5), "green", bevel=0.08)
    # The chute that fills a truck parked in front.
    p.beam((0, 3.6, 2.8), (0, 4.4, 6.0), 2.2, 0.3, "steel_dark")
    for s in (-1, 1):
        p.beam((s * 1.1, 3.9, 2.8), (s * 1.1, 4.7, 6.0), 0.12, 0.6, "yellow_dark", bevel=0)
    # A stair up to the deck on the right.
    for k in range(12):
        p.box((1.0, 0.1, 0.35), (6.4, 0.6 + k * 0.55, 3.6 - k * 0.55), "steel_dark", bevel=0)
    p.beam((6.9, 1.4, 3.6), (6.9, 7.9, -2.9), 0.08, 0.08, "yellow", bevel=0)
    # Sign board with a stone pictogram.
    p.box((3.2, 1.2, 0.12), (0, 8.9, 5.0), "white", bevel=0.02)
    p.box((2.6, 0.5, 0.14), (0, 8.9, 5.01), "orange", bevel=0)
    return p


def conveyor():
    """A belt conveyor 24 m long along z, rising from y 1 at z = -12 to
    CRUSHER_FEED_Y + 1.5 at z = +12, on A-frame legs."""
    p = Part("Conveyor")
    z0, z1, y0, y1 = -12.0, 12.0, 1.0, CRUSHER_FEED_Y + 1.5
    p.beam((0, y0, z0), (0, y1, z1), 1.6, 0.5, "yellow_dark")
    p.beam((0, y0 + 0.32, z0), (0, y1 + 0.32, z1), 1.2, 0.16, "belt", bevel=0)
    for s in (-1, 1):  # side rails of the walkway
        p.beam((s * 0.95, y0 + 1.0, z0), (s * 0.95, y1 + 1.0, z1), 0.06, 0.06, "yellow", bevel=0)
    p.cylinder((0, y0, z0), (1, 0, 0), 0.4, 1.8, "steel", segments=10)
    p.cylinder((0, y1, z1), (1, 0, 0), 0.4, 1.8, "steel", segments=10)
    for k in range(1, 4):
        t = k / 4
        z, y = z0 + (z1 - z0) * t, y0 + (y1 - y0) * t
        for s in (-1, 1):
            p.beam((s * 1.4, 0.0, z), (s * 0.7, y - 0.2, z), 0.2, 0.2, "yellow_dark", bevel=0)
        p.box((2.9, 0.15, 0.15), (0, y * 0.45, z), "yellow_dark", bevel=0)
        for s in (-1, 1):
            p.box((0.6, 0.2, 0.6), (s * 1.4, 0.1, z), "concrete", bevel=0.03)
    # The feed hopper at the low end.
    p.prism([(-1.6, 2.6), (-0.6, 1.2), (0.6, 1.2), (1.6, 2.6)], -1.2, 1.2, "yellow", bevel=0.04)
    p.box((0.5, 1.2, 0.5), (-0.9, 0.6, z0), "concrete", bevel=0.03)
    p.box((0.5, 1.2, 0.5), (0.9, 0.6, z0), "concrete", bevel=0.03)
    return p


def fuel_tank():
    p = siteparts.tank("FuelTank", 5.0, 1.1, "green", band="yellow")
    # A bunded concrete tray under it and a pump by its side.
    p.box((6.4, 0.3, 3.2), (0, 0.15, 0), "concrete", bevel=0.05)
    p.box((0.6, 1.5, 0.5), (3.6, 0.75, 0.9), "red", bevel=0.06)
    p.box((0.5, 0.4, 0.06), (3.6, 1.1, 1.16), "white", bevel=0)
    p.cylinder((3.6, 1.6, 1.0), (0, 0, 1), 0.05, 0.5, "slate", segments=6)
    return p


def sign():
    """A site sign on two posts: slow, and the way down."""
    p = Part("Sign")
    for x in (-1.0, 1.0):
        p.box((0.12, 2.6, 0.12), (x, 1.3, 0), "steel_dark", bevel=0)
    p.box((2.6, 1.4, 0.08), (0, 2.2, 0.07), "white", bevel=0.02)
    p.box((2.4, 0.3, 0.1), (0, 2.65, 0.08), "red", bevel=0)
    p.cylinder((-0.6, 1.95, 0.12), (0, 0, 1), 0.34, 0.05, "red", segments=10)
    p.cylinder((-0.6, 1.95, 0.13), (0, 0, 1), 0.25, 0.05, "white", segments=10)
    p.box((0.7, 0.14, 0.1), (0.55, 1.95, 0.1), "slate", bevel=0)
    p.box((0.14, 0.5, 0.1), (0.9, 1.8, 0.1), "slate", bevel=0)
    return p


PROPS = {
    "crusher": (crusher, "yellow"),
    "conveyor": (conveyor, "yellow"),
    "stockpile": (lambda: siteparts.heap("Heap", 7.0, 6.0, "gravel", "gravel_dark", 3), "yellow"),
    "gravel_heap": (lambda: siteparts.heap("Heap", 3.5, 2.6, "gravel", "gravel_dark", 5), "yellow"),
    "cabin": (lambda: siteparts.cabin("Cabin"), "white"),
    "fuel_tank": (fuel_tank, "yellow"),
    "barrier": (lambda: siteparts.barrier("Barrier", "red", "white", 3.0), "yellow"),
    "light_tower": (lambda: siteparts.light_tower("LightTower", 8.0, "yellow"), "yellow"),
    "scrub": (lambda: siteparts.bush("Scrub", 1.4, 4, "scrub", "scrub_dark"), "yellow"),
    "rock": (lambda: siteparts.rock("Rock", 2.4, 3, "gravel", "gravel_dark"), "yellow"),
    "boulder": (lambda: siteparts.rock("Rock", 5.0, 8, "gravel", "stone_dark"), "yellow"),
    "sign": (sign, "yellow"),
}

if __name__ == "__main__":
    kit.build_props(PROPS)
