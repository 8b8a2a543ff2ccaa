"""Writes the bulk loads the machines carry and the heaps they work: the load
that fills a truck bed ("BedLoad", 2.3 x 4.8 m, top near y = 0), the load in a
loader's bucket ("BucketLoad", 2.2 m wide) and a snow heap ("SnowHeap", 1 m
across, to be scaled). The gauges move and scale these between empty and full.

    python3 art/models/loads.py assets/models/loads.gltf

Plain Python, no Blender: the output is the same bytes on every run."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import site_props  # noqa: E402
from site_props import Mesh, SNOW  # noqa: E402

SNOW_SHADE = (0.78, 0.83, 0.9)


def mound(name, half_x, half_z, height, cells_x, cells_z):
    """A slab whose top bulges up to `height` in the middle, its sides straight down to -0.3."""
    m = Mesh(name, "Trim")
    m.centre = (0.0, -1.0, 0.0)

    def top(i, j):
        x = -half_x + 2 * half_x * i / cells_x
        z = -half_z + 2 * half_z * j / cells_z
        bulge = math.cos(0.5 * math.pi * x / half_x) * math.cos(0.5 * math.pi * z / half_z)
        ripple = 0.04 * math.sin(5.1 * x + 2.3 * z) * bulge
        return (x, height * bulge + ripple, z)

    for i in range(cells_x):
        for j in range(cells_z):
            m.quad(top(i, j), top(i, j + 1), top(i + 1, j + 1), top(i + 1, j), SNOW, 0.6)
    base = -0.3
    for i in range(cells_x):
        a, b = top(i, 0), top(i + 1, 0)
        m.quad(a, b, (b[0], base, b[2]), (a[0], base, a[2]), SNOW_SHADE, 0.6)
        a, b = top(i + 1, cells_z), top(i, cells_z)
        m.quad(a, b, (b[0], base, b[2]), (a[0], base, a[2]), SNOW_SHADE, 0.6)
    for j in range(cells_z):
        a, b = top(0, j + 1), top(0, j)
        m.quad(a, b, (b[0], base, b[2]), (a[0], base, a[2]), SNOW_SHADE, 0.6)
        a, b = top(cells_x, j), top(cells_x, j + 1)
        m.quad(a, b, (b[0], base, b[2]), (a[0], base, a[2]), SNOW_SHADE, 0.6)
    return m


def heap():
    """A lumpy cone of snow, 1 m across and 0.55 m high."""
    m = Mesh("SnowHeap", "Trim")
    m.centre = (0.0, 0.15, 0.0)
    sides, rings = 10, 3
    def point(r, k):
        if r == rings:
            return (0.0, 0.55, 0.0)
        radius = 0.5 * (1 - r / rings) * (1 + 0.12 * math.sin(3.0 * k + r))
        angle = 2 * math.pi * k / sides
        return (radius * math.sin(angle), 0.55 * (1 - (1 - r / rings) ** 1.6), radius * math.cos(angle))
    for r in range(rings):
        for k in range(sides):
            a, b = point(r, k), point(r, (k + 1) % sides)
            c, d = point(r + 1, (k + 1) % sides), point(r + 1, k)
            if r + 1 == rings:
                m.tri(a, c, b, SNOW, 0.5)
            else:
                m.quad(a, d, c, b, SNOW, 0.5)
    return m


def main(out):
    site_props.write(out, [mound("BedLoad", 1.15, 2.4, 0.45, 6, 10),
                           mound("BucketLoad", 1.05, 0.55, 0.35, 6, 3), heap()], "loads.py")


if __name__ == "__main__":
    main(sys.argv[1])
