"""The harbour works' props: containers, warehouses, a gantry crane, bollards,
lamp posts, fences, barriers and two moored hulls. Run through Blender:
blender -b --factory-startup -P props_harbour.py -- OUT_DIR [--preview PICTURE_DIR]

Each model stands on y = 0 with its footprint's middle at the origin and its
front facing +z. Container and warehouse walls are "Body", so the map gives
each its own colour.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
import siteparts  # noqa: E402
from kit import Part  # noqa: E402

CONTAINER_HEIGHT = 2.6  # stacking pitch, metres
QUAY_Y = 2.0            # the quay's top above the water, for the hulls' waterline


def container(length):
    """A shipping container along x, `length` 6.1 or 12.2 m, ribbed sides and
    doors on the +x end; the ribs are "Body" too so the paint covers all."""
    p = Part("Container")
    w, h = 2.44, CONTAINER_HEIGHT
    p.box((length, h, w), (0, h / 2, 0), "white", "Body", bevel=0.05)
    ribs = int(length / 0.6)
    for s in (-1, 1):
        for k in range(1, ribs):
            x = -length / 2 + k * length / ribs
            p.box((0.14, h - 0.3, 0.06), (x, h / 2, s * (w / 2 + 0.02)), "white", "Body", bevel=0)
    for s in (-1, 1):  # corner posts and castings
        for t in (-1, 1):
            p.box((0.16, h, 0.16), (s * (length / 2 - 0.06), h / 2, t * (w / 2 - 0.06)), "slate",
                  bevel=0)
    for y in (0.08, h - 0.08):
        for t in (-1, 1):
            p.box((length, 0.16, 0.12), (0, y, t * (w / 2 - 0.04)), "slate", bevel=0)
    for t in (-0.6, 0.6):  # door bars
        p.box((0.06, h - 0.4, 0.05), (length / 2 + 0.02, h / 2, t), "steel", bevel=0)
    return p


def warehouse():
    """A warehouse 30 m along x, 16 m deep, 9 m to the eaves, with two roller
    doors on its front and a low-pitched ribbed roof."""
    p = Part("Warehouse")
    w, d, eave, ridge = 30.0, 16.0, 9.0, 11.0
    p.box((w + 0.4, 0.4, d + 0.4), (0, 0.2, 0), "concrete_dark", bevel=0.05)
    p.box((w, eave - 0.4, d), (0, 0.4 + (eave - 0.4) / 2, 0), "white", "Body", bevel=0.08)
    p.prism([(-d / 2, eave - 0.05), (d / 2, eave - 0.05), (0.0, ridge - 0.2)], -w / 2, w / 2,
            "white", "Body", bevel=0.05)
    half = d / 2 + 0.5
    rise = ridge - eave
    slope = math.atan2(rise, half)
    length = math.hypot(half, rise)
    for s in (-1, 1):
        rot = kit.Matrix.Rotation(s * slope, 3, "X")
        p.box((w + 1.0, 0.2, length), (0, eave + rise / 2 + 0.1, s * half / 2), "slate_light",
              bevel=0.03, rot=rot)
    for s in (-1, 1):  # pilasters
        for k in range(7):
            x = -w / 2 + k * w / 6
            p.box((0.4, eave - 0.4, 0.3), (x, 0.4 + (eave - 0.4) / 2, s * (d / 2 + 0.1)),
                  "slate_light", bevel=0)
    for x in (-7.5, 7.5):
        p.box((6.0, 6.0, 0.12), (x, 3.4, d / 2 + 0.06), "steel", bevel=0.03)
        for k in range(10):
            p.box((6.0, 0.06, 0.16), (x, 0.7 + k * 0.6, d / 2 + 0.1), "steel_dark", bevel=0)
        p.box((6.6, 0.5, 0.4), (x, 6.6, d / 2 + 0.2), "slate", bevel=0.04)
        p.box((0.3, 0.3, 0.05), (x + 3.6, 1.2, d / 2 + 0.05), "yellow", bevel=0)
    p.box((1.0, 2.1, 0.1), (0, 1.45, d / 2 + 0.05), "blue", bevel=0.02)
    for x in (-12.0, -3.0, 3.0, 12.0):  # high windows
        p.box((2.4, 0.8, 0.1), (x, 7.6, d / 2 + 0.05), "glass", bevel=0)
    return p


def gantry_crane():
    """A quay crane: four legs on rails 14 m apart along z (land side -z), a
    portal beam at 30 m and a boom reaching 28 m over the water on +z, with
    the operator's cab and a hanging spreader."""
    p = Part("Crane")
    span, gauge, top = 14.0, 16.0, 30.0
    for x in (-gauge / 2, gauge / 2):
        for z in (-span / 2, span / 2):
            p.box((1.6, 1.0, 2.4), (x, 0.5, z), "slate", bevel=0.06)  # bogie
            for k in (-0.6, 0.6):
                p.cylinder((x, 0.35, z + k), (1, 0, 0), 0.35, 1.7, "tyre", segments=8)
            p.box((1.2, top, 1.2), (x, top / 2 + 1.0, z), "red", bevel=0.08)
        p.box((1.0, 1.0, span), (x, 12.0, 0), "red", bevel=0.06)  # side ties
        p.beam((x, 2.0, -span / 2), (x, 12.0, span / 2), 0.6, 0.6, "red", bevel=0.04)
    for z in (-span / 2, span / 2):
        p.box((gauge + 1.2, 1.6, 1.4), (0, top + 1.0, z), "red", bevel=0.08)
    # Boom: two girders from behind the land legs out over the water.
    z0, z1 = -span / 2 - 14.0, span / 2 + 28.0
    for x in (-3.0, 3.0):
        p.box((1.0, 1.6, z1 - z0), (x, top + 2.6, (z0 + z1) / 2), "red", bevel=0.06)
    for k in range(9):
        z = z0 + (z1 - z0) * (k + 0.5) / 9
        p.box((6.6, 0.5, 0.5), (0, top + 2.2, z), "red", bevel=0)
    # A-frame and stays over the legs.
    for x in (-3.0, 3.0):
        p.beam((x, top + 3.4, -span / 2), (x, top + 12.0, 0.0), 0.7, 0.7, "red", bevel=0.04)
        p.beam((x, top + 3.4, span / 2), (x, top + 12.0, 0.0), 0.7, 0.7, "red", bevel=0.04)
        p.beam((x, top + 12.0, 0.0), (x, top + 3.4, z1 - 1.0), 0.2, 0.2, "slate", bevel=0)
        p.beam((x, top + 12.0, 0.0), (x, top + 3.4, z0 + 1.0), 0.2, 0.2, "slate", bevel=0)
    # Machinery house at the back end, counterweight under it.
    p.box((8.0, 4.0, 8.0), (0, top + 5.4, z0 + 4.0), "white", bevel=0.1)
    p.box((6.0, 2.0, 4.0), (0, top + 0.8, z0 + 3.0), "slate", bevel=0.08)
    # Trolley, cab and spreader out over the water.
    zt = span / 2 + 12.0
    p.box((7.0, 1.2, 3.0), (0, top + 1.4, zt), "slate_light", bevel=0.05)
    p.box((2.6, 2.4, 3.0), (2.6, top - 0.8, zt + 1.0), "white", bevel=0.1)
    p.box((2.4, 1.2, 0.1), (2.6, top - 0.4, zt + 2.52), "glass", bevel=0)
    for x in (-2.2, 2.2):
        p.box((0.06, 14.0, 0.06), (x, top - 6.6, zt), "slate", bevel=0)
    p.box((6.4, 0.8, 2.5), (0, top - 14.0, zt), "yellow", bevel=0.05)
    # Warning stripes at the legs' feet.
    for x in (-gauge / 2, gauge / 2):
        for z in (-span / 2, span / 2):
            for k in range(3):
                p.box((1.26, 0.4, 1.26), (x, 1.6 + k * 0.9, z), "white" if k % 2 else "yellow",
                      bevel=0)
    return p


def bollard():
    p = Part("Bollard")
    p.cylinder((0, 0.1, 0), (0, 1, 0), 0.42, 0.2, "slate", segments=10)
    p.cylinder((0, 0.5, 0), (0, 1, 0), 0.26, 0.6, "slate", segments=10, radius2=0.22)
    p.cylinder((0, 0.86, 0), (0, 1, 0), 0.36, 0.14, "slate", segments=10)
    p.cylinder((0, 0.55, 0), (0, 1, 0), 0.27, 0.12, "yellow", segments=10)
    return p


def lamp_post():
    """A quay lamp 10 m tall with two heads, along x."""
    p = Part("Lamp")
    p.box((0.7, 0.5, 0.7), (0, 0.25, 0), "concrete", bevel=0.05)
    p.cylinder((0, 5.2, 0), (0, 1, 0), 0.16, 9.6, "steel", segments=8, radius2=0.1)
    p.box((2.4, 0.14, 0.14), (0, 9.9, 0), "steel", bevel=0)
    for x in (-1.2, 1.2):
        p.box((0.8, 0.3, 0.5), (x, 9.8, 0), "slate", bevel=0.05)
        p.box((0.7, 0.06, 0.4), (x, 9.64, 0), "lamp", bevel=0)
    return p


def hull(name, length, beam, depth, colour, deck, house):
    """A moored ship along x, bow to +x: a hull `depth` high from keel to deck
    whose keel sits 5 m under the water (the model's y = 0 is the waterline),
    a deckhouse aft and hatch covers."""
    p = Part(name)
    draft = 5.0
    half = length / 2
    bow = beam * 0.9
    top = depth - draft
    # Plan outline, pushed up from keel to deck; the bow drawn as a point.
    profile = [(-half, -draft), (half - bow, -draft), (half, top + 0.6), (-half - 0.6, top)]
    p.prism(profile, -beam / 2, beam / 2, colour, bevel=0.1)
    # The prism runs along z; turn it so the ship runs along x.
    hull_faces = p.bm.faces[:]
    rot = kit.Matrix.Rotation(math.radians(-90), 4, "Z")
    for v in {v for f in hull_faces for v in f.verts}:
        v.co = rot @ v.co
    # A narrower bow: pull the bow corner's width in.
    for v in {v for f in hull_faces for v in f.verts}:
        along = -v.co.x  # Blender -x is game +x
        if along > half - bow:
            t = (along - (half - bow)) / bow
            v.co.y *= max(0.15, 1.0 - t)
    p.box((length - bow * 0.6, 0.3, beam - 0.4), (-bow * 0.3, top + 0.15, 0), deck, bevel=0.04)
    # Rails and the boot-top band run along the straight sides, stopping where
    # the bow narrows.
    straight = length - bow - 0.4
    mid = -half + 0.2 + straight / 2
    for side in (-1, 1):
        p.box((straight, 0.6, 0.3), (mid, top + 0.1, side * (beam / 2 - 0.05)), "white", bevel=0)
    p.box((straight, 0.5, beam + 0.06), (mid, 0.0, 0), "hull_red", bevel=0)
    # Deckhouse aft, a funnel, hatch covers forward.
    hx = -half + beam * 0.45
    p.box((beam * 0.7, 7.0, beam * 0.86), (hx, top + 3.8, 0), house, bevel=0.12)
    p.box((beam * 0.76, 0.3, beam * 0.96), (hx, top + 7.4, 0), "slate", bevel=0.03)
    p.box((0.1, 0.9, beam * 0.7), (hx + beam * 0.35 + 0.02, top + 6.2, 0), "glass", bevel=0)
    p.box((2.0, 4.0, 2.2), (hx - beam * 0.2, top + 9.0, 0), colour, bevel=0.1)
    p.box((2.1, 0.8, 2.3), (hx - beam * 0.2, top + 10.2, 0), "red", bevel=0)
    hatches = max(1, int((length - beam * 1.8) / 10))
    for k in range(hatches):
        x = hx + beam * 0.7 + 1.5 + k * 10.0 + 4.0
        if x + 4.5 > half - bow * 0.6:
            break
        p.box((8.0, 1.1, beam * 0.7), (x, top + 0.8, 0), "teal", bevel=0.08)
    return p


def tree(height, name):
    """A round leafy tree for the grass behind the port."""
    p = Part(name)
    trunk = height * 0.4
    p.cylinder((0, trunk / 2, 0), (0, 1, 0), height * 0.05, trunk, "wood_dark", segments=6)
    r = height * 0.3
    p.sphere((0, trunk + r * 0.8, 0), r, "green", segments=8, rings=5, scale=(1, 0.9, 1))
    p.sphere((r * 0.5, trunk + r * 0.4, r * 0.3), r * 0.65, "pine", segments=7, rings=4)
    p.sphere((-r * 0.45, trunk + r * 1.3, -r * 0.2), r * 0.6, "green", segments=7, rings=4)
    return p


PROPS = {
    "tree": (lambda: tree(7.0, "Tree"), "yellow"),
    "container": (lambda: container(6.1), "blue"),
    "container_long": (lambda: container(12.2), "red"),
    "warehouse": (warehouse, "concrete"),
    "crane": (gantry_crane, "yellow"),
    "bollard": (bollard, "yellow"),
    "lamp_post": (lamp_post, "yellow"),
    "fence": (lambda: siteparts.mesh_fence("Fence", 4.0, 2.0), "yellow"),
    "barrier": (lambda: siteparts.barrier("Barrier", "yellow", "slate", 3.0), "yellow"),
    "ship": (lambda: hull("Ship", 64.0, 12.0, 11.0, "hull", "slate_light", "white"), "yellow"),
    "barge": (lambda: hull("Barge", 30.0, 8.0, 7.5, "rust", "steel_dark", "concrete"), "yellow"),
    "cabin": (lambda: siteparts.cabin("Cabin"), "white"),
}

if __name__ == "__main__":
    kit.build_props(PROPS)
