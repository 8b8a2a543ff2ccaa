"""The lens of a vehicle's turn indicator: a round amber lamp with a bright
core, soft at its rim, on a clear ground.

    /usr/bin/python3 art/textures/indicator.py assets/Textures/indicator.png
"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from pngfile import write_png  # noqa: E402

SIZE = 64  # pixels a side
CORE = np.array([1.0, 0.93, 0.62])  # warm white
RIM = np.array([1.0, 0.55, 0.05])  # amber


def lamp():
    centre = (SIZE - 1) / 2
    y, x = np.mgrid[0:SIZE, 0:SIZE]
    r = np.hypot(x - centre, y - centre) / (SIZE / 2)  # 0 at the middle, 1 at the edge
    blend = np.clip(r / 0.85, 0, 1)[..., None] ** 1.5
    rgb = CORE * (1 - blend) + RIM * blend
    alpha = np.clip((0.96 - r) / 0.08, 0, 1)  # a rim a few pixels soft
    return np.dstack([rgb, alpha])


if __name__ == "__main__":
    write_png(sys.argv[1], (np.clip(lamp(), 0, 1) * 255 + 0.5).astype(np.uint8))
