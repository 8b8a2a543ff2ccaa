"""Tileable ground textures for the four sites: road, ground, cliff, a second
ground ("two") and the far bottom, five for each map.

    python3 art/textures/ground.py assets/Textures/Ground

Every picture repeats seamlessly and is the same bytes on every run. The
level's ground models carry these through five shared materials; the chosen
map swaps the pictures, so every level can be dressed as any site.
"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from pngfile import write_png  # noqa: E402

SIZE = 256  # pixels a side; one picture covers 8 m of ground


def periodic_noise(seed, cells):
    """Smooth value noise that wraps at the picture's edges: `cells` lattice
    points a side, bicubic between them."""
    rng = np.random.default_rng(seed)
    lattice = rng.random((cells, cells))
    t = np.arange(SIZE) * cells / SIZE
    i0 = np.floor(t).astype(int)
    f = t - i0
    f = f * f * (3 - 2 * f)
    i1 = (i0 + 1) % cells
    a = lattice[np.ix_(i0, i0)]
    b = lattice[np.ix_(i0, i1)]
    c = lattice[np.ix_(i1, i0)]
    d = lattice[np.ix_(i1, i1)]
    fx = f[None, :]
    fy = f[:, None]
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def fbm(seed, base=4, octaves=5, gain=0.5):
    total = np.zeros((SIZE, SIZE))
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        total += amp * periodic_noise(seed * 31 + o, base * 2 ** o)
        norm += amp
        amp *= gain
    return total / norm


def speckle(seed, density):
    """Scattered single-pixel grains: gravel, sparkle, sand."""
    rng = np.random.default_rng(seed)
    return (rng.random((SIZE, SIZE)) < density).astype(float)


def ramp(value, dark, light):
    dark, light = np.array(dark, float), np.array(light, float)
    return dark[None, None, :] + (light - dark)[None, None, :] * value[:, :, None]


def ruts(strength, count=2):
    """Darker lanes along v, where wheels run (the road's v runs along it)."""
    u = np.arange(SIZE) / SIZE
    lanes = np.zeros(SIZE)
    for k in range(count):
        centre = (k + 0.5) / count
        lanes += np.exp(-((u - centre) / 0.09) ** 2)
    return 1 - strength * lanes[None, :].repeat(SIZE, 0)


def hex_colour(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (1, 3, 5))


# Each site: for each surface, the dark and light colours, noise scale, grain.
SITES = {
    "snow": {
        "ground": ("#c9d5ea", "#f4f8ff", 4, ("#ffffff", 0.02)),
        "two": ("#b7c3d6", "#e6edf8", 6, ("#9aa6b8", 0.03)),
        "road": ("#7d8594", "#aab2c0", 8, ("#5f6774", 0.05)),
        "cliff": ("#5d6068", "#9ea3ad", 3, ("#e9eef7", 0.06)),
        "bottom": ("#aeb9cc", "#dde5f2", 3, None),
    },
    "quarry": {
        "ground": ("#8f7f6c", "#c2b39c", 4, ("#6e6152", 0.06)),
        "two": ("#9c958a", "#cfc8bc", 6, ("#77716a", 0.08)),
        "road": ("#6a645d", "#958d84", 8, ("#4e4944", 0.08)),
        "cliff": ("#6f6558", "#a89a86", 3, ("#c9bca8", 0.05)),
        "bottom": ("#857866", "#b1a48e", 3, None),
    },
    "harbour": {
        "ground": ("#6f7c63", "#9fac8c", 4, ("#55604b", 0.04)),
        "two": ("#8d9096", "#b9bcc2", 8, ("#6c6f75", 0.05)),
        "road": ("#4a4d52", "#6d7076", 10, ("#35373b", 0.06)),
        "cliff": ("#625f5a", "#928d85", 3, ("#b3ada3", 0.04)),
        "bottom": ("#66705e", "#8c9682", 3, None),
    },
    "desert": {
        "ground": ("#caa56f", "#ecd2a0", 4, ("#b08a55", 0.04)),
        "two": ("#b99a6c", "#dcc196", 6, ("#9c7e54", 0.06)),
        "road": ("#7c6a55", "#a8937a", 8, ("#5e5040", 0.07)),
        "cliff": ("#a66e45", "#d49b68", 3, ("#efc99a", 0.04)),
        "bottom": ("#c79f69", "#e3c592", 3, None),
    },
}


def texture(site, surface, seed):
    dark, light, scale, grain = SITES[site][surface]
    value = fbm(seed, base=scale)
    value = (value - value.min()) / max(1e-6, value.max() - value.min())
    img = ramp(value, hex_colour(dark), hex_colour(light))
    if surface == "road":
        img *= ruts(0.18)[:, :, None]
    if surface == "cliff":
        # Strata: soft horizontal bands that wrap.
        v = np.arange(SIZE) / SIZE
        bands = 0.88 + 0.12 * np.sin(v * 2 * np.pi * 6 + 2 * fbm(seed + 7, base=2)[:, :1].ravel())
        img *= bands[:, None, None]
    if grain:
        g = speckle(seed + 99, grain[1])[:, :, None]
        img = img * (1 - g) + np.array(hex_colour(grain[0]))[None, None, :] * g
    return np.clip(img * 255 + 0.5, 0, 255).astype(np.uint8)


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for s, site in enumerate(SITES):
        for k, surface in enumerate(SITES[site]):
            path = os.path.join(out_dir, f"{site}_{surface}.png")
            write_png(path, texture(site, surface, 1000 + 10 * s + k))
            print(path)


if __name__ == "__main__":
    main(sys.argv[1])
