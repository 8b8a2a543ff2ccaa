"""The party bus's paints and tyres: small solid pictures, since the machines
carry their detail in their vertices and take their paint from the picture's
colour.

    python3 art/textures/party_paints.py assets/CarTex
"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from pngfile import write_png  # noqa: E402

SIZE = 4  # pixels a side
TRUCK_NUMBER = 3
PAINTS = ["#e8413c", "#2f7fd8", "#3fb45a", "#a65ad6"]  # red, blue, green, violet
TYRES = ["#1f2226", "#2b2f35", "#3a2f28", "#26303a"]


def rgb(hex_colour):
    """A SIZE x SIZE picture of one colour."""
    return np.full((SIZE, SIZE, 3), [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)], np.uint8)


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for i, colour in enumerate(PAINTS, start=1):
        write_png(os.path.join(out_dir, f"truck_0{TRUCK_NUMBER}_0{i}.png"), rgb(colour))
    for i, colour in enumerate(TYRES, start=1):
        write_png(os.path.join(out_dir, f"truck_wheel0{i}.png"), rgb(colour))


if __name__ == "__main__":
    main(sys.argv[1])
