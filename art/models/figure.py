"""The site worker: a toy-like person in a hard hat and a high-visibility
vest, made of rigid pieces under named joints. worker.py builds it standing,
a node a joint, for the crew's animations; `seated` merges it into one node,
posed at the wheel, for the drivers in the cabs.

Game coordinates, metres: the figure stands on y = 0 facing +z, its feet
midway between them at the origin. L is left, -x."""

import math

from mathutils import Matrix, Vector

import kit

# Joints: name, parent, pivot in the standing pose.
JOINTS = [
    ("Hips", None, (0, 0.80, 0)),
    ("Torso", "Hips", (0, 0.86, 0)),
    ("Head", "Torso", (0, 1.32, 0)),
    ("UpperArm_L", "Torso", (-0.28, 1.25, 0)),
    ("LowerArm_L", "UpperArm_L", (-0.28, 0.98, 0)),
    ("UpperArm_R", "Torso", (0.28, 1.25, 0)),
    ("LowerArm_R", "UpperArm_R", (0.28, 0.98, 0)),
    ("UpperLeg_L", "Hips", (-0.1, 0.78, 0)),
    ("LowerLeg_L", "UpperLeg_L", (-0.1, 0.42, 0)),
    ("UpperLeg_R", "Hips", (0.1, 0.78, 0)),
    ("LowerLeg_R", "UpperLeg_R", (0.1, 0.42, 0)),
]
PIVOTS = {name: Vector(pivot) for name, _, pivot in JOINTS}
PARENTS = {name: parent for name, parent, _ in JOINTS}

# Colours that vary from worker to worker, as sRGB.
SKINS = [(0.98, 0.76, 0.60), (0.80, 0.56, 0.40), (0.55, 0.36, 0.24), (0.92, 0.68, 0.50)]
VARIANTS = [
    # vest, hat, shirt, trousers, skin
    dict(vest=(1.00, 0.50, 0.08), hat=(1.00, 0.86, 0.10), shirt=(0.20, 0.36, 0.62),
         trousers=(0.16, 0.24, 0.42), skin=SKINS[0]),
    dict(vest=(0.80, 0.95, 0.14), hat=(0.96, 0.96, 0.94), shirt=(0.36, 0.40, 0.45),
         trousers=(0.52, 0.44, 0.30), skin=SKINS[1]),
    dict(vest=(0.80, 0.95, 0.14), hat=(1.00, 0.86, 0.10), shirt=(0.86, 0.16, 0.10),
         trousers=(0.20, 0.36, 0.62), skin=SKINS[2]),
    dict(vest=(1.00, 0.50, 0.08), hat=(0.22, 0.50, 0.90), shirt=(0.10, 0.52, 0.56),
         trousers=(0.22, 0.25, 0.29), skin=SKINS[3]),
]
BOOT = (0.36, 0.24, 0.14)
GLOVE = (0.78, 0.58, 0.30)  # leather work gloves
BELT = (0.22, 0.22, 0.24)
BAND = (0.90, 0.92, 0.94)  # the vest's reflective bands


def pieces(joint, c):
    """The pieces of one joint: (kind, size or radius, centre relative to the
    joint's pivot, colour, extra). `c` is a row of VARIANTS."""
    if joint == "Hips":
        return [("box", (0.36, 0.17, 0.22), (0, 0.0, 0), c["trousers"], 0.05),
                ("box", (0.38, 0.05, 0.235), (0, 0.07, 0), BELT, 0)]
    if joint == "Torso":
        return [("box", (0.44, 0.46, 0.27), (0, 0.22, 0), c["vest"], 0.07),
                ("box", (0.452, 0.045, 0.282), (0, 0.09, 0), BAND, 0),
                ("box", (0.452, 0.045, 0.282), (0, 0.27, 0), BAND, 0),
                ("box", (0.3, 0.1, 0.2), (0, 0.43, 0), c["shirt"], 0.03)]
    if joint == "Head":
        return [("box", (0.12, 0.08, 0.12), (0, 0.03, 0), c["skin"], 0),
                ("sphere", 0.165, (0, 0.19, 0), c["skin"], (1, 1, 1)),
                ("box", (0.045, 0.06, 0.03), (-0.06, 0.21, 0.15), (0.12, 0.12, 0.14), 0),
                ("box", (0.045, 0.06, 0.03), (0.06, 0.21, 0.15), (0.12, 0.12, 0.14), 0),
                ("box", (0.09, 0.025, 0.03), (0, 0.12, 0.15), (0.62, 0.20, 0.18), 0),
                ("sphere", 0.18, (0, 0.26, 0.0), c["hat"], (1, 0.72, 1.08)),
                ("disc", 0.23, (0, 0.255, 0.04), c["hat"], 0.035),
                ("box", (0.06, 0.05, 0.34), (0, 0.38, 0.0), c["hat"], 0)]
    side = 1 if joint.endswith("_R") else -1
    if joint.startswith("UpperArm"):
        return [("box", (0.13, 0.3, 0.14), (side * 0.005, -0.13, 0), c["shirt"], 0.04),
                ("box", (0.15, 0.09, 0.15), (side * 0.005, -0.02, 0), c["vest"], 0)]
    if joint.startswith("LowerArm"):
        return [("box", (0.11, 0.2, 0.12), (0, -0.1, 0), c["shirt"], 0.03),
                ("box", (0.12, 0.11, 0.13), (0, -0.245, 0.005), GLOVE, 0.03)]
    if joint.startswith("UpperLeg"):
        return [("box", (0.15, 0.4, 0.17), (0, -0.17, 0), c["trousers"], 0.04)]
    return [("box", (0.14, 0.32, 0.15), (0, -0.17, 0), c["trousers"], 0.04),
            ("box", (0.17, 0.12, 0.27), (0, -0.36, 0.04), BOOT, 0.04)]


def draw(part, joint, c, matrix):
    """Adds `joint`'s pieces to `part`, moved by `matrix` (game space, about
    the figure's origin) from where they sit in the standing pose."""
    rot = matrix.to_3x3()
    for kind, size, centre, colour, extra in pieces(joint, c):
        at = matrix @ (PIVOTS[joint] + Vector(centre))
        if kind == "box":
            part.box(size, at, colour, bevel=extra, rot=rot)
        elif kind == "sphere":
            # Spheres sit on the head, which a pose keeps upright.
            part.sphere(at, size, colour, segments=10, rings=6, scale=extra)
        else:
            part.cylinder(at, rot @ Vector((0, 1, 0)), size, extra, colour, segments=10)


def rotation(x=0.0, y=0.0, z=0.0):
    """A game-space turn: `x` (pitch, a limb's swing; negative swings forward),
    then `z` (a limb out to the side; positive towards +x), then `y` (yaw), degrees."""
    return (Matrix.Rotation(math.radians(y), 3, "Y") @ Matrix.Rotation(math.radians(z), 3, "Z")
            @ Matrix.Rotation(math.radians(x), 3, "X"))


def posed(pose, offset=(0, 0, 0)):
    """Each joint's matrix from the standing pose to `pose` ({joint: (x, y, z)
    degrees}), the whole figure then shifted by `offset`."""
    out = {}
    for name, parent, _ in JOINTS:
        turn = rotation(*pose.get(name, (0, 0, 0))).to_4x4()
        pivot = PIVOTS[name]
        local = Matrix.Translation(pivot) @ turn @ Matrix.Translation(-pivot)
        out[name] = (out[parent] if parent else Matrix.Translation(Vector(offset))) @ local
    return out


# At the wheel: thighs forward, shins down, hands reaching for the rim.
SEATED = {
    "UpperLeg_L": (-84, 0, -3), "UpperLeg_R": (-84, 0, 3),
    "LowerLeg_L": (78, 0, 0), "LowerLeg_R": (78, 0, 0),
    "UpperArm_L": (-42, 0, 8), "UpperArm_R": (-42, 0, -8),
    "LowerArm_L": (-48, 0, 0), "LowerArm_R": (-48, 0, 0),
    "Head": (-4, 0, 0),
}


def seated(parent, seat, variant=0):
    """The driver: the whole figure as one rigid node "Driver" at the wheel;
    `seat` is the game point its hips rest on, and the node's pivot."""
    hips = PIVOTS["Hips"]
    offset = Vector(seat) - hips + Vector((0, 0.05, 0))
    matrices = posed(SEATED, offset)
    p = kit.Part("Driver", seat, rigid=True)
    for name, _, _ in JOINTS:
        draw(p, name, VARIANTS[variant], matrices[name])
    return p.build(parent)


def standing(root, variant):
    """The worker standing, a node a joint under `root`."""
    c = VARIANTS[variant]
    nodes = {}
    for name, parent, pivot in JOINTS:
        p = kit.Part(name, pivot)
        draw(p, name, c, Matrix())
        nodes[name] = p.build(nodes[parent] if parent else root)
    return nodes


IDLE_SECONDS = 6.0


def driver_idle():
    """The clip "Idle" of a machine's model: the seated driver looks about a
    little and nods along, turning about the seat."""
    keys = round(IDLE_SECONDS * 10)
    values = []
    for k in range(keys + 1):
        t = 2 * math.pi * k / keys
        turn = rotation(2.5 * math.sin(2 * t) - 1, 6 * math.sin(t), 1.5 * math.sin(t + 1))
        q = turn.to_quaternion()
        values.append((q.x, -q.y, -q.z, q.w))
    return ("Idle", IDLE_SECONDS, [("Driver", "rotation", values)])
