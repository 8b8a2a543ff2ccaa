"""Writes the ore heap a loader scoops from and the ore it carries: the heap's
body ("Heap", a faceted mound 7 m across and 2.4 m high, its foot on y = 0),
four lumps that lie on it and vanish as the shovel fills ("Lump0" to "Lump3",
about 0.6 m across, each centred on its origin), and the ore heaped in a
bucket ("ShovelOre", 2.1 m wide, its bottom near y = 0).

    python3 art/models/ore_heap.py assets/models/ore_heap.gltf [assets/Machines/OreHeap.json]

With a second path it also writes the heap's template, with the lumps laid on its surface.
Plain Python, no Blender: the output is the same bytes on every run."""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import site_props  # noqa: E402
from site_props import Mesh  # noqa: E402

# Iron ore: rust in the light, dark umber in the folds, and a few ochre facets.
RUST = (0.7, 0.36, 0.2)
UMBER = (0.42, 0.23, 0.15)
OCHRE = (0.82, 0.56, 0.26)
GRIT = (0.55, 0.5, 0.46)

HEAP_RADIUS, HEAP_HEIGHT = 3.5, 2.4


def heap_height(x, z):
    """The heap's surface: a rounded cone, a little longer across x, with a dished front."""
    r = math.sqrt((x / 1.1) ** 2 + z ** 2) / HEAP_RADIUS
    if r >= 1:
        return 0.0
    shape = (1 - r ** 1.7) ** 1.3
    wobble = 0.08 * math.sin(4.1 * x + 1.3 * z) + 0.06 * math.cos(3.3 * z - 2.2 * x)
    return HEAP_HEIGHT * shape + wobble * shape


def facet_colour(rng, y, tilt):
    pick = rng.random()
    base = OCHRE if pick < 0.12 else GRIT if pick < 0.2 else RUST
    # Steep and low facets sit in shadow; a little noise breaks up the rows.
    t = max(0.0, min(1.0, 0.55 + 0.45 * tilt + 0.1 * (rng.random() - 0.5)))
    return tuple(UMBER[i] + (base[i] - UMBER[i]) * t for i in range(3))


def heap(rng):
    m = Mesh("Heap", "Trim")
    m.centre = (0.0, -2.0, 0.0)
    rings, sides = 9, 22
    points = []
    for r in range(rings + 1):
        row = []
        for s in range(sides):
            t = r / rings
            radius = HEAP_RADIUS * 1.1 * (1 - t) * (1 + 0.05 * math.sin(5 * s + 2 * r))
            angle = 2 * math.pi * (s + 0.5 * (r % 2)) / sides
            x = radius * math.sin(angle)
            z = radius * math.cos(angle) / 1.1
            y = heap_height(x, z) if r else -0.05
            row.append((x, y, z))
        points.append(row)
    top = (0.0, HEAP_HEIGHT + 0.05, 0.0)
    for r in range(rings):
        for s in range(sides):
            a, b = points[r][s], points[r][(s + 1) % sides]
            c, d = points[r + 1][(s + 1) % sides], points[r + 1][s]
            if r + 1 == rings:
                c = d = top
            for tri in ((a, b, c), (a, c, d)) if c is not d else ((a, b, c),):
                mid_y = sum(p[1] for p in tri) / 3
                tilt = 1 - r / rings
                colour = facet_colour(rng, mid_y, 1 - tilt * 0.6)
                m.tri(*tri, colour, HEAP_HEIGHT)
    return m


def lump(name, rng, size):
    """A chunky, convex lump: a squashed ball of a few facets, centred on its origin."""
    m = Mesh(name, "Trim")
    m.centre = (0.0, 0.0, 0.0)
    rows, sides = 3, 6
    stretch = (1 + 0.3 * rng.random(), 0.7 + 0.2 * rng.random(), 1 + 0.3 * rng.random())
    rings = [[(0.0, -size * stretch[1], 0.0)] * sides]
    for r in range(1, rows):
        phi = math.pi * r / rows
        rings.append([(size * stretch[0] * math.sin(phi) * math.sin(2 * math.pi * (s + 0.5 * r) / sides),
                       -size * stretch[1] * math.cos(phi),
                       size * stretch[2] * math.sin(phi) * math.cos(2 * math.pi * (s + 0.5 * r) / sides))
                      for s in range(sides)])
    rings.append([(0.0, size * stretch[1], 0.0)] * sides)
    for r in range(rows):
        for s in range(sides):
            a, b = rings[r][s], rings[r][(s + 1) % sides]
            c, d = rings[r + 1][(s + 1) % sides], rings[r + 1][s]
            colour = facet_colour(rng, 0, 0.4 + 0.6 * r / rows)
            if r == 0:
                m.tri(a, c, d, colour, 100)
            elif r + 1 == rows:
                m.tri(a, b, c, colour, 100)
            else:
                m.quad(a, b, c, d, colour, 100)
    return m


def shovel_ore(rng):
    """Ore heaped in the bucket: a low ridge of lumps' facets, 2.1 x 1.1 m."""
    m = Mesh("ShovelOre", "Trim")
    m.centre = (0.0, -1.0, 0.0)
    nx, nz, half_x, half_z = 8, 4, 1.05, 0.55

    def top(i, j):
        x = -half_x + 2 * half_x * i / nx
        z = -half_z + 2 * half_z * j / nz
        bulge = math.cos(0.5 * math.pi * x / half_x) ** 0.6 * math.cos(0.5 * math.pi * z / half_z) ** 0.8
        lumpy = 0.07 * math.sin(7.3 * x + 3.1 * z) + 0.05 * math.cos(5.7 * z - 4.4 * x)
        return (x, 0.05 + (0.45 + lumpy) * bulge, z)

    for i in range(nx):
        for j in range(nz):
            m.quad(top(i, j), top(i, j + 1), top(i + 1, j + 1), top(i + 1, j),
                   facet_colour(rng, 0, 0.8), 100)
    return m


def lump_places(rng, count):
    """Spots on the heap's surface, spread by a golden-angle spiral, front (+z) first."""
    places = []
    for k in range(count):
        r = HEAP_RADIUS * 0.92 * math.sqrt((k + 0.5) / count)
        angle = k * 2.39996 + 0.3
        x, z = 1.1 * r * math.sin(angle), r * math.cos(angle)
        y = heap_height(x, z) + 0.12
        places.append((round(x, 2), round(y, 2), round(z, 2), rng.choice(range(4)),
                       round(rng.uniform(0, 360)), round(rng.uniform(0.8, 1.2), 2)))
    return places


MODEL = "models/ore_heap.gltf"
LUMPS = 40


def template(path):
    lumps = []
    for k, (x, y, z, kind, yaw, size) in enumerate(lump_places(random.Random(11), LUMPS)):
        lumps.append({"name": f"Lump{k:02d}", "position": [x, y, z], "rotation": [0, yaw, 0],
                      "scale": [size, size, size],
                      "components": {"MeshRenderer": {"model": MODEL, "node": f"Lump{kind}"}}})
    heap_node = {
        "name": "OreHeap",
        "components": {"StartPointStockHeap": {
            "OreParent": "Lumps",
            "oreList": [f"Lumps/{lump['name']}" for lump in lumps],
            "loadPositionParent": "LoadPositions",
            "loadPositionList": ["LoadPositions/Front"],
            "stockHeapMeshColliderList": ["Body"]}},
        "children": [
            {"name": "Body", "components": {
                "MeshRenderer": {"model": MODEL, "node": "Heap"},
                "MeshCollider": {"model": MODEL, "node": "Heap"}}},
            {"name": "Lumps", "children": lumps},
            {"name": "LoadPositions", "children": [
                {"name": "Front", "position": [0, 0.05, 6.2], "scale": [0.9, 1, 0.9],
                 "components": {"MeshRenderer": {"model": "models/site_props.gltf",
                                                 "node": "Ring"}}}]}]}
    with open(path, "w") as f:
        json.dump(heap_node, f, indent=1)
        f.write("\n")


def main(out, template_path=None):
    rng = random.Random(7)
    meshes = [heap(rng)] + [lump(f"Lump{i}", rng, 0.3 + 0.04 * i) for i in range(4)] + [shovel_ore(rng)]
    site_props.write(out, meshes, "ore_heap.py")
    if template_path:
        template(template_path)


if __name__ == "__main__":
    main(*sys.argv[1:3])
