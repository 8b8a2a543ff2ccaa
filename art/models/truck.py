"""The dump trucks. Run through Blender:
blender -b --factory-startup -P truck.py -- OUT.glb [--variant=N] [--preview PICTURE.png]

Without a variant it draws the first; `--variant=N` draws truck N of
fleet.py, reshaped and fitted.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure  # noqa: E402
import kit  # noqa: E402
from kit import Part  # noqa: E402

WHEEL_RADIUS = 0.55
WHEEL_WIDTH = 0.46
TRACK_HALF = 1.05
AXLES = (("F", 2.6), ("M", -0.9), ("R", -2.1))
RAIL_X = 0.45  # chassis rails, each side
RAIL_TOP = 1.05
BED_HINGE = (0.0, 1.15, -3.2)  # bed pivot at its rear hinge
BED_FRONT, BED_REAR = 1.45, -3.35
BED_HALF = 1.22
BED_FLOOR, BED_TOP = 1.22, 2.6
TAILGATE_HINGE = (0.0, BED_TOP + 0.02, BED_REAR - 0.05)  # along its top edge
RAM_BASE = (0.0, 0.72, 1.75)
RAM_EYE = (0.0, BED_FLOOR - 0.04, -0.2)
CAB_Z0, CAB_Z1 = 1.9, 3.85
CAB_HALF = 1.15


def arc(cz, cy, r, a0, a1, steps):
    return [(cz + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def chassis():
    p = Part("Body")
    for s in (-1, 1):
        p.box((0.16, 0.32, 7.0), (s * RAIL_X, RAIL_TOP - 0.16, 0.35), "slate", bevel=0.03)
    for z in (3.2, 1.4, -0.2, -1.5, -3.1):
        p.box((2 * RAIL_X, 0.14, 0.14), (0, RAIL_TOP - 0.18, z), "slate_light")
    # Front bumper with a red stripe, lamps and steps under the doors.
    p.box((2.36, 0.42, 0.24), (0, 0.9, 3.86), "slate", bevel=0.06)
    p.box((2.0, 0.08, 0.03), (0, 0.98, 3.99), "red")
    for s in (-1, 1):
        p.box((0.26, 0.1, 0.03), (s * 0.98, 0.82, 3.99), "orange")
        for y in (0.55, 0.9):
            p.box((0.28, 0.05, 0.34), (s * 1.1, y, 1.75), "slate_light")
        p.box((0.04, 0.55, 0.04), (s * 1.24, 0.78, 1.6), "slate")
        p.box((0.04, 0.55, 0.04), (s * 1.24, 0.78, 1.9), "slate")
    # Fuel tank on the left with straps; battery box on the right.
    p.cylinder((-0.86, 0.76, 0.55), (0, 0, 1), 0.3, 1.3, "steel", segments=10, bevel=0.04,
               bevel_segments=1)
    p.cylinder((-0.86, 1.07, 0.9), (0, 1, 0), 0.07, 0.05, "slate", segments=6)
    for z in (0.1, 1.0):
        p.cylinder((-0.86, 0.76, z), (0, 0, 1), 0.315, 0.05, "slate", segments=10)
    p.box((0.5, 0.5, 0.9), (0.82, 0.75, 0.6), "slate_light", bevel=0.04)
    p.box((0.52, 0.06, 0.6), (0.82, 1.0, 0.6), "slate")
    # Exhaust stack behind the cab.
    p.cylinder((1.02, 2.25, 1.72), (0, 1, 0), 0.08, 1.7, "steel_dark", segments=8)
    p.cylinder((1.02, 3.12, 1.72), (0, 1, 0), 0.095, 0.06, "slate", segments=8)
    p.box((0.12, 0.1, 0.2), (0.98, 1.6, 1.72), "slate")
    # Front mudguards under the cab and a long guard over the rear pair.
    for s in (-1, 1):
        x0, x1 = sorted((s * 0.8, s * 1.3))
        outer = arc(2.6, WHEEL_RADIUS, WHEEL_RADIUS + 0.16, 0, 180, 6)
        inner = arc(2.6, WHEEL_RADIUS, WHEEL_RADIUS + 0.08, 180, 0, 6)
        p.prism(outer + inner, x0, x1, "slate")
        guard = [(-2.85, 1.08), (-0.15, 1.08), (-0.1, 1.18), (-2.9, 1.18)]
        p.prism(guard, x0, x1, "slate")
        for z in (-0.15, -2.85):
            p.box((0.5, 0.42, 0.05), (s * 1.05, 0.9, z), "slate")
    # Rear: underrun bar with a warning stripe, tail lamps.
    p.box((2.2, 0.16, 0.12), (0, 0.55, -3.25), "slate")
    for i in range(4):
        p.box((0.5, 0.14, 0.03), (-0.81 + i * 0.54, 0.55, -3.32), "red" if i % 2 == 0 else "white")
    for s in (-1, 1):
        p.box((0.3, 0.14, 0.1), (s * 0.8, 0.85, -3.28), "slate")
        p.box((0.12, 0.1, 0.03), (s * 0.88, 0.85, -3.34), "red")
        p.box((0.08, 0.1, 0.03), (s * 0.7, 0.85, -3.34), "orange")
    if kit.has("stacks"):
        # A second stack on the left, behind the fuel tank.
        p.cylinder((-1.02, 2.25, 1.72), (0, 1, 0), 0.08, 1.7, "steel_dark", segments=8)
        p.cylinder((-1.02, 3.12, 1.72), (0, 1, 0), 0.095, 0.06, "slate", segments=8)
        p.box((0.12, 0.1, 0.2), (-0.98, 1.6, 1.72), "slate")
    if kit.has("ladder"):
        # A ladder up the front left to a platform beside the cab.
        for x in (-1.22, -1.52):
            p.beam((x, 0.25, 3.98), (x, 1.3, 3.98), 0.05, 0.05, "steel", bevel=0.0)
        for i in range(4):
            p.beam((-1.22, 0.4 + i * 0.28, 3.98), (-1.52, 0.4 + i * 0.28, 3.98), 0.04, 0.04, "steel",
                   bevel=0.0)
        p.box((0.4, 0.05, 1.2), (-1.37, 1.32, 3.4), "slate_light", bevel=0.0)
        for z in (2.85, 3.95):
            p.beam((-1.56, 1.32, z), (-1.56, 2.1, z), 0.04, 0.04, "hat", bevel=0.0)
        p.beam((-1.56, 2.1, 2.83), (-1.56, 2.1, 3.97), 0.05, 0.05, "hat", bevel=0.0)
    return p.build()


def cab(parent):
    p = Part("Cab", (0, 1.15, (CAB_Z0 + CAB_Z1) / 2))
    zc, length = (CAB_Z0 + CAB_Z1) / 2, CAB_Z1 - CAB_Z0
    # Lower shell, roof, pillars and a closed rear quarter: open above
    # the waist in front so the glass shows the driver.
    p.box((2 * CAB_HALF, 0.82, length), (0, 1.56, zc), "white", "Body", bevel=0.1)
    p.box((2 * CAB_HALF + 0.04, 0.2, length + 0.06), (0, 2.88, zc), "white", "Body", bevel=0.08)
    for x in (-CAB_HALF + 0.06, CAB_HALF - 0.06):
        p.box((0.12, 0.85, 0.14), (x, 2.4, CAB_Z1 - 0.08), "white", "Body")
    # Closed rear quarter behind the side windows.
    p.box((2 * CAB_HALF, 0.86, 0.56), (0, 2.38, CAB_Z0 + 0.28), "white", "Body", bevel=0.05)
    # Sun visor and roof lamps.
    p.box((2 * CAB_HALF - 0.1, 0.06, 0.2), (0, 2.76, CAB_Z1 + 0.08), "slate")
    for x in (-0.75, 0.75):
        p.box((0.26, 0.1, 0.08), (x, 3.02, CAB_Z1 - 0.1), "lamp")
    # Windscreen and side windows.
    p.box((2 * CAB_HALF - 0.28, 0.82, 0.03), (0, 2.4, CAB_Z1 - 0.04), "white", "Glass", bevel=0)
    for x in (-CAB_HALF + 0.04, CAB_HALF - 0.04):
        p.box((0.03, 0.82, length - 0.75), (x, 2.4, CAB_Z1 - 0.15 - (length - 0.75) / 2), "white",
              "Glass", bevel=0)
    # Grille with bars, head lamps and indicators on the front face.
    p.box((1.3, 0.62, 0.05), (0, 1.55, CAB_Z1 + 0.01), "slate")
    for i in range(4):
        p.box((1.2, 0.06, 0.04), (0, 1.35 + i * 0.14, CAB_Z1 + 0.04), "chrome")
    for s in (-1, 1):
        p.box((0.3, 0.2, 0.05), (s * 0.88, 1.4, CAB_Z1 + 0.01), "slate")
        p.box((0.22, 0.13, 0.04), (s * 0.88, 1.4, CAB_Z1 + 0.04), "lamp")
        p.box((0.1, 0.1, 0.04), (s * 1.03, 1.62, CAB_Z1 + 0.03), "orange")
        # Door seams and a handle.
        for z in (CAB_Z0 + 0.5, CAB_Z1 - 0.2):
            p.box((0.03, 0.78, 0.03), (s * (CAB_HALF + 0.005), 1.58, z), "slate", bevel=0)
        p.box((0.04, 0.05, 0.2), (s * (CAB_HALF + 0.01), 1.85, CAB_Z0 + 0.75), "slate", bevel=0)
        # Mirrors on arms from the front pillars.
        p.beam((s * CAB_HALF, 2.3, CAB_Z1 - 0.1), (s * (CAB_HALF + 0.28), 2.3, CAB_Z1 - 0.02),
               0.05, 0.05, "slate")
        p.box((0.06, 0.4, 0.2), (s * (CAB_HALF + 0.32), 2.35, CAB_Z1 - 0.02), "slate", bevel=0)
        p.box((0.02, 0.34, 0.15), (s * (CAB_HALF + 0.34), 2.35, CAB_Z1 - 0.12), "glass", bevel=0)
    # Seat, dash and steering wheel.
    p.box((0.5, 0.14, 0.5), (-0.45, 1.7, 3.0), "slate")
    p.box((0.5, 0.6, 0.12), (-0.45, 2.02, 2.75), "slate")
    p.box((2 * CAB_HALF - 0.2, 0.2, 0.3), (0, 1.86, CAB_Z1 - 0.22), "slate_light")
    p.cylinder((-0.45, 1.98, 3.42), (0, 1, 0.7), 0.17, 0.04, "slate", segments=10)
    if kit.has("bullbar"):
        # A guard before the grille and lamps, on two uprights.
        for s in (-1, 1):
            p.beam((s * 0.75, 0.75, CAB_Z1 + 0.3), (s * 0.75, 1.85, CAB_Z1 + 0.3), 0.09, 0.09,
                   "slate", bevel=0.0)
        for y in (1.0, 1.45, 1.85):
            p.box((1.75, 0.08, 0.08), (0, y, CAB_Z1 + 0.3), "slate", bevel=0.0)
    if kit.has("roofbar"):
        p.box((1.6, 0.07, 0.1), (0, 3.05, CAB_Z1 - 0.35), "slate", bevel=0.0)
        for x in (-0.6, -0.2, 0.2, 0.6):
            p.box((0.22, 0.15, 0.12), (x, 3.14, CAB_Z1 - 0.35), "slate", bevel=0.03)
            p.box((0.17, 0.1, 0.03), (x, 3.14, CAB_Z1 - 0.28), "lamp", bevel=0.0)
    return p.build(parent)


def bed(parent):
    p = Part("Bed", BED_HINGE)
    length = BED_FRONT - BED_REAR
    zc = (BED_FRONT + BED_REAR) / 2
    height = BED_TOP - BED_FLOOR
    # Floor, sides and the front wall, with a canopy reaching over the cab.
    p.box((2 * BED_HALF, 0.12, length), (0, BED_FLOOR + 0.06, zc), "white", "Body", bevel=0.03)
    for s in (-1, 1):
        p.box((0.1, height, length), (s * (BED_HALF - 0.05), BED_FLOOR + height / 2, zc), "white",
              "Body", bevel=0.03)
        p.box((0.2, 0.14, length + 0.1), (s * (BED_HALF + 0.02), BED_TOP, zc - 0.05), "white",
              "Body", bevel=0.04)
        for i in range(5):
            z = BED_REAR + 0.35 + i * (length - 0.6) / 4
            p.box((0.1, height - 0.1, 0.14), (s * (BED_HALF + 0.06), BED_FLOOR + height / 2 - 0.02, z),
                  "white", "Body", bevel=0)
        p.box((0.12, 0.16, length), (s * (BED_HALF + 0.03), BED_FLOOR + 0.12, zc), "white", "Body")
    p.box((2 * BED_HALF - 0.1, height, 0.12), (0, BED_FLOOR + height / 2, BED_FRONT - 0.06), "white",
          "Body")
    canopy = [(BED_FRONT - 0.12, BED_TOP - 0.06), (BED_FRONT + 0.02, BED_TOP - 0.06),
              (BED_FRONT + 0.14, BED_TOP + 0.26), (BED_FRONT + 0.5, BED_TOP + 0.3),
              (BED_FRONT + 0.5, BED_TOP + 0.42), (BED_FRONT - 0.1, BED_TOP + 0.4)]
    p.prism(canopy, -BED_HALF - 0.14, BED_HALF + 0.14, "white", "Body", bevel=0.03)
    for x in (-0.6, 0.0, 0.6):
        p.box((0.14, height, 0.1), (x, BED_FLOOR + height / 2, BED_FRONT + 0.06), "white", "Body")
    # Sub-frame under the floor, and the hinge blocks at the rear.
    for s in (-1, 1):
        p.box((0.14, 0.12, length - 0.3), (s * RAIL_X, BED_FLOOR - 0.06, zc + 0.1), "slate")
        p.box((0.2, 0.2, 0.25), (s * RAIL_X, BED_HINGE[1] + 0.02, BED_HINGE[2]), "slate")
        p.cylinder((s * RAIL_X, BED_HINGE[1], BED_HINGE[2]), (1, 0, 0), 0.07, 0.26, "steel",
                   segments=6)
    for z in (-2.4, 0.2):
        p.box((2 * BED_HALF - 0.1, 0.1, 0.14), (0, BED_FLOOR - 0.05, z), "slate")
    p.box((0.4, 0.12, 0.3), (0, BED_FLOOR - 0.06, RAM_EYE[2]), "slate")
    if kit.has("visor"):
        # A mine hauler's canopy: the bed's roof reaches on over the whole cab.
        p.box((2 * BED_HALF + 0.28, 0.1, CAB_Z1 - BED_FRONT - 0.3),
              (0, BED_TOP + 0.47, (CAB_Z1 + BED_FRONT + 0.5) / 2 - 0.1), "white", "Body", bevel=0.03)
        for s in (-1, 1):
            p.beam((s * (BED_HALF + 0.1), BED_TOP + 0.42, BED_FRONT + 0.45),
                   (s * (BED_HALF + 0.1), BED_TOP + 0.42, CAB_Z1 - 0.35), 0.12, 0.12, "white", "Body",
                   bevel=0.0)
    return p.build(parent)


def tailgate(parent):
    p = Part("Tailgate", TAILGATE_HINGE)
    z = BED_REAR - 0.05
    height = BED_TOP - BED_FLOOR
    p.box((2 * BED_HALF + 0.08, height, 0.1), (0, BED_FLOOR + height / 2, z), "white", "Body",
          bevel=0.03)
    for x in (-0.8, -0.27, 0.27, 0.8):
        p.box((0.14, height - 0.1, 0.06), (x, BED_FLOOR + height / 2, z - 0.07), "white", "Body")
    p.box((2 * BED_HALF, 0.14, 0.08), (0, BED_FLOOR + 0.25, z - 0.08), "white", "Body")
    for s in (-1, 1):
        p.cylinder((s * (BED_HALF - 0.1), TAILGATE_HINGE[1], TAILGATE_HINGE[2]), (1, 0, 0), 0.06, 0.2,
                   "slate", segments=6)
    return p.build(parent)


def wheel(name, x, z):
    side = 1 if x > 0 else -1
    p = Part(name, (x, WHEEL_RADIUS, z), rigid=True)
    # Big haulers run on lugged earth-mover tyres, the others on road tread.
    lugged = kit.has("ladder")
    p.tyre((x, WHEEL_RADIUS, z), WHEEL_RADIUS, WHEEL_WIDTH, 10 if lugged else 8,
           depth=0.08 if lugged else 0.06, chevron=0.3 if lugged else 0)
    p.rim((x, WHEEL_RADIUS, z), WHEEL_RADIUS * 0.63, WHEEL_WIDTH, side, colour="white",
          mat="Wheel")
    return p


def main():
    out, preview, view = kit.args()
    v = kit.variant("truck")
    kit.reset_scene("orange")
    root = kit.empty("Truck", (0, 0, 0))
    b = chassis()
    kit.place(b, kit.shaped((0, 0, 0)), root)  # a long rear moves the pivot
    c = cab(b)
    kit.driver(c, (-0.45, 1.78, 3.02))
    kit.beacon(c, (0.0, 2.98, 2.6))
    bd = bed(b)
    tailgate(bd)
    kit.ram(None, RAM_BASE, RAM_EYE, b, 0.11, cyl_name="RamCylinder", rod_name="RamRod")
    for tag, z in AXLES:
        for side, name in ((-1, "L"), (1, "R")):
            wheel(f"Wheel_{tag}{name}", side * TRACK_HALF, z).build(root)
    import bpy

    objects = sorted(bpy.context.scene.objects, key=lambda o: o.name)
    kit.bake_occlusion(objects)
    kit.report("Truck", objects)
    if out:
        kit.export(out)
        kit.append_clips(out, [figure.driver_idle()])
    if preview:
        if view in ("pose", "pose-back"):
            ram = kit.RamFollower(bpy.data.objects["RamCylinder"], bpy.data.objects["RamRod"], bd)
            kit.turn_x(bd, -35)
            kit.turn_x(bpy.data.objects["Tailgate"], 40)
            ram.follow()
        size = v.size if v else 1.0
        if view == "icon":
            kit.icon(preview, (0, 1.4 * size, 0.2 * size), 9.6 * size, 3.0 * size)
        elif view == "tyre":
            kit.tyre_icon(preview, "Wheel_FL")
        elif view == "cab":
            kit.showroom(preview, (0, 2.2, 2.9), 5.0, 1.2, 20, samples=32)
        else:
            yaw = {"side": 90, "back": 215, "pose-back": 215}.get(view, 35)
            kit.showroom(preview, (0, 1.3 * size, 0.3 * size), 13.0 * size, 2.6 * size, yaw)


main()
