"""The lens of a vehicle's turn indicator: a round amber lamp with a bright
core, soft at its rim, on a clear ground.

    /usr/bin/python3 art/textures/indicator.py assets/Textures/indicator.png
"""

import struct
import sys
import zlib

import numpy as np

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


def write_png(path, rgba):
    pixels = (np.clip(rgba, 0, 1) * 255 + 0.5).astype(np.uint8)
    raw = b"".join(b"\x00" + row.tobytes() for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    write_png(sys.argv[1], lamp())
