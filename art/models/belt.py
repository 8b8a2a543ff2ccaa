"""Writes the short goods belt of the conveyor test site: a level belt 6 m long
along z and 1.4 m wide, its top at y = 3.8 on two pairs of legs, with a hopper at
its back end (-z) and a lip at its front end (+z), where the goods drop off. The
origin is on the ground under the belt's middle.

    python3 art/models/belt.py assets/models/belt.gltf

Plain Python, no Blender: the output is the same bytes on every run."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import site_props  # noqa: E402
from site_props import Mesh, box, METAL  # noqa: E402

TOP, HALF_LENGTH, HALF_WIDTH = 3.8, 3.0, 0.7
SAFETY = (0.96, 0.72, 0.1)
RUBBER = (0.16, 0.17, 0.19)
STEEL = (0.55, 0.57, 0.6)


def belt():
    m = Mesh("Belt", "Trim")
    shade = TOP + 0.5
    for side in (-1, 1):
        x0, x1 = sorted((side * (HALF_WIDTH - 0.15), side * HALF_WIDTH))
        box(m, x0, TOP - 0.4, -HALF_LENGTH, x1, TOP + 0.14, HALF_LENGTH, SAFETY, shade)
        for z in (-2.2, 2.2):
            box(m, x0 + 0.02, 0, z - 0.1, x1 - 0.02, TOP - 0.4, z + 0.1, METAL, shade)
        # A brace between each pair of legs.
        box(m, x0 + 0.04, 1.2, -2.2, x1 - 0.04, 1.36, 2.2, METAL, shade)
    w = HALF_WIDTH - 0.15
    box(m, -w, TOP - 0.12, -HALF_LENGTH, w, TOP, HALF_LENGTH, RUBBER, shade)
    for z in (-HALF_LENGTH + 0.15, HALF_LENGTH - 0.15):
        box(m, -w, TOP - 0.36, z - 0.12, w, TOP - 0.12, z + 0.12, STEEL, shade)
    # The hopper the goods come from, and the lip they leave by.
    box(m, -HALF_WIDTH, TOP, -HALF_LENGTH - 0.2, HALF_WIDTH, TOP + 1.1, -HALF_LENGTH + 0.9, SAFETY, shade)
    box(m, -w, TOP - 0.05, HALF_LENGTH, w, TOP + 0.02, HALF_LENGTH + 0.35, STEEL, shade)
    return m


def main(out):
    site_props.write(out, [belt()], "belt.py")


if __name__ == "__main__":
    main(sys.argv[1])
