"""Pictures of the level HUD's mini-map, with numpy only; the same bytes on every run.

    python3 minimap.py village OUT.png   the snowy village drawn from above, as a map
    python3 minimap.py marker OUT.png    the player's marker: an arrowhead, tip up
    python3 minimap.py goal OUT.png      a goal's marker: a white ball with a rim, for tinting
    python3 minimap.py frame OUT.png     the map's rim, laid over it: slate, rounded, hollow

The map is drawn from the village's own layout (art/maps/village.py) and its template
(assets/Map/SnowyVillage.json): relief shaded from the north-west, rock where it is steep,
roads and the square in slate, roofs in their own paint, trees and rocks as dots. The
picture covers SPAN metres centred on the origin, +x right and +z up.
"""

import json
import math
import os
import struct
import sys
import zlib

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import village  # noqa: E402

SPAN = 300.0      # metres across
PIXELS = 768      # 2.56 a metre
SUPER = 2         # samples a pixel each way
RELIEF_STEP = 1.0  # metres between height samples
SMOOTHING = 4      # samples each way the heights are averaged over

SLATE = np.array([0x15, 0x1A, 0x20], dtype=np.float64)  # deep slate rim
YELLOW = np.array([0xFF, 0xC2, 0x1A], dtype=np.float64)  # safety yellow face


def write_png(path, rgba):
    height, width, channels = rgba.shape
    kind = {3: 2, 4: 6}[channels]
    rows = b"".join(b"\x00" + rgba[y].tobytes() for y in range(height))

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return np.array([int(h[i:i + 2], 16) for i in (0, 2, 4)], dtype=np.float64) / 255.0


SNOW = rgb("#EEF3F8")
SNOW_SHADOW = rgb("#A9B8C9")
ROCK = rgb("#8A929C")
ROAD = rgb("#56606C")
ROAD_EDGE = rgb("#2A333D")
SQUARE_PAVING = rgb("#8C96A2")
OUTLINE = rgb("#151A20")
PINE = rgb("#2E6B4E")
PINE_DARK = rgb("#1D4634")
STONE = rgb("#7B828B")


def grid(n, span):
    """World x and z of each sample's centre, rows from +z down."""
    c = (np.arange(n) + 0.5) / n * span - span / 2
    return np.meshgrid(c, -c)


def relief(x, z):
    """Hill shade and steepness from the village's heights, sampled coarsely and spread."""
    n = int(SPAN / RELIEF_STEP) + 1
    c = np.linspace(-SPAN / 2, SPAN / 2, n)
    h = np.array([[village.height(cx, cz) for cx in c] for cz in c])  # rows by z rising
    # Smoothed over a few metres: the ground's small bumps would show as streaks.
    kernel = np.ones(2 * SMOOTHING + 1) / (2 * SMOOTHING + 1)
    h = np.pad(h, SMOOTHING, mode="edge")
    h = np.apply_along_axis(lambda r: np.convolve(r, kernel, mode="valid"), 1, h)
    h = np.apply_along_axis(lambda r: np.convolve(r, kernel, mode="valid"), 0, h)
    dz, dx = np.gradient(h, RELIEF_STEP)
    normal = np.stack([-dx, np.ones_like(h), -dz], axis=-1)
    normal /= np.linalg.norm(normal, axis=-1, keepdims=True)
    light = np.array([-0.55, 0.75, 0.37])  # from the north-west, high
    light /= np.linalg.norm(light)
    lit = np.clip(normal @ light, 0, 1)
    steep = np.sqrt(1 - normal[..., 1] ** 2)

    def spread(field):
        fx = (x + SPAN / 2) / RELIEF_STEP
        fz = (z + SPAN / 2) / RELIEF_STEP
        i0 = np.clip(np.floor(fz).astype(int), 0, n - 2)
        j0 = np.clip(np.floor(fx).astype(int), 0, n - 2)
        tz, tx = fz - i0, fx - j0
        return ((field[i0, j0] * (1 - tx) + field[i0, j0 + 1] * tx) * (1 - tz) +
                (field[i0 + 1, j0] * (1 - tx) + field[i0 + 1, j0 + 1] * tx) * tz)

    return spread(lit), spread(steep)


def road_distance(x, z):
    best = np.full(x.shape, np.inf)
    for line in village.ROADS:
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


def village_map(out):
    n = PIXELS * SUPER
    x, z = grid(n, SPAN)
    lit, steep = relief(x, z)
    shade = np.clip(0.45 + 0.65 * lit, 0, 1)[..., None]
    image = SNOW_SHADOW + (SNOW - SNOW_SHADOW) * shade
    rock = np.clip((steep - village.CLIFF_SLOPE + 0.08) / 0.16, 0, 1)[..., None]
    image = image * (1 - rock) + (ROCK * (0.7 + 0.3 * shade)) * rock

    x0, z0, x1, z1 = village.SQUARE
    paint(image, (x >= x0) & (x <= x1) & (z >= z0) & (z <= z1), SQUARE_PAVING)
    d = road_distance(x, z)
    paint(image, d <= village.ROAD_HALF + 0.6, ROAD_EDGE)
    paint(image, d <= village.ROAD_HALF, ROAD)

    template = json.load(open(os.path.join(HERE, "..", "..", "..", "assets", "Map",
                                           "SnowyVillage.json")))
    groups = {g["name"]: g.get("children", []) for g in template["children"]}
    for house in groups.get("Houses", []):
        hx, _, hz = house["position"]
        yaw = house.get("rotation", [0, 0, 0])[1]
        sx, _, sz = house["components"]["BoxCollider"]["size"]
        roof = "#9A5B45"
        for slot in house["components"]["MeshRenderer"].get("materials", []):
            if slot and "_Color" in slot:
                roof = slot["_Color"]
        paint(image, box_mask(x, z, hx, hz, sx + 1.0, sz + 1.0, yaw), OUTLINE)
        paint(image, box_mask(x, z, hx, hz, sx, sz, yaw), rgb(roof) * 0.9)
    for group, colour, rim, radius in (("Trees", PINE, PINE_DARK, 2.2), ("Props", STONE, OUTLINE, 1.4)):
        for thing in groups.get(group, []):
            c = thing["components"]
            if group == "Props" and "SphereCollider" not in c:
                continue
            px, _, pz = thing["position"]
            j = int((px + SPAN / 2) / SPAN * n)
            i = int((SPAN / 2 - pz) / SPAN * n)
            r = int(radius / SPAN * n) + 2
            if i + r < 0 or j + r < 0 or i - r >= n or j - r >= n:
                continue
            si, sj = slice(max(i - r, 0), min(i + r, n)), slice(max(j - r, 0), min(j + r, n))
            dist = np.hypot(x[si, sj] - px, z[si, sj] - pz)
            patch = image[si, sj]
            patch[dist <= radius] = rim
            patch[dist <= radius - 0.5] = colour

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
    {"village": village_map, "marker": marker, "goal": goal, "frame": frame}[kind](out)
