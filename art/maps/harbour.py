"""The harbour works: its ground and water as glTF and its map template, which
places the props of art/models/props_harbour.py on it.

    python3 art/maps/harbour.py assets/models/harbour_ground.gltf assets/Map/HarbourWorks.json

Plain Python, no Blender: the same bytes on every run. Game space: x right, y up,
z forward, metres. The water is at y = 0 to the north; the quay's edge runs along
x at z = 0, QUAY_Y above it, with a jetty reaching north. The quay road runs along
x at z = QUAY_ROAD_Z, the yard road at YARD_ROAD_Z; a ramp climbs east of the yard
to the upper yard on a terrace at TERRACE_Y.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapkit import (map_template, MeshOut, box, dashes, ground_meshes, linear_rgba, memoised,  # noqa: E402
                    nearest_on, node, patch, posts, prop, rand, renderer, ribbon, PATCH_LIFT,
                    smoothstep, wobble, write_map)

# -- layout ------------------------------------------------------------------
QUAY_Y = 2.0
SEABED_Y = -4.0
TERRACE_Y = 6.0
JETTY = (27.5, 0.0, 50.0, 70.0)          # x0, z0, x1, z1, at QUAY_Y
APRON = (-95.0, -20.0, 95.0, 0.0)        # the paved quay between the edge and the road
YARD = (-95.0, -84.0, 20.0, -30.0)        # container yard
UPPER_YARD = (72.0, -162.0, 112.0, -134.0)  # on the terrace
PARKING_X = 44.0                          # first bay line; bays are 4 m wide
PARKING_ROWS = ((-80.0, -68.0), (-46.0, -34.0))  # z spans of the two rows of bays
QUAY_ROAD_Z = -25.0
YARD_ROAD_Z = -90.0
ROAD_HALF = 5.0
SHOULDER = 4.0
COAST_X = 97.5    # beyond this the shore bends north into headlands
FAR_COAST_Z = 300.0

ROADS = [
    [(-118.0, QUAY_Y, QUAY_ROAD_Z), (118.0, QUAY_Y, QUAY_ROAD_Z)],       # quay road
    [(-118.0, QUAY_Y, YARD_ROAD_Z), (60.0, QUAY_Y, YARD_ROAD_Z)],        # yard road
    [(38.75, QUAY_Y, QUAY_ROAD_Z), (38.75, QUAY_Y, 62.0)],               # along the jetty
    [(30.0, QUAY_Y, QUAY_ROAD_Z), (30.0, QUAY_Y, YARD_ROAD_Z)],          # between the two
    [(60.0, QUAY_Y, YARD_ROAD_Z), (72.0, QUAY_Y, -94.0),
     (92.0, TERRACE_Y, -128.0), (92.0, TERRACE_Y, -136.0)],               # ramp to the terrace
]

INNER = 112.5
INNER_STEP = 2.5
OUTER = 320.0
OUTER_STEP = 10.0
WATER_REACH = 900.0  # the water plane's half size, past the camera's far clip


def in_rect(rect, x, z, margin=0.0):
    x0, z0, x1, z1 = rect
    return x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin


def shore_z(x):
    """The shore line: along z = 0 inside the port, bending north beyond it."""
    beyond = max(0.0, abs(x) - COAST_X)
    return 1.3 * beyond + 0.004 * beyond * beyond


def is_land(x, z):
    # A hair past the edge, so that the grid's vertices on the line are quay.
    return z <= shore_z(x) + 0.01 or in_rect(JETTY, x, z, 0.01)


def _height(x, z):
    if not is_land(x, z):
        # Past the port the headlands slope down into the sea.
        beyond = max(0.0, abs(x) - COAST_X)
        shore = 20.0 * smoothstep(0.0, 60.0, beyond) * (1 - smoothstep(0.0, 40.0, z - shore_z(x)))
        far = 34.0 * smoothstep(FAR_COAST_Z - 40, FAR_COAST_Z + 20, z)
        far *= 0.6 + 0.4 * math.sin(x * 0.013 + 0.7) * math.cos(x * 0.029)
        return SEABED_Y + max(far, shore) + 0.6 * wobble(x, z)
    beyond = max(0.0, abs(x) - COAST_X)
    headland = 28.0 * smoothstep(0.0, 60.0, beyond) + 3.0 * wobble(x * 0.5, z * 0.5) * smoothstep(
        0.0, 30.0, beyond)
    terrace = (TERRACE_Y - QUAY_Y) * smoothstep(-112.0, -128.0, z)
    hills = 36.0 * smoothstep(-168.0, -225.0, z) * (0.7 + 0.3 * math.sin(x * 0.021 + 0.4))
    h = QUAY_Y + max(headland, terrace) + hills
    h += 0.4 * wobble(x, z) * smoothstep(-116.0, -140.0, z)
    d, road_y = nearest_on(ROADS, x, z)
    blend = 1.0 - smoothstep(ROAD_HALF, ROAD_HALF + SHOULDER, d)
    h += (road_y - h) * blend
    if in_rect(UPPER_YARD, x, z, 4.0):
        h += (TERRACE_Y - h) * (1.0 if in_rect(UPPER_YARD, x, z) else 0.6)
    return h


height = memoised(_height)

CLIFF_SLOPE = 0.5
ROAD_LIFT = 0.05
WHITE = linear_rgba((0.95, 0.95, 0.92))
YELLOW = linear_rgba((1.0, 0.76, 0.05))
COPING = linear_rgba((0.62, 0.61, 0.58))
FENDER = linear_rgba((0.12, 0.12, 0.13))
POST_DARK = linear_rgba((0.16, 0.16, 0.18))
POST_TOP = linear_rgba((1.0, 0.76, 0.05))


def shade(x, z):
    v = 0.88 + 0.12 * (0.5 + 0.5 * wobble(x * 1.7, z * 1.7) / 1.75)
    return (v, v, v, 1.0)


def paved(x, z):
    return any(in_rect(r, x, z) for r in (APRON, YARD, JETTY)) or (
        -95.0 <= x <= 95.0 and YARD_ROAD_Z - 14 <= z <= 0.0)


def surface(x, z, slope):
    if slope > CLIFF_SLOPE:
        return "cliff"
    # Quays and yards are concrete, the grass behind them is ground.
    return "two" if paved(x, z) and height(x, z) > QUAY_Y - 0.5 else "ground"


def under_water(x, z):
    """Cells that lie wholly under the water: left out, since it hides them."""
    h = INNER_STEP
    return all(height(x + dx, z + dz) < -0.6 for dx in (-h, h) for dz in (-h, h))


def quay_edge(out):
    """A coping along the quay's edge and black fenders down its face."""
    for (x0, z0, x1, z1) in ((-COAST_X, 0.0, JETTY[0], 0.0), (JETTY[2], 0.0, COAST_X, 0.0),
                             (JETTY[0], 0.0, JETTY[0], JETTY[3]), (JETTY[2], 0.0, JETTY[2], JETTY[3]),
                             (JETTY[0], JETTY[3], JETTY[2], JETTY[3])):
        along_x = z0 == z1
        length = (x1 - x0) if along_x else (z1 - z0)
        # Outward from the land: north for the quay, east or west for the jetty's sides.
        if along_x:
            nz = 1.0
            nx = 0.0
        else:
            nx = -1.0 if x0 == JETTY[0] else 1.0
            nz = 0.0
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        size = (length, 0.3, 0.8) if along_x else (0.8, 0.3, length)
        box(out, (cx + nx * 0.2, QUAY_Y + 0.15, cz + nz * 0.2), size, COPING)
        count = int(length / 8.0)
        for k in range(count):
            t = -length / 2 + (k + 0.5) * length / count
            fx, fz = (cx + t, cz) if along_x else (cx, cz + t)
            fsize = (1.2, 2.4, 0.5) if along_x else (0.5, 2.4, 1.2)
            box(out, (fx + nx * 0.35, QUAY_Y - 1.0, fz + nz * 0.35), fsize, FENDER)


def road_marks(out):
    for road in ROADS:
        dashes(out, road, height, WHITE, skip=lambda x, z: in_rect(UPPER_YARD, x, z, 1.0))
        for side in (-1, 1):
            dashes(out, road, height, YELLOW, dash=4.0, gap=0.0, offset=side * (ROAD_HALF - 0.4),
                   width=0.18, lift=0.09,
                   skip=lambda x, z: nearest_on(ROADS, x, z)[0] < ROAD_HALF - 0.8)
    # Parking bays in the upper yard and along the quay road's south side.
    x0, z0, x1, z1 = UPPER_YARD
    for k in range(9):
        x = x0 + 2 + k * 4.0
        dashes(out, [(x, 0, z0 + 2), (x, 0, z0 + 12)], height, WHITE, dash=10.0, gap=0.0,
               width=0.16, lift=0.22)
    # Truck bays east of the container yard, two rows facing a middle lane.
    for z0, z1 in PARKING_ROWS:
        # The north row stops short of the site offices standing at its east end.
        for k in range(12 if z0 < -60 else 9):
            x = PARKING_X + k * 4.0
            dashes(out, [(x, 0, z0), (x, 0, z1)], height, WHITE, dash=12.0, gap=0.0, width=0.16)
    posts(out, ROADS[4], height, ROAD_HALF + 1.2, 10.0, (POST_DARK, POST_TOP),
          skip=lambda x, z: nearest_on(ROADS, x, z)[0] < ROAD_HALF + 0.8)


def water_mesh():
    out = MeshOut()
    n = 6
    idx = {}
    up = (0.0, 1.0, 0.0)
    for j in range(n + 1):
        for i in range(n + 1):
            x = -WATER_REACH + 2 * WATER_REACH * i / n
            z = -WATER_REACH + 2 * WATER_REACH * j / n
            idx[(i, j)] = out.vertex((x, 0.0, z), up)
    for j in range(n):
        for i in range(n):
            out.quad(idx[(i, j)], idx[(i, j + 1)], idx[(i + 1, j + 1)], idx[(i + 1, j)])
    return out


# -- props -------------------------------------------------------------------

CONTAINER_COLOURS = ["#c0392b", "#2f5d9e", "#e0a526", "#3f7f5f", "#d35400", "#7f8c8d", "#8e44ad",
                     "#16a085"]
WAREHOUSE_COLOURS = ["#9aa7b0", "#c9b79c", "#7d9a86"]
CONTAINER_H = 2.6


def clear_of_roads(x, z, margin):
    return nearest_on(ROADS, x, z)[0] > ROAD_HALF + margin


def props():
    stacks, buildings, things = [], [], []
    # Container stacks in rows along x, lanes between them for the machines.
    n = 0
    for row, z in enumerate((-38.0, -47.0, -62.0, -71.0)):
        for col in range(6):
            x = -88.0 + col * 16.0
            if rand(row * 7 + col, 1) < 0.18:
                continue  # an empty slot
            long = (row + col) % 3 == 0
            high = 1 + int(3 * rand(row * 7 + col, 2))
            for level in range(high):
                y = QUAY_Y + level * CONTAINER_H
                boxes = [(x + 6.1, 12.2)] if long else [(x + 3.05, 6.1), (x + 9.25, 6.1)]
                for cx, length in boxes:
                    if not long and level == high - 1 and rand(n, 4) < 0.3:
                        continue  # a gap on top
                    colour = CONTAINER_COLOURS[int(rand(n, 3) * len(CONTAINER_COLOURS))]
                    path = "models/props/harbour/container_long.glb" if long else \
                        "models/props/harbour/container.glb"
                    stacks.append(prop(f"Container{n}", (cx, y, z), 0.0, path, colour,
                                       ("box", (length, CONTAINER_H, 2.44),
                                        (0, CONTAINER_H / 2, 0))))
                    n += 1
    # A few boxes down on the quay, waiting for the cranes.
    for k, (x, z, yaw) in enumerate(((-10.0, -8.0, 0.0), (-2.0, -12.0, 90.0), (8.0, -7.0, 0.0))):
        stacks.append(prop(f"Container{n}", (x, QUAY_Y, z), yaw, "models/props/harbour/container.glb",
                           CONTAINER_COLOURS[k * 3 % 8], ("box", (6.1, CONTAINER_H, 2.44),
                                                           (0, CONTAINER_H / 2, 0))))
        n += 1
    # Cranes over the ship along the quay, rails at z = -2 and -16.
    for i, x in enumerate((-62.0, -34.0)):
        buildings.append(node(f"Crane{i}", (x, QUAY_Y, -9.0), 0.0, {
            "MeshRenderer": renderer("models/props/harbour/crane.glb")},
            [node(f"Leg{k}", (sx * 8.0, 0.0, sz * 7.0), 0.0,
                  {"BoxCollider": {"size": [1.4, 31.0, 2.4], "center": [0, 15.5, 0]}})
             for k, (sx, sz) in enumerate(((-1, -1), (-1, 1), (1, -1), (1, 1)))]))
    # Warehouses south of the yard road, doors to it.
    for i, x in enumerate((-70.0, -32.0, 6.0)):
        buildings.append(prop(f"Warehouse{i}", (x, QUAY_Y, -107.0), 0.0,
                              "models/props/harbour/warehouse.glb", WAREHOUSE_COLOURS[i % 3],
                              ("box", (30.0, 11.0, 16.0), (0, 5.5, 0))))
    # Moored hulls: a ship along the quay under the cranes, a barge by the jetty.
    things.append(prop("Ship", (-48.0, 0.0, 7.5), 0.0, "models/props/harbour/ship.glb",
                       collider=("box", (64.0, 10.0, 12.0), (0, 1.0, 0))))
    things.append(prop("Barge", (JETTY[2] + 5.5, 0.0, 40.0), 90.0, "models/props/harbour/barge.glb",
                       collider=("box", (30.0, 7.0, 8.0), (0, -1.0, 0))))
    # Bollards along every edge, lamps along the quay road, fences behind the yard.
    k = 0
    for x in range(-92, 96, 12):
        if JETTY[0] - 1 < x < JETTY[2] + 1:
            continue
        things.append(prop(f"Bollard{k}", (float(x), QUAY_Y, -1.0), 0.0,
                           "models/props/harbour/bollard.glb",
                           collider=("capsule", 0.35, 1.0, (0, 0.5, 0))))
        k += 1
    for z in range(6, 70, 12):
        for x in (JETTY[0] + 1.0, JETTY[2] - 1.0):
            things.append(prop(f"Bollard{k}", (x, QUAY_Y, float(z)), 0.0,
                               "models/props/harbour/bollard.glb",
                               collider=("capsule", 0.35, 1.0, (0, 0.5, 0))))
            k += 1
    for i, x in enumerate(range(-90, 100, 24)):
        z = QUAY_ROAD_Z + ROAD_HALF + 1.5
        if not clear_of_roads(x, z, 0.5):
            continue
        things.append(prop(f"Lamp{i}", (float(x), QUAY_Y, z), 0.0, "models/props/harbour/lamp_post.glb",
                           collider=("box", (0.5, 10.0, 0.5), (0, 5.0, 0))))
    for i, x in enumerate(range(-94, 22, 4)):
        z = YARD[1] - 1.0
        if not clear_of_roads(x, z, 0.5):
            continue
        things.append(prop(f"Fence{i}", (x + 2.0, QUAY_Y, z), 0.0, "models/props/harbour/fence.glb",
                           collider=("box", (4.0, 2.0, 0.3), (0, 1.0, 0))))
    # Barriers at the jetty's end and the upper yard's open edge.
    for i, x in enumerate((31.0, 35.0, 42.5, 46.5)):
        things.append(prop(f"BarrierJetty{i}", (x, QUAY_Y, JETTY[3] - 1.5), 0.0,
                           "models/props/harbour/barrier.glb",
                           collider=("box", (3.0, 1.0, 0.6), (0, 0.5, 0))))
    for i in range(8):
        x = UPPER_YARD[0] + 3.0 + i * 4.5
        if abs(x - 92.0) < ROAD_HALF + 2:
            continue
        things.append(prop(f"BarrierUpper{i}", (x, TERRACE_Y, UPPER_YARD[3] + 1.0), 0.0,
                           "models/props/harbour/barrier.glb",
                           collider=("box", (3.0, 1.0, 0.6), (0, 0.5, 0))))
    # East of the jetty: boxes waiting for the barge, a light for night shifts.
    for k, (x, z) in enumerate(((62.0, -8.0), (62.0, -12.0), (74.0, -8.0))):
        for level in range(2 if k < 2 else 1):
            stacks.append(prop(f"Container{n}", (x, QUAY_Y + level * CONTAINER_H, z), 0.0,
                               "models/props/harbour/container_long.glb",
                               CONTAINER_COLOURS[(k * 5 + level * 3) % 8],
                               ("box", (12.2, CONTAINER_H, 2.44), (0, CONTAINER_H / 2, 0))))
            n += 1
    things.append(prop("Office", (80.0, QUAY_Y, -38.0), 180.0, "models/props/harbour/cabin.glb",
                       "#2f5d9e", ("box", (6.0, 2.7, 2.5), (0, 1.35, 0))))
    things.append(prop("Office2", (88.0, QUAY_Y, -38.0), 180.0, "models/props/harbour/cabin.glb",
                       "#e8e2d0", ("box", (6.0, 2.7, 2.5), (0, 1.35, 0))))
    # The east stacking area, behind the offices at the yard's far edge, so that
    # the open ground past the bays ends at a wall of boxes and lit masts.
    for k, (x, z) in enumerate(((86.0, -54.0), (89.0, -54.0), (86.0, -68.0), (89.0, -68.0),
                                (92.0, -68.0), (89.0, -82.0))):
        for level in range(1 + int(2.99 * rand(k, 21))):
            stacks.append(prop(f"Container{n}", (x, QUAY_Y + level * CONTAINER_H, z), 90.0,
                               "models/props/harbour/container_long.glb",
                               CONTAINER_COLOURS[int(rand(n, 3) * len(CONTAINER_COLOURS))],
                               ("box", (12.2, CONTAINER_H, 2.44), (0, CONTAINER_H / 2, 0))))
            n += 1
    for i, z in enumerate((-46.0, -61.0, -75.0)):
        things.append(prop(f"YardLamp{i}", (81.0, QUAY_Y, z), 0.0,
                           "models/props/harbour/lamp_post.glb",
                           collider=("box", (0.5, 10.0, 0.5), (0, 5.0, 0))))
    # Trees on the grass behind the port and on the headlands' lower slopes.
    trees = []
    for i in range(200):
        x, z = -150 + 300 * rand(i, 11), -160 + 200 * rand(i, 12)
        y = height(x, z)
        if not is_land(x, z) or paved(x, z) or y > 30 or not clear_of_roads(x, z, 3.0):
            continue
        if in_rect(UPPER_YARD, x, z, 4.0) or (-95 < x < 40 and -118 < z < -94):
            continue
        if z > shore_z(x) - 8:
            continue  # keep the shore open
        trees.append(prop(f"Tree{i}", (x, y - 0.2, z), 360 * rand(i, 13),
                          "models/props/harbour/tree.glb",
                          collider=("capsule", 0.4, 3.0, (0, 1.5, 0))))
    return stacks, buildings, things + trees


GROUND_MODEL = "models/harbour_ground.gltf"
WATER_MATERIAL = {"shader": "Water", "_Color": "#1d4f6e", "_horizonColor": "#9fc3d6"}


def template():
    stacks, buildings, things = props()
    water = node("Water", (0, 0, 0), 0.0,
                 {"MeshRenderer": renderer(GROUND_MODEL, "Water", [WATER_MATERIAL])})
    return map_template("HarbourWorks", GROUND_MODEL,
                        [("Containers", stacks), ("Buildings", buildings), ("Props", things)],
                        extra_nodes=[water])


def main(gltf_path, template_path):
    outs = ground_meshes(height, surface, shade, INNER, INNER_STEP, OUTER, OUTER_STEP,
                         skip=under_water)
    for k, road in enumerate(ROADS):
        ribbon(outs["road"], road, ROAD_HALF, height, ROAD_LIFT + 0.02 * k, shade=shade)
    patch(outs["two"], *UPPER_YARD, height, PATCH_LIFT, shade=shade)
    marks = MeshOut()
    road_marks(marks)
    quay_edge(marks)
    write_map(gltf_path, template_path, outs,
              [("Water", water_mesh(), "Water"), ("RoadMarks", marks, "Marks")], template(),
              "tipper harbour.py")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
