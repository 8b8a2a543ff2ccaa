"""Props that several sites share, each drawn once and coloured by its caller:
rocks, site cabins, barriers, cones, tanks, heaps, light towers, bushes and
mesh fences. Every helper returns a Part standing on y = 0, its footprint's
middle at the origin and its front facing +z.
"""

import math

import kit
from kit import Part


def rock(name, size, seed, colour="stone", shade="stone_dark", cap=None):
    """A faceted boulder; `seed` picks a fixed shape, `cap` lays snow or sand
    on top."""
    p = Part(name)
    rnd = [((seed * 37 + i * 71) % 100) / 100.0 for i in range(9)]
    p.sphere((0, size * 0.35, 0), size * 0.55, colour, segments=7, rings=4,
             scale=(1.0 + rnd[0] * 0.4, 0.7 + rnd[1] * 0.3, 0.9 + rnd[2] * 0.3))
    p.sphere((size * 0.35, size * 0.25, size * 0.2), size * 0.35, shade, segments=6, rings=4,
             scale=(1.0, 0.8 + rnd[3] * 0.3, 1.1))
    if cap:
        p.sphere((-size * 0.05, size * 0.58, 0), size * 0.42, cap, segments=7, rings=3,
                 scale=(1.25, 0.35, 1.1))
    return p


def cabin(name, length=6.0, width=2.5, height=2.7, door="slate", trim="white"):
    """A site cabin on skids, along x, door and two windows on its front; the
    walls are "Body" so a map paints each cabin."""
    p = Part(name)
    for s in (-1, 1):
        p.box((length + 0.2, 0.22, 0.24), (0, 0.11, s * (width / 2 - 0.25)), "slate", bevel=0.03)
    p.box((length, height - 0.3, width), (0, 0.22 + (height - 0.3) / 2, 0), "white", "Body",
          bevel=0.06)
    p.box((length + 0.1, 0.18, width + 0.1), (0, height - 0.05, 0), trim, bevel=0.04)
    for s in (-1, 1):  # corner posts
        for t in (-1, 1):
            p.box((0.14, height - 0.3, 0.14), (s * length / 2, 0.22 + (height - 0.3) / 2,
                                               t * width / 2), trim, bevel=0)
    z = width / 2 + 0.03
    p.box((0.95, 2.0, 0.08), (-length / 2 + 1.0, 1.24, z), door, bevel=0.02)
    p.box((0.08, 0.08, 0.06), (-length / 2 + 1.35, 1.2, z + 0.05), "chrome", bevel=0)
    for x in (0.3, length / 2 - 1.1):
        p.box((1.2, 0.8, 0.08), (x, 1.6, z), trim, bevel=0)
        p.box((1.04, 0.64, 0.1), (x, 1.6, z + 0.01), "glass", bevel=0)
    p.box((1.2, 0.8, 0.08), (0, 1.6, -z), trim, bevel=0)
    p.box((1.04, 0.64, 0.1), (0, 1.6, -z - 0.01), "glass", bevel=0)
    p.box((1.1, 0.22, 0.8), (-length / 2 + 1.0, 0.11, z + 0.4), "steel_dark", bevel=0.02)  # step
    return p


def barrier(name, colour="red", stripe="white", length=2.0):
    """A concrete-footed road barrier along x: a solid kerb block with a
    striped plank on top."""
    p = Part(name)
    p.prism([(-0.3, 0.0), (0.3, 0.0), (0.12, 0.55), (-0.12, 0.55)], -length / 2, length / 2,
            "concrete", bevel=0.03)
    stripes = 4
    for i in range(stripes):
        x = -length / 2 + length * (i + 0.5) / stripes
        p.box((length / stripes, 0.26, 0.16), (x, 0.72, 0), colour if i % 2 == 0 else stripe,
              bevel=0)
    return p


def cone(name):
    """A traffic cone with a white band, 0.75 m tall."""
    p = Part(name)
    p.box((0.46, 0.05, 0.46), (0, 0.025, 0), "orange", bevel=0)
    p.cylinder((0, 0.38, 0), (0, 1, 0), 0.17, 0.66, "orange", segments=8, radius2=0.035)
    p.cylinder((0, 0.42, 0), (0, 1, 0), 0.125, 0.12, "white", segments=8, radius2=0.11)
    return p


def tank(name, length, radius, colour, band="white", legs="slate"):
    """A horizontal tank along x on two saddles, with a hatch and a ladder."""
    p = Part(name)
    y = radius + 0.5
    p.cylinder((0, y, 0), (1, 0, 0), radius, length, colour, segments=12, bevel=0.08)
    for s in (-1, 1):
        p.box((0.35, y, radius * 1.5), (s * length * 0.32, y / 2, 0), legs, bevel=0.04)
        p.cylinder((s * (length / 2 + 0.02), y, 0), (1, 0, 0), radius * 0.75, 0.06, band,
                   segments=12)
    p.box((length * 0.3, 0.12, radius * 2.05), (0, y, 0), band, bevel=0)
    p.cylinder((0, y + radius + 0.1, 0), (0, 1, 0), 0.3, 0.2, legs, segments=8)
    for x in (-0.22, 0.22):
        p.box((0.05, y + radius, 0.05), (length * 0.15 + x, (y + radius) / 2, radius + 0.1),
              "steel", bevel=0)
    for k in range(int((y + radius) / 0.35)):
        p.box((0.44, 0.04, 0.04), (length * 0.15, 0.3 + k * 0.35, radius + 0.1), "steel", bevel=0)
    return p


def upright_tank(name, radius, height, colour, band="white"):
    """A standing round tank on a plinth, with a ladder and a rail on top."""
    p = Part(name)
    p.cylinder((0, 0.15, 0), (0, 1, 0), radius + 0.3, 0.3, "concrete", segments=12)
    p.cylinder((0, 0.3 + height / 2, 0), (0, 1, 0), radius, height, colour, segments=14, bevel=0.06)
    p.cylinder((0, 0.3 + height * 0.7, 0), (0, 1, 0), radius + 0.03, 0.3, band, segments=14)
    p.cylinder((0, 0.3 + height + 0.25, 0), (0, 1, 0), radius * 0.96, 0.5, colour, segments=14,
               radius2=radius * 0.25)
    for x in (-0.22, 0.22):
        p.box((0.05, height + 0.3, 0.05), (x, (height + 0.3) / 2, radius + 0.15), "steel", bevel=0)
    for k in range(int(height / 0.4)):
        p.box((0.44, 0.04, 0.04), (0, 0.4 + k * 0.4, radius + 0.15), "steel", bevel=0)
    return p


def heap(name, radius, height, colour, shade, seed=1):
    """A heap of loose material: a lumpy cone with a few stones at its foot."""
    p = Part(name)
    p.cylinder((0, height * 0.5, 0), (0, 1, 0), radius, height, colour, segments=10,
               radius2=radius * 0.18)
    p.sphere((radius * 0.1, height * 0.92, 0), radius * 0.22, colour, segments=7, rings=3,
             scale=(1.2, 0.55, 1.0))
    for k in range(6):
        a = 2 * math.pi * (k + 0.3 * ((seed * 7 + k * 3) % 5) / 5) / 6
        r = radius * (0.95 + 0.1 * ((seed + k) % 3))
        p.sphere((r * math.cos(a), 0.1, r * math.sin(a)), radius * 0.14, shade, segments=5,
                 rings=3, scale=(1.2, 0.7, 1.0))
    return p


def light_tower(name, height=8.0, base="yellow"):
    """A mobile light tower: a trailer with a mast and four lamps facing +z."""
    p = Part(name)
    p.box((1.4, 0.9, 2.6), (0, 0.85, 0), base, bevel=0.08)
    p.box((1.45, 0.12, 2.65), (0, 1.32, 0), "slate", bevel=0)
    for s in (-1, 1):
        p.cylinder((s * 0.8, 0.35, 0), (1, 0, 0), 0.35, 0.22, "tyre", segments=10)
        p.box((0.2, 0.9, 0.2), (s * 0.85, 0.45, 1.2), "slate", bevel=0)  # outriggers
    p.box((0.16, 0.4, 1.0), (0, 0.6, 1.7), "slate", bevel=0)  # drawbar
    p.cylinder((0, 1.3 + height / 2, -0.6), (0, 1, 0), 0.09, height, "steel", segments=6)
    p.box((1.6, 0.1, 0.1), (0, height + 0.9, -0.6), "slate", bevel=0)
    p.box((1.6, 0.1, 0.1), (0, height + 1.5, -0.6), "slate", bevel=0)
    for x in (-0.55, 0.55):
        for y in (height + 1.0, height + 1.6):
            p.box((0.5, 0.42, 0.22), (x, y, -0.52), "slate", bevel=0.04)
            p.box((0.42, 0.34, 0.05), (x, y, -0.40), "lamp", bevel=0)
    return p


def bush(name, size, seed, colour="scrub", shade="scrub_dark"):
    """A dry, low bush of a few lumps with twigs poking out."""
    p = Part(name)
    rnd = [((seed * 53 + i * 29) % 100) / 100.0 for i in range(12)]
    for k in range(4):
        a = 2 * math.pi * k / 4 + rnd[k]
        r = size * 0.3
        p.sphere((r * math.cos(a), size * (0.3 + 0.1 * rnd[k + 4]), r * math.sin(a)),
                 size * (0.35 + 0.1 * rnd[k + 8]), colour if k % 2 else shade, segments=6, rings=3,
                 scale=(1.0, 0.7, 1.0))
    # A few bare twigs poke out of the top, thin and short.
    for k in range(4):
        a = 2 * math.pi * (k / 4 + rnd[k])
        tip = (size * 0.45 * math.cos(a), size * 0.8, size * 0.45 * math.sin(a))
        rot = kit.Vector((0, 1, 0)).rotation_difference(kit.Vector(tip).normalized()).to_matrix()
        length = kit.Vector(tip).length
        p.box((0.03, length, 0.03), (tip[0] * 0.6, tip[1] * 0.6, tip[2] * 0.6), "wood_dark",
              bevel=0, rot=rot)
    return p


def mesh_fence(name, length=4.0, height=2.0, colour="steel", post="steel_dark"):
    """A panel of site fence along x: posts on feet, rails and a mesh infill."""
    p = Part(name)
    for x in (-length / 2, length / 2):
        p.box((0.6, 0.14, 0.3), (x, 0.07, 0), "concrete", bevel=0.03)
        p.cylinder((x, height / 2 + 0.1, 0), (0, 1, 0), 0.04, height, post, segments=6)
    for y in (0.25, height):
        p.box((length, 0.05, 0.05), (0, y, 0), post, bevel=0)
    bars = int(length / 0.25)
    for k in range(1, bars):
        p.box((0.025, height - 0.25, 0.025), (-length / 2 + k * length / bars,
                                              0.125 + height / 2, 0), colour, bevel=0)
    p.box((length, 0.025, 0.025), (0, 0.25 + (height - 0.25) / 2, 0), colour, bevel=0)
    return p
