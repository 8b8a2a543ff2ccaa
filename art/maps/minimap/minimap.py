"""Pictures of the level HUD's mini-map, with numpy only; the same bytes on every run.

    python3 minimap.py SITE OUT.png      a map drawn from above: village, quarry, harbour, desert
    python3 minimap.py marker OUT.png    the player's marker: an arrowhead, tip up
    python3 minimap.py goal OUT.png      a goal's marker: a white ball with a rim, for tinting
    python3 minimap.py frame OUT.png     the map's rim, laid over it: slate, rounded, hollow

A map is drawn from its own layout script (art/maps/SITE.py: heights, kinds of ground, roads,
water) and its template (assets/Map/*.json: buildings, containers, rocks, plants), in the mean
colours of its ground textures: relief shaded from the north-west, rock where the layout puts
it, roads, boxes in their own paint, round things and plants as dots. The picture covers SPAN
metres centred on the origin, +x right and +z up.
"""

import importlib
import json
import math
import os
import struct
import sys
import zlib

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(os.path.dirname(HERE)))
from pngfile import write_png  # noqa: E402
ASSETS = os.path.join(HERE, "..", "..", "..", "assets")

SPAN = 300.0      # metres across
PIXELS = 768      # 2.56 a metre
SUPER = 2         # samples a pixel each way
RELIEF_STEP = 1.0  # metres between height samples
SMOOTHING = 4      # samples each way the heights are averaged over

SLATE = np.array([0x15, 0x1A, 0x20], dtype=np.float64)  # deep slate rim
YELLOW = np.array([0xFF, 0xC2, 0x1A], dtype=np.float64)  # safety yellow face


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return np.array([int(h[i:i + 2], 16) for i in (0, 2, 4)], dtype=np.float64) / 255.0


SQUARE_PAVING = rgb("#8C96A2")
OUTLINE = rgb("#151A20")
PINE = rgb("#2E6B4E")
PINE_DARK = rgb("#1D4634")
STONE = rgb("#7B828B")


def read_png(path):
    """8-bit RGB or RGBA PNG pixels as floats in 0..1 (the ground textures)."""
    data = open(path, "rb").read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind in (2, 6), path
            channels = 3 if kind == 2 else 4
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = np.zeros((height, stride), dtype=np.int32)
    prev = np.zeros(stride, dtype=np.int32)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = np.frombuffer(raw, np.uint8, stride, y * (stride + 1) + 1).astype(np.int32)
        if kind == 0:
            out = line
        elif kind == 2:
            out = (line + prev) & 255
        else:  # sub, average and Paeth depend on the pixel before: one at a time
            out = np.zeros(stride, dtype=np.int32)
            for i in range(stride):
                a = out[i - channels] if i >= channels else 0
                b, c = prev[i], prev[i - channels] if i >= channels else 0
                if kind == 1:
                    predictor = a
                elif kind == 3:
                    predictor = (a + b) // 2
                else:
                    pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                    predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                out[i] = (line[i] + predictor) & 255
        rows[y] = out
        prev = out
    return rows.reshape(height, width, channels)[..., :3] / 255.0


def texture_colour(name):
    """The mean colour of a ground texture, as the map shows that ground from afar."""
    path = os.path.join(ASSETS, "Textures", "Ground", name + ".png")
    return read_png(path).reshape(-1, 3).mean(axis=0)


def grid(n, span):
    """World x and z of each sample's centre, rows from +z down."""
    c = (np.arange(n) + 0.5) / n * span - span / 2
    return np.meshgrid(c, -c)


def sample_ground(site):
    """Heights and ground kinds on a coarse grid over the picture, rows by z rising."""
    n = int(SPAN / RELIEF_STEP) + 1
    c = np.linspace(-SPAN / 2, SPAN / 2, n)
    h = np.array([[site.height(cx, cz) for cx in c] for cz in c])
    # Smoothed over a few metres: the ground's small bumps would show as streaks.
    kernel = np.ones(2 * SMOOTHING + 1) / (2 * SMOOTHING + 1)
    smooth = np.pad(h, SMOOTHING, mode="edge")
    smooth = np.apply_along_axis(lambda r: np.convolve(r, kernel, mode="valid"), 1, smooth)
    smooth = np.apply_along_axis(lambda r: np.convolve(r, kernel, mode="valid"), 0, smooth)
    dz, dx = np.gradient(smooth, RELIEF_STEP)
    normal = np.stack([-dx, np.ones_like(h), -dz], axis=-1)
    normal /= np.linalg.norm(normal, axis=-1, keepdims=True)
    light = np.array([-0.55, 0.75, 0.37])  # from the north-west, high
    light /= np.linalg.norm(light)
    lit = np.clip(normal @ light, 0, 1)
    slope = np.sqrt(1 - normal[..., 1] ** 2)
    kinds = {"ground": 0, "cliff": 1, "two": 2}
    kind = np.array([[kinds.get(site.surface(cx, cz, slope[i, j]), 0)
                      for j, cx in enumerate(c)] for i, cz in enumerate(c)])
    # One layer a kind, so that blending them softens the edges between grounds.
    layers = np.stack([kind == k for k in range(3)], axis=-1).astype(np.float64)
    return n, h, lit, layers


def spread(field, x, z, n):
    """A coarse field read at the picture's samples, blended between its points."""
    fx = (x + SPAN / 2) / RELIEF_STEP
    fz = (z + SPAN / 2) / RELIEF_STEP
    i0 = np.clip(np.floor(fz).astype(int), 0, n - 2)
    j0 = np.clip(np.floor(fx).astype(int), 0, n - 2)
    tz, tx = fz - i0, fx - j0
    if field.ndim == 3:
        tz, tx = tz[..., None], tx[..., None]
    return ((field[i0, j0] * (1 - tx) + field[i0, j0 + 1] * tx) * (1 - tz) +
            (field[i0 + 1, j0] * (1 - tx) + field[i0 + 1, j0 + 1] * tx) * tz)


def road_distance(site, x, z):
    best = np.full(x.shape, np.inf)
    for line in site.ROADS:
        for (ax, _, az), (bx, _, bz) in zip(line, line[1:]):
            ex, ez = bx - ax, bz - az
            t = np.clip(((x - ax) * ex + (z - az) * ez) / (ex * ex + ez * ez), 0, 1)
            best = np.minimum(best, np.hypot(x - ax - t * ex, z - az - t * ez))
    return best


def paint(image, mask, colour):
    image[mask] = colour


def box_mask(x, z, cx, cz, sx, sz, yaw):
    a = math.radians(yaw)
    # Positive yaw turns +z towards +x: local axes in the world.
    ux, uz = math.cos(a), -math.sin(a)
    vx, vz = math.sin(a), math.cos(a)
    lx = (x - cx) * ux + (z - cz) * uz
    lz = (x - cx) * vx + (z - cz) * vz
    return (np.abs(lx) <= sx / 2) & (np.abs(lz) <= sz / 2)


def own_colour(thing, fallback):
    """The first painted slot of a prop's renderer, or the group's colour."""
    for slot in thing.get("components", {}).get("MeshRenderer", {}).get("materials", []) or []:
        if isinstance(slot, dict) and "_Color" in slot:
            return rgb(slot["_Color"])
    return fallback


def dot(image, x, z, n, px, pz, radius, colour, rim):
    j = int((px + SPAN / 2) / SPAN * n)
    i = int((SPAN / 2 - pz) / SPAN * n)
    r = int(radius / SPAN * n) + 2
    if i + r < 0 or j + r < 0 or i - r >= n or j - r >= n:
        return
    si, sj = slice(max(i - r, 0), min(i + r, n)), slice(max(j - r, 0), min(j + r, n))
    dist = np.hypot(x[si, sj] - px, z[si, sj] - pz)
    patch = image[si, sj]
    patch[dist <= radius] = rim
    patch[dist <= radius - 0.5] = colour


# Each map: its layout script, its template, the prefix of its ground textures and the colour
# of its plants. Props read from above as boxes in their paint, round things as dots.
SITES = {
    "village": ("village", "SnowyVillage", "snow", (PINE, PINE_DARK)),
    "quarry": ("quarry", "StoneQuarry", "quarry", (PINE, PINE_DARK)),
    "harbour": ("harbour", "HarbourWorks", "harbour", (PINE, PINE_DARK)),
    "desert": ("desert", "DesertRoadCamp", "desert", (rgb("#8C8A4E"), rgb("#5C5A32"))),
}
BUILDING = rgb("#9A5B45")
VEGETATION = ("Tree", "Pine", "Bush", "Shrub", "Palm", "Cactus")


def water_mask(site, x, z):
    """Where the map's water (or ice) lies: off the harbour's land, on the village's pond."""
    if hasattr(site, "is_land"):
        land = np.vectorize(site.is_land)(x[::SUPER, ::SUPER], z[::SUPER, ::SUPER])
        return ~np.repeat(np.repeat(land, SUPER, axis=0), SUPER, axis=1)
    if hasattr(site, "POND"):
        px, pz, radius = site.POND
        return np.hypot(x - px, z - pz) <= radius
    return np.zeros(x.shape, dtype=bool)


def site_map(name, out):
    script, template_name, skin, (leaf, leaf_rim) = SITES[name]
    site = importlib.import_module(script)
    ground, cliff = texture_colour(skin + "_ground"), texture_colour(skin + "_cliff")
    paved, road = texture_colour(skin + "_two"), texture_colour(skin + "_road")

    n = PIXELS * SUPER
    x, z = grid(n, SPAN)
    cn, h, lit, layers = sample_ground(site)
    shade = np.clip(0.55 + 0.55 * spread(lit, x, z, cn), 0, 1.1)[..., None]
    share = spread(layers, x, z, cn)
    image = (share[..., 0:1] * ground + share[..., 1:2] * cliff + share[..., 2:3] * paved) * shade

    template = json.load(open(os.path.join(ASSETS, "Map", template_name + ".json")))
    for part in template["children"]:
        for slot in part.get("components", {}).get("MeshRenderer", {}).get("materials", []) or []:
            if isinstance(slot, dict) and slot.get("shader") == "Water":
                paint(image, water_mask(site, x, z), rgb(slot["_Color"]))
    if hasattr(site, "SQUARE"):
        x0, z0, x1, z1 = site.SQUARE
        paint(image, (x >= x0) & (x <= x1) & (z >= z0) & (z <= z1), (paved + SQUARE_PAVING) / 2)
    d = road_distance(site, x, z)
    paint(image, d <= site.ROAD_HALF + 0.6, road * 0.55)
    paint(image, d <= site.ROAD_HALF, road)

    for group in template["children"]:
        for thing in group.get("children", []):
            c = thing.get("components", {})
            px, _, pz = thing.get("position", [0, 0, 0])
            scale = thing.get("scale", [1, 1, 1])
            if thing.get("name", "").startswith(VEGETATION) or group["name"] == "Trees":
                dot(image, x, z, n, px, pz, 2.2 * max(scale[0], 0.6), leaf, leaf_rim)
            elif "BoxCollider" in c:
                sx, _, sz = c["BoxCollider"].get("size", [1, 1, 1])
                sx, sz = sx * scale[0], sz * scale[2]
                yaw = thing.get("rotation", [0, 0, 0])[1]
                paint(image, box_mask(x, z, px, pz, sx + 1.0, sz + 1.0, yaw), OUTLINE)
                paint(image, box_mask(x, z, px, pz, sx, sz, yaw), own_colour(thing, BUILDING) * 0.9)
            elif "SphereCollider" in c or "CapsuleCollider" in c:
                collider = c.get("SphereCollider") or c.get("CapsuleCollider")
                radius = max(collider.get("radius", 0.7) * max(scale), 0.9)
                dot(image, x, z, n, px, pz, min(radius, 4.0), own_colour(thing, STONE), OUTLINE)

    small = image.reshape(PIXELS, SUPER, PIXELS, SUPER, 3).mean(axis=(1, 3))
    write_png(out, np.round(np.clip(small, 0, 1) * 255).astype(np.uint8))


def inside(px, py, polygon):
    """Even-odd test of points against a polygon of (x, y) corners."""
    result = np.zeros(px.shape, dtype=bool)
    n = len(polygon)
    for i in range(n):
        (x0, y0), (x1, y1) = polygon[i], polygon[(i + 1) % n]
        crosses = (y0 > py) != (y1 > py)
        with np.errstate(divide="ignore", invalid="ignore"):
            x = x0 + (py - y0) * (x1 - x0) / (y1 - y0)
        result ^= crosses & (px < x)
    return result


def marker(out, size=64):
    """The arrowhead, long in the tip so the heading reads at a glance."""
    rim = coverage(size, 4, lambda x, y: inside(x, y, [(32, 1), (55, 62), (32, 50), (9, 62)]))
    face = coverage(size, 4, lambda x, y: inside(x, y, [(32, 11), (48, 54), (32, 44.5), (16, 54)]))
    with np.errstate(divide="ignore", invalid="ignore"):
        mix = np.where(rim > 0, face / rim, 0)[..., None]
    rgb = SLATE * (1 - mix) + YELLOW * mix
    rgba = np.concatenate([rgb, rim[..., None] * 255], axis=2)
    write_png(out, np.round(np.clip(rgba, 0, 255)).astype(np.uint8))


def coverage(size, samples, test):
    """The share of each pixel's samples for which test(x, y) holds."""
    offsets = (np.arange(samples) + 0.5) / samples
    ys, xs = np.mgrid[0:size, 0:size].astype(np.float64)
    total = np.zeros((size, size))
    for oy in offsets:
        for ox in offsets:
            total += test(xs + ox, ys + oy)
    return total / (samples * samples)


def goal(out, size=64):
    """White, so the goal's own colour tints it; the rim keeps it plain on snow."""
    c = size / 2
    rim = coverage(size, 4, lambda x, y: np.hypot(x - c, y - c) <= c - 2)
    face = coverage(size, 4, lambda x, y: np.hypot(x - c, y - c) <= c - 8)
    ys, xs = np.mgrid[0:size, 0:size].astype(np.float64) + 0.5
    # A soft light from the upper left, as on the kit's round badges.
    light = np.clip(1.05 - 0.35 * np.hypot(xs - c * 0.7, ys - c * 0.7) / c, 0.75, 1)[..., None]
    with np.errstate(divide="ignore", invalid="ignore"):
        mix = np.where(rim > 0, face / rim, 0)[..., None]
    rgb = SLATE / 255 * (1 - mix) + light * mix
    rgba = np.concatenate([rgb * 255, rim[..., None] * 255], axis=2)
    write_png(out, np.round(np.clip(rgba, 0, 255)).astype(np.uint8))


FRAME_SIZE = 128
FRAME_RIM = 10     # image pixels of slate
FRAME_RADIUS = 24  # of the window's corners
SLATE_BODY = np.array([0x2A, 0x33, 0x3D], dtype=np.float64)


def frame(out):
    """A slate rim with a rounded window: the map shows through, its corners rounded off."""
    s, r, w = FRAME_SIZE, FRAME_RADIUS, FRAME_RIM

    def window(x, y):
        qx = np.clip(x, w + r, s - w - r)
        qy = np.clip(y, w + r, s - w - r)
        return np.hypot(x - qx, y - qy) <= r

    alpha = 1 - coverage(s, 4, window)
    rgb = np.broadcast_to(SLATE_BODY, (s, s, 3))
    rgba = np.concatenate([rgb, alpha[..., None] * 255], axis=2)
    write_png(out, np.round(np.clip(rgba, 0, 255)).astype(np.uint8))


if __name__ == "__main__":
    kind, out = sys.argv[1], sys.argv[2]
    if kind in SITES:
        site_map(kind, out)
    else:
        {"marker": marker, "goal": goal, "frame": frame}[kind](out)
