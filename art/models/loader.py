"""The wheel loaders. Run through Blender:
blender -b --factory-startup -P loader.py -- OUT.glb [--variant=N] [--preview PICTURE.png]

Without a variant it draws the first; `--variant=N` draws loader N of
fleet.py, reshaped and fitted.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure  # noqa: E402
import kit  # noqa: E402
from kit import Part  # noqa: E402

WHEEL_RADIUS = 0.7
WHEEL_WIDTH = 0.6
TRACK_HALF = 1.05
AXLE_Z = 1.5
CRANK = (0.0, 1.75, 0.55)  # arm pivot on the front frame
SHOVEL = (0.0, 0.72, 2.2)  # bucket pivot at the arm tips
ARM_X = 0.62  # boom plates and lift rams, each side
TILT_BASE = (0.0, 1.98, 1.25)
TILT_EYE = (0.0, 1.32, 2.22)
LIFT_BASE_Y, LIFT_BASE_Z = 0.62, 0.42
LIFT_EYE_Y, LIFT_EYE_Z = 1.24, 1.86


def arc(cz, cy, r, a0, a1, steps):
    return [(cz + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def mudguard(p, cz, cy, x0, x1, a0, a1):
    outer = arc(cz, cy, WHEEL_RADIUS + 0.2, a0, a1, 7)
    inner = arc(cz, cy, WHEEL_RADIUS + 0.1, a1, a0, 7)
    p.prism(outer + inner, x0, x1, "white", "Body", bevel=0.0)


def body():
    p = Part("Body")
    # Rear frame with the engine, and the counterweight behind it.
    p.box((1.3, 0.8, 2.3), (0, 0.85, -1.4), "white", "Body", bevel=0.06)
    p.box((2.1, 0.85, 0.5), (0, 0.88, -2.65), "white", "Body", bevel=0.1)
    p.box((1.9, 0.12, 0.42), (0, 0.42, -2.65), "slate", bevel=0.03)
    hood = [(-2.5, 1.22), (-1.2, 1.22), (-1.2, 2.0), (-2.32, 1.96), (-2.5, 1.78)]
    p.prism(hood, -0.8, 0.8, "white", "Body", bevel=0.06, segments=1)
    # Grille at the rear of the hood, with bars.
    p.box((1.3, 0.52, 0.06), (0, 1.55, -2.51), "slate", bevel=0.02)
    for i in range(5):
        p.box((1.22, 0.05, 0.06), (0, 1.35 + i * 0.1, -2.535), "steel", bevel=0.01, segments=1)
    # Louvres along the hood sides.
    for side in (-1, 1):
        for i in range(4):
            p.box((0.04, 0.06, 0.7), (side * 0.81, 1.45 + i * 0.12, -1.85), "slate",
                  bevel=0.01, segments=1)
    # Exhaust stack with a rain cap, and an air cleaner.
    p.cylinder((0.42, 2.35, -1.75), (0, 1, 0), 0.075, 0.85, "steel_dark", segments=8)
    p.cylinder((0.42, 2.8, -1.75), (0, 1, 0), 0.09, 0.06, "slate", segments=8)
    p.cylinder((0.42, 2.0, -1.75), (0, 1, 0), 0.13, 0.08, "slate", segments=8)
    p.cylinder((-0.42, 2.15, -1.6), (0, 1, 0), 0.14, 0.32, "slate_light", segments=8)
    p.cylinder((-0.42, 2.33, -1.6), (0, 1, 0), 0.17, 0.06, "slate", segments=8)
    # Tail lamps and a warning stripe on the counterweight.
    for side in (-1, 1):
        p.box((0.22, 0.14, 0.05), (side * 0.8, 1.12, -2.905), "red", bevel=0.02)
        p.box((0.14, 0.1, 0.05), (side * 0.5, 1.12, -2.905), "orange", bevel=0.02)
    for i in range(5):
        p.box((0.14, 0.2, 0.04), (-0.56 + i * 0.28, 0.72, -2.91), "red" if i % 2 == 0 else "white",
              bevel=0.01, segments=1)
    # Articulation: the hinge between rear and front frames.
    p.box((0.7, 0.55, 0.7), (0, 0.85, 0.0), "slate", bevel=0.05)
    for y in (0.52, 1.18):
        p.cylinder((0, y, 0.0), (0, 1, 0), 0.16, 0.12, "steel", segments=8)
    # Front frame with the arm towers.
    p.box((1.0, 0.62, 2.05), (0, 0.82, 1.3), "white", "Body", bevel=0.06)
    tower = [(0.15, 0.6), (0.95, 0.6), (0.8, 1.55), (0.62, 1.95), (0.4, 1.95), (0.15, 1.3)]
    for side in (-1, 1):
        p.prism(tower, side * 0.5, side * 0.72, "white", "Body", bevel=0.03)
        p.cylinder((side * 0.61, CRANK[1], CRANK[2]), (1, 0, 0), 0.13, 0.26, "slate", segments=8)
        p.cylinder((side * 0.61, LIFT_BASE_Y, LIFT_BASE_Z), (1, 0, 0), 0.11, 0.3, "slate",
                   segments=8)
    # Axle housings and diffs.
    for z in (-AXLE_Z, AXLE_Z):
        p.cylinder((0, WHEEL_RADIUS, z), (1, 0, 0), 0.13, 1.5, "slate", segments=8)
        p.sphere((0, WHEEL_RADIUS, z), 0.26, "slate", segments=8, rings=4)
    # Mudguards over all four wheels; the front ones carry head lamps.
    for side in (-1, 1):
        x0, x1 = sorted((side * 0.68, side * 1.42))
        mudguard(p, -AXLE_Z, WHEEL_RADIUS, x0, x1, 0, 180)
        mudguard(p, AXLE_Z, WHEEL_RADIUS, x0, x1, 20, 160)
        p.box((0.24, 0.2, 0.12), (side * 0.9, 1.58, 2.05), "slate", bevel=0.03)
        p.box((0.18, 0.14, 0.04), (side * 0.9, 1.58, 2.12), "lamp", bevel=0.015)
        p.box((0.1, 0.08, 0.04), (side * 1.15, 1.52, 2.13), "orange", bevel=0.015)
    # Steps up to the cab door on the left, with a grab rail.
    for y in (0.38, 0.78):
        p.box((0.3, 0.06, 0.4), (-0.95, y, -0.45), "slate_light", bevel=0.015, segments=1)
    for z in (-0.68, -0.22):
        p.box((0.05, 0.9, 0.05), (-1.08, 0.62, z), "slate", bevel=0.015, segments=1)
    p.beam((-0.9, 1.3, -0.3), (-0.9, 2.5, -0.3), 0.045, 0.045, "steel", bevel=0.01)
    fittings(p)
    return p.build()


def fittings(p):
    """What a variant carries on its frames (see fleet.py)."""
    if kit.has("stacks"):
        p.cylinder((0.66, 2.3, -2.05), (0, 1, 0), 0.07, 0.8, "steel_dark", segments=8)
        p.cylinder((0.66, 2.72, -2.05), (0, 1, 0), 0.085, 0.06, "slate", segments=8)
        p.cylinder((0.66, 1.95, -2.05), (0, 1, 0), 0.12, 0.08, "slate", segments=8)
    if kit.has("rails"):
        # Hand rails round the rear mudguards, a walkway to the engine.
        for side in (-1, 1):
            x = side * 1.3
            for z in (-2.3, -1.5, -0.75):
                p.beam((x, 1.6, z), (x, 2.35, z), 0.05, 0.05, "hat", bevel=0.0)
            p.beam((x, 2.35, -2.33), (x, 2.35, -0.72), 0.06, 0.06, "hat", bevel=0.0)
            p.beam((x, 2.0, -2.33), (x, 2.0, -0.72), 0.04, 0.04, "hat", bevel=0.0)
            p.box((0.5, 0.05, 1.6), (side * 1.08, 1.62, -1.5), "slate_light", bevel=0.0)
    if kit.has("ladder"):
        # A ladder up the left side to the cab door.
        for z in (-0.95, -1.35):
            p.beam((-1.32, 0.15, z), (-1.32, 1.62, z), 0.05, 0.05, "steel", bevel=0.0)
        for i in range(5):
            y = 0.3 + i * 0.3
            p.beam((-1.32, y, -0.95), (-1.32, y, -1.35), 0.04, 0.04, "steel", bevel=0.0)
    if kit.has("weight"):
        # A second counterweight slab under the tail, ribbed.
        p.box((2.2, 0.32, 0.6), (0, 0.36, -2.72), "white", "Body", bevel=0.06)
        for x in (-0.7, -0.35, 0.0, 0.35, 0.7):
            p.box((0.08, 0.28, 0.06), (x, 0.36, -3.04), "slate", bevel=0.0)


def cab(parent):
    p = Part("Cab", (0, 1.25, -0.62))
    z0, z1, xh = -1.25, 0.0, 0.78
    p.box((2 * xh, 0.34, z1 - z0), (0, 1.4, (z0 + z1) / 2), "white", "Body", bevel=0.05)
    for x in (-xh + 0.05, xh - 0.05):
        for z in (z0 + 0.05, z1 - 0.05):
            p.box((0.1, 1.3, 0.1), (x, 2.17, z), "slate", bevel=0.03)
    # Roof with a sun visor lip.
    p.box((2 * xh + 0.16, 0.16, z1 - z0 + 0.22), (0, 2.88, (z0 + z1) / 2 + 0.03), "white", "Body",
          bevel=0.06)
    p.box((2 * xh - 0.1, 0.05, 0.12), (0, 2.78, z1 + 0.08), "slate", bevel=0.02, segments=1)
    # Work lamps on the roof corners, front and back.
    for x in (-0.62, 0.62):
        for z, face in ((z1 + 0.05, 1), (z0 - 0.03, -1)):
            p.box((0.22, 0.14, 0.12), (x, 3.02, z), "slate", bevel=0.03)
            p.box((0.16, 0.09, 0.03), (x, 3.02, z + face * 0.065), "lamp", bevel=0.01)
    # Glass all round, slightly inset.
    p.box((2 * xh - 0.16, 1.2, 0.03), (0, 2.15, z1 - 0.04), "white", "Glass", bevel=0.0)
    p.box((2 * xh - 0.16, 1.2, 0.03), (0, 2.15, z0 + 0.04), "white", "Glass", bevel=0.0)
    for x in (-xh + 0.04, xh - 0.04):
        p.box((0.03, 1.2, z1 - z0 - 0.16), (x, 2.15, (z0 + z1) / 2), "white", "Glass", bevel=0.0)
    # Seat, dash and steering wheel.
    p.box((0.5, 0.14, 0.5), (0, 1.68, -0.72), "slate", bevel=0.04)
    p.box((0.5, 0.6, 0.12), (0, 2.0, -0.98), "slate", bevel=0.04)
    p.box((1.3, 0.3, 0.2), (0, 1.7, -0.12), "slate_light", bevel=0.04)
    p.cylinder((0, 1.9, -0.3), (0, 1, 0.7), 0.17, 0.04, "slate", segments=8)
    p.beam((0, 1.72, -0.18), (0, 1.9, -0.3), 0.04, 0.04, "slate", bevel=0.0)
    if kit.has("roofbar"):
        # A bar of four work lamps across the roof, facing forward.
        p.box((1.5, 0.07, 0.1), (0, 3.0, -0.3), "slate", bevel=0.0)
        for x in (-0.55, -0.18, 0.18, 0.55):
            p.box((0.22, 0.15, 0.12), (x, 3.1, -0.3), "slate", bevel=0.03)
            p.box((0.17, 0.1, 0.03), (x, 3.1, -0.23), "lamp", bevel=0.0)
    obj = p.build(parent)
    return obj


def arm(parent):
    p = Part("Arm", CRANK)
    cz, cy = CRANK[2], CRANK[1]
    sz, sy = SHOVEL[2], SHOVEL[1]
    # A bent boom plate: from the crank out over the wheel and down to the
    # bucket, with a lug underneath for the lift ram.
    plate = [(cz - 0.12, cy - 0.2), (1.7, 1.3), (sz - 0.02, sy - 0.16), (sz + 0.14, sy + 0.02),
             (sz + 0.02, sy + 0.22), (1.86, 1.66), (cz - 0.05, cy + 0.2), (cz - 0.2, cy + 0.02)]
    for side in (-1, 1):
        x0, x1 = sorted((side * (ARM_X - 0.08), side * (ARM_X + 0.08)))
        p.prism(plate, x0, x1, "white", "Body", bevel=0.035, segments=1)
        lug = [(LIFT_EYE_Z - 0.14, 1.38), (LIFT_EYE_Z + 0.16, 1.38), (LIFT_EYE_Z + 0.05, LIFT_EYE_Y - 0.1),
               (LIFT_EYE_Z - 0.08, LIFT_EYE_Y - 0.1)]
        p.prism(lug, x0, x1, "white", "Body", bevel=0.02)
        p.cylinder((side * ARM_X, LIFT_EYE_Y, LIFT_EYE_Z), (1, 0, 0), 0.085, 0.22, "slate", segments=8)
        p.cylinder((side * ARM_X, sy, sz), (1, 0, 0), 0.11, 0.22, "slate", segments=8)
    # Cross tube joining the booms, with the tilt ram's bracket on top.
    p.cylinder((0, 1.55, 1.25), (1, 0, 0), 0.14, 2 * ARM_X, "white", "Body", segments=8)
    p.box((0.3, 0.42, 0.3), (0, 1.78, 1.25), "white", "Body", bevel=0.04)
    p.cylinder((0, TILT_BASE[1], TILT_BASE[2]), (1, 0, 0), 0.08, 0.34, "slate", segments=8)
    return p.build(parent)


def bucket(parent):
    p = Part("Bucket", SHOVEL)
    half = 1.36
    cz, cy, r = 3.0, 0.78, 0.72
    shell = arc(cz, cy, r, 100, 270, 5)  # from the top, round the back, to the floor
    lip = (3.52, 0.04)
    for a, b in zip(shell, shell[1:]):
        p.beam((0, a[1], a[0]), (0, b[1], b[0]), 2 * half - 0.04, 0.08, "white", "Body",
               bevel=0.02, segments=1, extend=0.03)
    floor_start = shell[-1]
    p.beam((0, floor_start[1], floor_start[0]), (0, lip[1] + 0.02, lip[0]), 2 * half - 0.04, 0.08,
           "white", "Body", bevel=0.02, segments=1)
    side = shell + [(lip[0], lip[1]), (shell[0][0] + 0.28, shell[0][1] - 0.05)]
    for s in (-1, 1):
        x0, x1 = sorted((s * (half - 0.07), s * half))
        p.prism(side, x0, x1, "white", "Body", bevel=0.02)
    # Rolled top edge, cutting edge and teeth.
    top = shell[0]
    p.cylinder((0, top[1], top[0]), (1, 0, 0), 0.07, 2 * half, "slate", segments=8)
    p.box((2 * half - 0.04, 0.06, 0.2), (0, 0.06, lip[0] - 0.05), "steel", bevel=0.015, segments=1)
    teeth = 6
    tooth = [(lip[0] - 0.12, 0.0), (lip[0] + 0.24, 0.03), (lip[0] + 0.24, 0.07), (lip[0] - 0.12, 0.16)]
    for i in range(teeth):
        x = -half + 0.22 + i * (2 * half - 0.44) / (teeth - 1)
        p.prism(tooth, x - 0.1, x + 0.1, "steel", bevel=0.02)
    # Brackets on the back: the arm pins low and the tilt link high.
    for s in (-1, 1):
        for x in (s * (ARM_X - 0.14), s * (ARM_X + 0.1)):
            p.box((0.05, 0.34, 0.26), (x, SHOVEL[1] + 0.02, SHOVEL[2] - 0.05), "slate")
    for x in (-0.13, 0.13):
        p.beam((x, TILT_EYE[1] - 0.05, TILT_EYE[2] - 0.02), (x, TILT_EYE[1] - 0.08, TILT_EYE[2] + 0.2),
               0.05, 0.28, "slate", bevel=0.015, segments=1)
    return p.build(parent)


def wheel(name, x, z):
    side = 1 if x > 0 else -1
    p = Part(name, (x, WHEEL_RADIUS, z), rigid=True)
    p.tyre((x, WHEEL_RADIUS, z), WHEEL_RADIUS, WHEEL_WIDTH, 9)
    p.rim((x, WHEEL_RADIUS, z), WHEEL_RADIUS * 0.63, WHEEL_WIDTH, side, colour="white",
          mat="Wheel")
    return p


def main():
    out, preview, view = kit.args()
    v = kit.variant("loader")
    kit.reset_scene()
    root = kit.empty("Loader", (0, 0, 0))
    b = body()
    kit.place(b, kit.shaped((0, 0, 0)), root)  # a long rear moves the pivot
    c = cab(b)
    kit.driver(c, (0, 1.75, -0.72))
    kit.beacon(c, (0.5, 2.96, -0.9))
    a = arm(b)
    bucket(a)
    for side, tag in ((-1, "L"), (1, "R")):
        kit.ram(None, (side * ARM_X, LIFT_BASE_Y, LIFT_BASE_Z), (side * ARM_X, LIFT_EYE_Y, LIFT_EYE_Z),
                b, 0.1, cyl_name="RamCylinder_" + tag, rod_name="RamRod_" + tag)
    kit.ram(None, TILT_BASE, TILT_EYE, a, 0.085, cyl_name="TiltCylinder", rod_name="TiltRod")
    # Left is the game's -x.
    for name, x, z in (("Wheel_FL", -TRACK_HALF, AXLE_Z), ("Wheel_FR", TRACK_HALF, AXLE_Z),
                       ("Wheel_RL", -TRACK_HALF, -AXLE_Z), ("Wheel_RR", TRACK_HALF, -AXLE_Z)):
        wheel(name, x, z).build(root)
    objects = [o for o in bpy_objects()]
    kit.bake_occlusion(objects)
    kit.report("Loader", objects)
    if out:
        kit.export(out)
        kit.append_clips(out, [figure.driver_idle()])
    if preview:
        if view == "pose":
            pose(a)
        yaw = {"side": 90, "back": 215}.get(view, 35)
        size = v.size if v else 1.0
        if view == "icon":
            kit.icon(preview, (0, 1.3 * size, 0.4 * size), 8.4 * size, 2.6 * size)
        elif view == "tyre":
            kit.tyre_icon(preview, "Wheel_FL")
        else:
            kit.showroom(preview, (0, 1.2 * size, 0.4 * size), 11.5 * size, 2.4 * size, yaw)


def pose(arm_obj):
    """Arm raised and bucket curled, rams following, to check the pivots."""
    import bpy

    o = bpy.data.objects
    rams = [kit.RamFollower(o["RamCylinder_L"], o["RamRod_L"], arm_obj),
            kit.RamFollower(o["RamCylinder_R"], o["RamRod_R"], arm_obj),
            kit.RamFollower(o["TiltCylinder"], o["TiltRod"], o["Bucket"])]
    kit.turn_x(arm_obj, -38)
    kit.turn_x(o["Bucket"], -40)
    for ram in rams:
        ram.follow()


def bpy_objects():
    import bpy

    return sorted(bpy.context.scene.objects, key=lambda o: o.name)


main()
