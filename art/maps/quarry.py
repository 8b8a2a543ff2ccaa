"""The stone quarry: its ground as glTF and its map template, which places the
props of art/models/props_quarry.py on it.

    python3 art/maps/quarry.py assets/models/quarry_ground.gltf assets/Map/StoneQuarry.json

Plain Python, no Blender: the same bytes on every run. Game space: x right, y up,
z forward, metres. The rim of the pit is at y = 0; the haul road runs along x at
z = HAUL_Z, north of the pit, with the plant yard and the cabin yard beyond it.
A ramp winds down the pit's wall, past the bench at BENCH_Y, to the floor at FLOOR_Y.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapkit import (map_template, MeshOut, dashes, ground_meshes, linear_rgba, memoised,  # noqa: E402
                    nearest_on, patch, posts, prop, rand, ribbon, PATCH_LIFT, smoothstep,
                    wobble, write_map)

# -- layout ------------------------------------------------------------------
PIT = (0.0, -30.0)      # the pit's centre (x, z)
FLOOR_Y = -14.0
BENCH_Y = -7.0
FLOOR_R = 30.0          # the floor's radius; its wall climbs to the bench over 5 m
BENCH_R = 46.0          # the bench's outer radius; its wall climbs to the rim over 5 m
WALL = 5.0
HAUL_Z = 35.0
ROAD_HALF = 5.0         # 10 m roads: two lanes, room for a truck to turn at the ends
SHOULDER = 4.0
HILLS_START = 122.0     # radius from the origin where the rocky hills begin
HILLS_TOP = 175.0
HILLS_HEIGHT = 44.0


def ramp_line():
    """The ramp: from the haul road south to the rim, then round the pit's
    wall clockwise, from radius 50 at the rim to 33 on the floor."""
    line = [(45.0, 0.0, HAUL_Z), (40.0, 0.0, 8.0)]
    start, end, steps = 35.0, -150.0, 8
    for k in range(steps + 1):
        t = k / steps
        a = math.radians(start + (end - start) * t)
        r = 50.0 + (33.0 - 50.0) * t
        y = FLOOR_Y * t  # an even grade of about 9 %
        line.append((PIT[0] + r * math.cos(a), y, PIT[1] + r * math.sin(a)))
    line.append((-10.0, FLOOR_Y, -38.0))
    return line


ROADS = [
    [(-118.0, 0.0, HAUL_Z), (118.0, 0.0, HAUL_Z)],        # haul road
    ramp_line(),                                          # ramp to the floor
    [(-40.0, 0.0, HAUL_Z), (-40.0, 0.0, 48.0)],            # into the cabin yard
    [(32.0, 0.0, HAUL_Z), (32.0, 0.0, 46.0)],             # into the plant yard
]
PLANT_YARD = (10.0, 46.0, 75.0, 82.0)     # x0, z0, x1, z1, flat at y = 0
CABIN_YARD = (-68.0, 48.0, -18.0, 76.0)
FLOOR_YARD = (-18.0, -48.0, 14.0, -14.0)  # loading area on the pit floor
YARDS = (PLANT_YARD, CABIN_YARD)
CRUSHER_RUN_IN = (6.0, 40.0, 18.0, 50.0)  # kept open in front of the crusher's tipping bay
PARKING_X = -66.0   # first bay line in the cabin yard
PARKING_BAYS = 6

INNER = 112.5   # fine ground spans -INNER..INNER (a multiple of INNER_STEP)
INNER_STEP = 2.5
OUTER = 232.0   # coarse ground beyond it, up to the horizon
OUTER_STEP = 8.0


def in_rect(rect, x, z, margin=0.0):
    x0, z0, x1, z1 = rect
    return x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin


def pit_depth(x, z):
    r = math.hypot(x - PIT[0], z - PIT[1])
    # The walls waver a little so the benches read as hewn, not turned.
    a = math.atan2(z - PIT[1], x - PIT[0])
    r += 1.2 * math.sin(a * 7 + 0.5) + 0.6 * math.sin(a * 13)
    drop = (BENCH_Y - FLOOR_Y) * (1 - smoothstep(FLOOR_R, FLOOR_R + WALL, r))
    drop += -BENCH_Y * (1 - smoothstep(BENCH_R, BENCH_R + WALL, r))
    return -drop


def base_height(x, z):
    r = math.hypot(x, z)
    a = math.atan2(z, x)
    hills = HILLS_HEIGHT * smoothstep(HILLS_START, HILLS_TOP, r)
    hills *= 0.7 + 0.3 * math.sin(a * 4 + 1.1) * math.cos(a * 3 - 0.3)
    # Rocky: ridges and crags ride on the hills.
    hills += 6.0 * abs(wobble(x * 0.6, z * 0.6)) * smoothstep(HILLS_START - 10, HILLS_TOP, r)
    bumps = 0.5 * wobble(x, z) * smoothstep(60, 100, r) + 0.25 * wobble(x * 2.1, z * 2.1)
    return pit_depth(x, z) + hills + bumps


def _height(x, z):
    h = base_height(x, z)
    for rect in YARDS:
        if in_rect(rect, x, z, 4.0):
            w = 1.0 if in_rect(rect, x, z) else 0.6
            h += (0.0 - h) * w
    if in_rect(FLOOR_YARD, x, z, 3.0):
        h += (FLOOR_Y - h) * (1.0 if in_rect(FLOOR_YARD, x, z) else 0.6)
    d, road_y = nearest_on(ROADS, x, z)
    blend = 1.0 - smoothstep(ROAD_HALF, ROAD_HALF + SHOULDER, d)
    return h + (road_y - h) * blend


height = memoised(_height)

CLIFF_SLOPE = 0.5   # sine of the slope beyond which the ground shows as rock
ROAD_LIFT = 0.05
WHITE = linear_rgba((0.95, 0.95, 0.92))
YELLOW = linear_rgba((1.0, 0.76, 0.05))
POST_DARK = linear_rgba((0.16, 0.16, 0.18))
POST_TOP = linear_rgba((1.0, 0.42, 0.05))


def shade(x, z):
    v = 0.88 + 0.12 * (0.5 + 0.5 * wobble(x * 1.7, z * 1.7) / 1.75)
    return (v, v, v, 1.0)


def trodden(x, z):
    """Yards are darker than the dust around them: rolled and wet from the sprayers."""
    v = 0.84 * shade(x, z)[0]
    return (v, v, v, 1.0)


def surface(x, z, slope):
    return "cliff" if slope > CLIFF_SLOPE else "ground"


def on_yard(x, z, margin=0.0):
    return any(in_rect(r, x, z, margin) for r in YARDS + (FLOOR_YARD,))


def road_marks(out):
    """Yellow centre dashes on every road and orange-topped posts along the
    haul road and the ramp, whose outer edge falls into the pit."""
    for road in ROADS:
        dashes(out, road, height, YELLOW, skip=lambda x, z: on_yard(x, z, 1.0))
    # Parking bays along the cabin yard's front, 4 m wide, 12 m deep.
    for k in range(PARKING_BAYS + 1):
        x = PARKING_X + k * 4.0
        dashes(out, [(x, 0, CABIN_YARD[1] + 2), (x, 0, CABIN_YARD[1] + 14)], height, WHITE,
               dash=12.0, gap=0.0, width=0.16, lift=0.22)
    for road in ROADS[:2]:
        posts(out, road, height, ROAD_HALF + 1.2, 12.0, (POST_DARK, POST_TOP),
              skip=lambda x, z: on_yard(x, z, 2.0) or nearest_on(ROADS, x, z)[0] < ROAD_HALF + 0.8)


# -- props -------------------------------------------------------------------

CABIN_COLOURS = ["#2f5d9e", "#3f7f5f", "#e8e2d0", "#c9663a"]


def clear_of_roads(x, z, margin):
    return nearest_on(ROADS, x, z)[0] > ROAD_HALF + margin


def props():
    plant, site, nature = [], [], []
    # The plant: crusher facing the haul road, its conveyor carrying stone out
    # east to the stockpile.
    plant.append(prop("Crusher", (24.0, 0.0, 64.0), 180.0, "models/props/quarry/crusher.glb",
                      collider=("box", (12.4, 12.0, 10.4), (0, 6.0, 0))))
    plant.append(prop("Conveyor", (43.0, 0.0, 64.0), 90.0, "models/props/quarry/conveyor.glb",
                      collider=("box", (3.2, 4.0, 24.0), (0, 2.0, 0))))
    plant.append(prop("Stockpile", (60.0, 0.0, 64.0), 0.0, "models/props/quarry/stockpile.glb",
                      collider=("sphere", 6.0, (0, 0.0, 0))))
    for i, (x, z) in enumerate(((70.0, 60.0), (52.0, 78.0))):
        plant.append(prop(f"GravelHeap{i}", (x, 0.0, z), 40.0 * i, "models/props/quarry/gravel_heap.glb",
                          collider=("sphere", 3.0, (0, 0.0, 0))))
    plant.append(prop("SignPlant", (39.5, 0.0, 42.0), 180.0, "models/props/quarry/sign.glb",
                      collider=("box", (2.6, 2.8, 0.3), (0, 1.4, 0))))
    # The cabin yard: a row of cabins, the fuel tank, a light tower; parking in front.
    for i, x in enumerate((-62.0, -54.0, -46.0)):
        site.append(prop(f"Cabin{i}", (x, 0.0, 72.0), 180.0, "models/props/quarry/cabin.glb",
                         CABIN_COLOURS[i % len(CABIN_COLOURS)],
                         ("box", (6.0, 2.7, 2.5), (0, 1.35, 0))))
    site.append(prop("Cabin3", (-24.0, 0.0, 70.0), 270.0, "models/props/quarry/cabin.glb",
                     CABIN_COLOURS[3], ("box", (6.0, 2.7, 2.5), (0, 1.35, 0))))
    site.append(prop("FuelTank", (-28.0, 0.0, 54.0), 90.0, "models/props/quarry/fuel_tank.glb",
                     collider=("box", (6.4, 2.8, 3.2), (0, 1.4, 0))))
    # Light towers on the rim, looking into the pit, and in the yards.
    for i, a in enumerate((60.0, 150.0, 220.0, 300.0)):
        r = BENCH_R + WALL + 7.0
        x, z = PIT[0] + r * math.cos(math.radians(a)), PIT[1] + r * math.sin(math.radians(a))
        if not clear_of_roads(x, z, 2.5):
            continue
        yaw = math.degrees(math.atan2(PIT[0] - x, PIT[1] - z))
        site.append(prop(f"LightTower{i}", (x, height(x, z), z), yaw,
                         "models/props/quarry/light_tower.glb",
                         collider=("box", (1.6, 2.0, 3.0), (0, 1.0, 0))))
    for i, (x, z, yaw) in enumerate(((-66.0, 52.0, 135.0), (72.0, 80.0, 225.0))):
        site.append(prop(f"YardLight{i}", (x, 0.0, z), yaw, "models/props/quarry/light_tower.glb",
                         collider=("box", (1.6, 2.0, 3.0), (0, 1.0, 0))))
    # A berm of barriers round the rim where it faces the haul road, and
    # across the floor yard's edge.
    k = 0
    for deg in range(20, 170, 6):
        r = BENCH_R + WALL + 2.5
        a = math.radians(deg)
        x, z = PIT[0] + r * math.cos(a), PIT[1] + r * math.sin(a)
        if not clear_of_roads(x, z, 1.5):
            continue
        site.append(prop(f"Barrier{k}", (x, height(x, z), z), -deg + 90.0,
                         "models/props/quarry/barrier.glb",
                         collider=("box", (3.0, 1.0, 0.6), (0, 0.5, 0))))
        k += 1
    # Barriers along the yards' fronts, open where the tracks come in and
    # before the crusher's tipping bay, which trucks drive straight up to.
    k = 0
    for x0, z0, x1, _ in YARDS:
        x = x0 + 1.5
        while x < x1 - 1.0:
            if clear_of_roads(x, z0, 1.0) and not in_rect(CRUSHER_RUN_IN, x, z0):
                site.append(prop(f"YardBarrier{k}", (x, 0.0, z0 + 0.6), 0.0,
                                 "models/props/quarry/barrier.glb",
                                 collider=("box", (3.0, 1.0, 0.6), (0, 0.5, 0))))
                k += 1
            x += 3.2
    site.append(prop("SignRamp", (52.0, 0.0, 22.0), 200.0, "models/props/quarry/sign.glb",
                     collider=("box", (2.6, 2.8, 0.3), (0, 1.4, 0))))
    # Heaps of blasted stone waiting on the floor.
    for i, (x, z) in enumerate(((-6.0, -4.0), (8.0, -8.0), (-14.0, -2.0))):
        plant.append(prop(f"FloorHeap{i}", (x, height(x, z), z), 70.0 * i,
                          "models/props/quarry/gravel_heap.glb", collider=("sphere", 3.0, (0, 0, 0))))
    # The working face: a light on the floor looking at it, boulders waiting to
    # be broken, barriers along the floor yard's open side.
    # It stands where the floor meets the wall: on the lowest ground under its
    # trailer, so that its wheels touch and the wall only hides the uphill side.
    lx, lz = -20.0, -52.0
    ly = min(height(lx + dx, lz + dz) for dx in (-1.5, 0.0, 1.5) for dz in (-1.5, 0.0, 1.5))
    site.append(prop("FloorLight", (lx, round(ly, 2), lz), 45.0, "models/props/quarry/light_tower.glb",
                     collider=("box", (1.6, 2.0, 3.0), (0, 1.0, 0))))
    for i, (x, z) in enumerate(((12.0, -52.0), (18.0, -44.0), (-22.0, -12.0))):
        nature.append(prop(f"FloorBoulder{i}", (x, FLOOR_Y - 0.3, z), 77.0 * i,
                           "models/props/quarry/boulder.glb", collider=("sphere", 2.0, (0, 1.0, 0))))
    for i in range(6):
        x = FLOOR_YARD[0] + 2.0 + i * 3.2
        site.append(prop(f"FloorBarrier{i}", (x, FLOOR_Y, FLOOR_YARD[1] - 0.8), 0.0,
                         "models/props/quarry/barrier.glb",
                         collider=("box", (3.0, 1.0, 0.6), (0, 0.5, 0))))
    # Rocks at the walls' feet, scrub everywhere dry and clear.
    for i in range(70):
        a = 2 * math.pi * rand(i, 1)
        r = (FLOOR_R + 2.0 + 4 * rand(i, 2)) if i % 2 else (BENCH_R + 2.0 + 4 * rand(i, 2))
        x, z = PIT[0] + r * math.cos(a), PIT[1] + r * math.sin(a)
        big = rand(i, 3) > 0.75
        if not clear_of_roads(x, z, 4.5 if big else 2.5) or on_yard(x, z, 2.0):
            continue
        nature.append(prop(f"Rock{i}", (x, height(x, z) - 0.3, z), 360 * rand(i, 4),
                           "models/props/quarry/boulder.glb" if big else "models/props/quarry/rock.glb",
                           collider=("sphere", 2.0 if big else 1.0, (0, 1.0 if big else 0.5, 0))))
    for i in range(150):
        x, z = -110 + 220 * rand(i, 5), -110 + 220 * rand(i, 6)
        r = math.hypot(x - PIT[0], z - PIT[1])
        if r < BENCH_R + WALL + 4 or not clear_of_roads(x, z, 2.0) or on_yard(x, z, 3.0):
            continue
        nature.append(prop(f"Scrub{i}", (x, height(x, z) - 0.1, z), 360 * rand(i, 7),
                           "models/props/quarry/scrub.glb"))
    return plant, site, nature


GROUND_MODEL = "models/quarry_ground.gltf"


def template():
    plant, site, nature = props()
    return map_template("StoneQuarry", GROUND_MODEL,
                        [("Plant", plant), ("Site", site), ("Nature", nature)])


def main(gltf_path, template_path):
    outs = ground_meshes(height, surface, shade, INNER, INNER_STEP, OUTER, OUTER_STEP,
                         far_surface=lambda x, z, slope: "cliff" if slope > CLIFF_SLOPE else "bottom")
    for k, road in enumerate(ROADS):
        ribbon(outs["road"], road, ROAD_HALF, height, ROAD_LIFT + 0.02 * k, shade=shade)
    for k, rect in enumerate(YARDS + (FLOOR_YARD,)):
        patch(outs["two"], *rect, height, PATCH_LIFT + 0.002 * k, shade=trodden)
    marks = MeshOut()
    road_marks(marks)
    write_map(gltf_path, template_path, outs, [("RoadMarks", marks, "Marks")], template(),
              "tipper quarry.py")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
