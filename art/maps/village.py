"""The snowy village: its ground as glTF and its map template, which places the
props of art/models/props.py on it.

    python3 art/maps/village.py assets/models/village_ground.gltf assets/Map/SnowyVillage.json

Plain Python, no Blender: the same bytes on every run. Game space: x right, y up,
z forward, metres. The village street runs along x at z = STREET_Z; a ramp climbs
from the square to the upper lane on a terrace at TERRACE_Y, south of the village.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapkit import (map_template, MeshOut, box, flat_quad, ground_meshes, linear_rgba, model,  # noqa: E402
                    nearest_on, node, patch, rand, renderer, ribbon, PATCH_LIFT, smoothstep, wobble,
                    write_map)

# -- layout ------------------------------------------------------------------
TERRACE_Y = 8.45        # the upper lane's height
PLATEAU_EDGE = -24.0    # z where the village plateau starts to climb
TERRACE_EDGE = -50.0    # z where the terrace is reached
STREET_Z = 8.0
ROAD_HALF = 4.0         # half a lane's width
SHOULDER = 5.0          # blend from road to snow beside it
MOUNTAIN_START = 118.0  # radius where the ring of hills begins
MOUNTAIN_TOP = 175.0
MOUNTAIN_HEIGHT = 46.0

# Roads as polylines of (x, y, z); y is the road's own height.
ROADS = [
    [(-120, 0, STREET_Z), (120, 0, STREET_Z)],                       # village street
    [(10, 0, 110), (10, 0, STREET_Z)],                               # north lane
    [(10, 0, STREET_Z), (22, 0, -12), (20, 0.6, -20),
     (-2, TERRACE_Y, -54), (-14.05, TERRACE_Y, -60.5),
     (-40, TERRACE_Y, -64), (-110, TERRACE_Y, -66)],                 # ramp and upper lane
]
SQUARE = (-4.0, -8.0, 26.0, 22.0)  # x0, z0, x1, z1 of the paved square
# Paved yards where the lanes end, flat at their lane's height: the snow dump up
# the north lane and the depot at the west end of the upper lane. Trucks turn
# and tip there.
YARDS = [
    ((-4.0, 86.0, 24.0, 108.0), 0.0),
    ((-106.0, -80.0, -82.0, -56.0), TERRACE_Y),
]
# The upper lane's cottages, and the open garden behind the lane between the
# first two: x0, z0, x1, z1. Nothing grows there.
UPPER_COTTAGES_X = (-26.0, -52.0, -74.0)
GARDEN = (-48.0, -96.0, -30.0, -70.0)
POND = (27.0, 50.0, 8.0)  # centre x, z and radius of the frozen pond by the north lane
POND_RIM = 3.0            # flat snow around the ice

INNER = 112.0   # fine ground spans -INNER..INNER
INNER_STEP = 2.5
OUTER = 220.0   # coarse ground beyond it, up to the horizon
OUTER_STEP = 8.0


def nearest_on_roads(x, z):
    return nearest_on(ROADS, x, z)


def in_square(x, z, margin=0.0):
    x0, z0, x1, z1 = SQUARE
    return x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin


def in_yard(x, z, margin=0.0):
    for (x0, z0, x1, z1), y in YARDS:
        if x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin:
            return (x0, z0, x1, z1), y
    return None


def in_garden(x, z):
    x0, z0, x1, z1 = GARDEN
    return x0 <= x <= x1 and z0 <= z <= z1


def pond_distance(x, z):
    return math.hypot(x - POND[0], z - POND[1])


def base_height(x, z):
    """The land before roads are cut into it."""
    terrace = TERRACE_Y * smoothstep(PLATEAU_EDGE, TERRACE_EDGE, z)
    r = math.hypot(x, z)
    hills = MOUNTAIN_HEIGHT * smoothstep(MOUNTAIN_START, MOUNTAIN_TOP, r)
    hills *= 0.75 + 0.25 * math.sin(math.atan2(z, x) * 5 + 0.7)
    bumps = 0.9 * wobble(x, z) * smoothstep(30, 70, r) + 0.35 * wobble(x * 2.3, z * 2.3)
    return terrace + hills + bumps


def height(x, z):
    d, road_y = nearest_on_roads(x, z)
    h = base_height(x, z)
    if in_square(x, z, 3.0):
        w = 1.0 if in_square(x, z) else 0.5
        h = h + (0.0 - h) * w
    yard = in_yard(x, z, 3.0)
    if yard:
        w = 1.0 if in_yard(x, z) else 0.5
        h = h + (yard[1] - h) * w
    pond = 1.0 - smoothstep(POND[2] + POND_RIM, POND[2] + POND_RIM + 4.0, pond_distance(x, z))
    h = h + (0.0 - h) * pond
    blend = 1.0 - smoothstep(ROAD_HALF, ROAD_HALF + SHOULDER, d)
    # Roads are cut flat across and follow their own height along.
    return h + (road_y - h) * blend


CLIFF_SLOPE = 0.5  # sine of the slope beyond which the ground shows as rock
ROAD_LIFT = 0.05    # roads lie this far above the relief, each a little higher
MARK_LIFT = 0.1
YELLOW = linear_rgba((1.0, 0.76, 0.05))
POLE_DARK = linear_rgba((0.16, 0.16, 0.18))
POLE_ORANGE = linear_rgba((1.0, 0.42, 0.05))


def shade(x, z):
    """Vertex colours only soften the pictures: a slow light and dark."""
    v = 0.9 + 0.1 * (0.5 + 0.5 * wobble(x * 1.7, z * 1.7) / 1.75)
    return (v, v, v, 1.0)


def surface(x, z, slope):
    return "cliff" if slope > CLIFF_SLOPE else "ground"


def road_marks(out):
    """Dashed yellow centre lines, and snow poles at the road's edges so that
    the road shows when snow covers it."""
    for road in ROADS:
        for (ax, ay, az), (bx, by, bz) in zip(road, road[1:]):
            length = math.hypot(bx - ax, bz - az)
            ux, uz = (bx - ax) / length, (bz - az) / length
            s = 1.0
            while s + 3.0 < length:
                corners = []
                for t, side in ((s, -1), (s + 3.0, -1), (s + 3.0, 1), (s, 1)):
                    x = ax + ux * t + uz * side * 0.12
                    z = az + uz * t - ux * side * 0.12
                    if in_square(x, z, 1.0):
                        corners = []
                        break
                    corners.append((x, height(x, z) + MARK_LIFT, z))
                if len(corners) == 4:
                    flat_quad(out, corners, YELLOW)
                s += 7.0
            s = 6.0
            while s < length:
                for side in (-1, 1):
                    x = ax + ux * s - uz * side * (ROAD_HALF + 1.0)
                    z = az + uz * s + ux * side * (ROAD_HALF + 1.0)
                    if (in_square(x, z, 2.0) or in_yard(x, z, 1.0)
                            or nearest_on_roads(x, z)[0] < ROAD_HALF + 0.5):
                        continue
                    y = height(x, z)
                    box(out, (x, y + 0.55, z), (0.09, 1.1, 0.09), POLE_DARK)
                    box(out, (x, y + 1.3, z), (0.09, 0.4, 0.09), POLE_ORANGE)
                s += 15.0


# -- props -------------------------------------------------------------------

HOUSE_COLOURS = ["#b8382e", "#2f5d9e", "#d9a23a", "#3f7f5f", "#8a4f7d", "#c9663a", "#e8e2d0"]
HOUSES = {  # model, footprint half sizes (x, z), height
    "cottage": ((3.8, 3.4), 5.6),
    "townhouse": ((4.3, 3.9), 8.6),
    "barn": ((5.3, 4.6), 7.0),
}


def clear_of_roads(x, z, margin):
    d, _ = nearest_on_roads(x, z)
    return (d > ROAD_HALF + margin and not in_square(x, z, margin) and not in_yard(x, z, margin)
            and pond_distance(x, z) > POND[2] + margin)


def props():
    houses, trees, things = [], [], []
    n = 0
    # Houses face the street from both sides, with gaps for the lanes.
    for side in (-1, 1):
        x = -78.0
        while x < 80:
            kind = ["cottage", "townhouse", "cottage", "barn" if abs(x) > 50 else "townhouse"][n % 4]
            (hx, hz), _ = HOUSES[kind]
            z = STREET_Z + side * (ROAD_HALF + 5.0 + hz)
            if clear_of_roads(x, z, hx + 1.5) and abs(x - 10) > hx + 8:
                yaw = 0.0 if side < 0 else 180.0
                if z < PLATEAU_EDGE + 8:
                    x += 6
                    continue
                colour = None if kind == "barn" else HOUSE_COLOURS[n % len(HOUSE_COLOURS)]
                houses.append(node(f"{kind.capitalize()}{n}", (x, height(x, z) - 0.1, z), yaw, {
                    "MeshRenderer": model(f"models/props/{kind}.glb", colour),
                    "BoxCollider": {"size": [2 * hx - 0.6, HOUSES[kind][1], 2 * hz - 0.6],
                                    "center": [0, HOUSES[kind][1] / 2, 0]}}))
                n += 1
                x += 2 * hx + 6 + 4 * rand(n, 1)
            else:
                x += 4
    # Upper lane: a row of cottages on the terrace, looking north over the village,
    # with a wide garden between the first two where a loader turns to meet a truck.
    for i, x in enumerate(UPPER_COTTAGES_X):
        z = -76.0
        houses.append(node(f"Cottage{n}", (x, height(x, z) - 0.1, z), 180.0 if False else 0.0, {
            "MeshRenderer": model("models/props/cottage.glb", HOUSE_COLOURS[(n + i) % 7]),
            "BoxCollider": {"size": [7.0, 5.6, 6.2], "center": [0, 2.8, 0]}}))
        n += 1
    # Street lamps on the south side of the street, heads over the road.
    for i, x in enumerate(range(-70, 80, 18)):
        z = STREET_Z - ROAD_HALF - 1.2
        if in_square(x, z, 1.0):
            continue
        things.append(node(f"Lamp{i}", (x, height(x, z), z), 0.0, {
            "MeshRenderer": model("models/props/lamp.glb"),
            "BoxCollider": {"size": [0.4, 5, 0.4], "center": [0, 2.5, 0]}}))
    # Fences along the street's garden side, west and east of the square.
    for i, x in enumerate(range(-100, 104, 4)):
        for side in (-1, 1):
            z = STREET_Z + side * (ROAD_HALF + 2.2)
            if in_square(x, z, 3.0) or abs(x - 10) < 8 or (side < 0 and 12 < x < 30):
                continue
            if (i // 5) % 3 == 2:
                continue  # gaps where the gardens open
            things.append(node(f"Fence{i}{'N' if side > 0 else 'S'}", (x, height(x, z), z), 0.0,
                              {"MeshRenderer": model("models/props/fence.glb")}))
    # A snowman on the square, rocks on the hillside.
    things.append(node("Snowman", (23.0, 0.0, 19.0), 220.0, {
        "MeshRenderer": model("models/props/snowman.glb"),
        "CapsuleCollider": {"radius": 0.6, "height": 2.4, "center": [0, 1.2, 0]}}))
    for i in range(28):
        x = -100 + 200 * rand(i, 7)
        z = PLATEAU_EDGE - 4 - 20 * rand(i, 8)
        if not clear_of_roads(x, z, 6):
            continue
        big = rand(i, 9) > 0.7
        things.append(node(f"Rock{i}", (x, height(x, z) - 0.4, z), 360 * rand(i, 10), {
            "MeshRenderer": model("models/props/boulder.glb" if big else "models/props/rock.glb"),
            "SphereCollider": {"radius": 2.0 if big else 1.0, "center": [0, 1.0 if big else 0.5, 0]}}))
    # Pines: a forest thickening toward the hills, clear of roads and houses.
    spots = [(h["position"][0], h["position"][2]) for h in houses]
    for i in range(420):
        a = 2 * math.pi * rand(i, 3)
        r = 26 + 150 * math.sqrt(rand(i, 4))
        x, z = r * math.cos(a), r * math.sin(a)
        if abs(x) > INNER + 40 or abs(z) > INNER + 40 or in_garden(x, z):
            continue
        density = 0.25 + 0.75 * smoothstep(50, 110, r)
        if rand(i, 5) > density or not clear_of_roads(x, z, 3.5):
            continue
        if any(abs(x - hx) < 9 and abs(z - hz) < 9 for hx, hz in spots):
            continue
        tall = rand(i, 6) > 0.6
        trees.append(node(f"Pine{i}", (x, height(x, z) - 0.2, z), 360 * rand(i, 2), {
            "MeshRenderer": model("models/props/pine_tall.glb" if tall else "models/props/pine.glb"),
            "CapsuleCollider": {"radius": 0.5, "height": 4.0, "center": [0, 2.0, 0]}}))
    return houses, trees, things


GROUND_MODEL = "models/village_ground.gltf"
ICE_MATERIAL = {"shader": "Water", "_Color": "#8fb8d2", "_horizonColor": "#e4f0f8"}
ICE_LIFT = 0.04


def ice_mesh():
    """The pond's ice: a flat disc a little above the snow under it."""
    out = MeshOut()
    up = (0.0, 1.0, 0.0)
    cx, cz, r = POND
    sides = 40
    centre = out.vertex((cx, ICE_LIFT, cz), up)
    rim = [out.vertex((cx + r * math.cos(2 * math.pi * k / sides) * (1 + 0.06 * wobble(k, 3.0)),
                       ICE_LIFT,
                       cz + r * math.sin(2 * math.pi * k / sides) * (1 + 0.06 * wobble(k, 3.0))), up)
           for k in range(sides)]
    for k in range(sides):
        out.triangle(centre, rim[(k + 1) % sides], rim[k])
    return out


def template():
    houses, trees, things = props()
    ice = node("Ice", (0, 0, 0), 0.0,
               {"MeshRenderer": renderer(GROUND_MODEL, "Ice", [ICE_MATERIAL])})
    return map_template("SnowyVillage", GROUND_MODEL,
                        [("Houses", houses), ("Trees", trees), ("Props", things)],
                        extra_nodes=[ice])


def main(gltf_path, template_path):
    outs = ground_meshes(height, surface, shade, INNER, INNER_STEP, OUTER, OUTER_STEP)
    marks = MeshOut()
    for k, road in enumerate(ROADS):
        ribbon(outs["road"], road, ROAD_HALF, height, ROAD_LIFT + 0.02 * k, shade=shade)
    x0, z0, x1, z1 = SQUARE
    patch(outs["two"], x0, z0, x1, z1, height, PATCH_LIFT, shade=shade)
    for rect, _ in YARDS:
        patch(outs["two"], *rect, height, PATCH_LIFT, shade=shade)
    road_marks(marks)
    write_map(gltf_path, template_path, outs,
              [("Ice", ice_mesh(), "Ice"), ("RoadMarks", marks, "Marks")], template(),
              "tipper village.py")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
