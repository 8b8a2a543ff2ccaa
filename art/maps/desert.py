"""The desert road camp: its ground as glTF and its map template, which places
the props of art/models/props_desert.py on it.

    python3 art/maps/desert.py assets/models/desert_ground.gltf assets/Map/DesertRoadCamp.json

Plain Python, no Blender: the same bytes on every run. Game space: x right, y up,
z forward, metres. The new road runs along x at z = 0: finished asphalt west of
x = WORKS_X, graded gravel east of it. The camp lies north of the road, the
stock yard south; a track climbs from the road to the borrow pit on a low mesa at
MESA_Y in the south-west. Mesas ring the desert as its horizon.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapkit import (map_template, MeshOut, dashes, ground_meshes, linear_rgba, memoised,  # noqa: E402
                    nearest_on, normal_of, patch, posts, prop, rand, ribbon, PATCH_LIFT,
                    smoothstep, wobble, write_map)

# -- layout ------------------------------------------------------------------
WORKS_X = 10.0      # where the asphalt ends and the graded gravel begins
ROAD_HALF = 5.0
SHOULDER = 5.0
MESA_Y = 7.0
ROAD = [(-118.0, 0.0, 0.0), (118.0, 0.0, 0.0)]
ASPHALT = [(-118.0, 0.0, 0.0), (WORKS_X, 0.0, 0.0)]
GRAVEL = [(WORKS_X, 0.0, 0.0), (118.0, 0.0, 0.0)]
YARD_TRACK_X = 36.0
CONE_MASS = 6.0     # kg: a loose road cone
TRACKS = [
    [(-40.0, 0.0, 0.0), (-40.0, 0.0, 14.0)],                                # into the camp
    [(YARD_TRACK_X, 0.0, 0.0), (YARD_TRACK_X, 0.0, -14.0)],                 # into the stock yard
    [(-62.0, 0.0, 0.0), (-66.0, 0.0, -14.0), (-86.0, MESA_Y, -64.0),
     (-88.0, MESA_Y, -70.0)],                                               # up to the borrow pit
]
ROADS = [ROAD] + TRACKS
CAMP = (-66.0, 14.0, -14.0, 50.0)         # x0, z0, x1, z1, flat at y = 0
STOCK_YARD = (16.0, -46.0, 62.0, -14.0)
BORROW_PIT = (-106.0, -96.0, -70.0, -70.0)  # on the mesa, at MESA_Y
ROAD_END = (86.0, -30.0, 116.0, 30.0)     # a graded turning place where the gravel ends
MESA = (-88.0, -84.0, 34.0)               # the low mesa's centre and radius
BUTTES = [  # (x, z, radius, top): the ring of mesas, and two nearer buttes
    (150.0, 40.0, 42.0, 38.0), (120.0, -120.0, 40.0, 30.0), (10.0, -165.0, 48.0, 42.0),
    (-130.0, -130.0, 36.0, 34.0), (-170.0, 10.0, 44.0, 40.0), (-120.0, 140.0, 40.0, 32.0),
    (20.0, 170.0, 50.0, 44.0), (140.0, 150.0, 38.0, 36.0), (75.0, 95.0, 14.0, 16.0),
    (95.0, -60.0, 12.0, 12.0),
]

INNER = 112.5
INNER_STEP = 2.5
OUTER = 240.0
OUTER_STEP = 8.0


def in_rect(rect, x, z, margin=0.0):
    x0, z0, x1, z1 = rect
    return x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin


def mesa(x, z, cx, cz, radius, top):
    """A flat-topped hill with steep sides and a skirt of scree."""
    a = math.atan2(z - cz, x - cx)
    r = math.hypot(x - cx, z - cz) * (1 + 0.12 * math.sin(a * 5 + cx) + 0.06 * math.sin(a * 11))
    cliff = top * (1 - smoothstep(radius - 6, radius, r))
    scree = top * 0.3 * (1 - smoothstep(radius - 2, radius + 14, r))
    return max(cliff, scree)


def base_height(x, z):
    r = math.hypot(x, z)
    # Dunes: long ridges across the wind, low near the works, taller far out.
    dunes = (1.2 + 2.2 * smoothstep(40, 110, r)) * (
        0.5 + 0.5 * math.sin(x * 0.06 + z * 0.025 + 1.5 * wobble(x * 0.3, z * 0.3)))
    h = dunes + 0.3 * wobble(x * 2.0, z * 2.0)
    h = max(h, mesa(x, z, *MESA, MESA_Y))
    for cx, cz, radius, top in BUTTES:
        h = max(h, mesa(x, z, cx, cz, radius, top))
    # Past the ring the land stays high, so no edge shows between the mesas.
    return max(h, 22.0 * smoothstep(150, 215, r) * (0.8 + 0.2 * wobble(x * 0.4, z * 0.4)))


def _height(x, z):
    h = base_height(x, z)
    for rect, y in ((CAMP, 0.0), (STOCK_YARD, 0.0), (BORROW_PIT, MESA_Y), (ROAD_END, 0.0)):
        if in_rect(rect, x, z, 5.0):
            h += (y - h) * (1.0 if in_rect(rect, x, z) else 0.65)
    d, road_y = nearest_on(ROADS, x, z)
    blend = 1.0 - smoothstep(ROAD_HALF, ROAD_HALF + SHOULDER, d)
    return h + (road_y - h) * blend


height = memoised(_height)

CLIFF_SLOPE = 0.42
ROAD_LIFT = 0.05
WHITE = linear_rgba((0.95, 0.95, 0.92))
YELLOW = linear_rgba((1.0, 0.76, 0.05))
POST_DARK = linear_rgba((0.16, 0.16, 0.18))
POST_TOP = linear_rgba((1.0, 0.42, 0.05))


def shade(x, z):
    v = 0.88 + 0.12 * (0.5 + 0.5 * wobble(x * 1.7, z * 1.7) / 1.75)
    # Dunes: the faces turned from the sun (south-west) lie a little darker.
    n = normal_of(height, x, z, 1.5)
    v *= 0.92 + 0.08 * max(-1.0, min(1.0, (n[0] + n[2]) * 2.0))
    return (v, v, v, 1.0)


def graded(x, z):
    """The graded bed is darker than the sand: freshly turned and rolled."""
    v = 0.78 * shade(x, z)[0]
    return (v, v * 0.97, v * 0.94, 1.0)


CAPROCK_Y = 12.0  # mesa tops above this are bare rock


def rock(x, z, slope):
    return slope > CLIFF_SLOPE or height(x, z) > CAPROCK_Y


def surface(x, z, slope):
    return "cliff" if rock(x, z, slope) else "ground"


def road_marks(out):
    """The finished asphalt has white edge lines and a dashed centre; the
    gravel beyond has none. Posts mark the climb to the borrow pit."""
    dashes(out, ASPHALT, height, WHITE, skip=lambda x, z: x > WORKS_X - 6)
    for side in (-1, 1):
        dashes(out, ASPHALT, height, WHITE, dash=4.0, gap=0.0, offset=side * (ROAD_HALF - 0.4),
               width=0.2, skip=lambda x, z: x > WORKS_X - 2 or abs(x + 40) < 6 or abs(x + 64) < 9)
    posts(out, GRAVEL, height, ROAD_HALF + 1.6, 16.0, (POST_DARK, POST_TOP),
          skip=lambda x, z: nearest_on(ROADS, x, z)[0] < ROAD_HALF + 1.0 or x < WORKS_X + 4)
    posts(out, TRACKS[2], height, ROAD_HALF + 1.2, 10.0, (POST_DARK, POST_TOP),
          skip=lambda x, z: nearest_on(ROADS, x, z)[0] < ROAD_HALF + 0.8 or z > -6)


# -- props -------------------------------------------------------------------

CABIN_COLOURS = ["#e8e2d0", "#2f5d9e", "#c9663a", "#3f7f5f"]


def clear(x, z, margin):
    return (nearest_on(ROADS, x, z)[0] > ROAD_HALF + margin and
            not any(in_rect(r, x, z, margin) for r in (CAMP, STOCK_YARD, BORROW_PIT, ROAD_END)))


def props():
    camp, works, nature = [], [], []
    d = "models/props/desert/"
    cabin = ("box", (6.0, 2.7, 2.5), (0, 1.35, 0))
    # The camp: cabins in a row facing the yard, tents behind, tanks by the track.
    for i, x in enumerate((-60.0, -52.0, -30.0, -22.0)):
        camp.append(prop(f"Cabin{i}", (x, 0.0, 46.0), 180.0, d + "cabin.glb",
                         CABIN_COLOURS[i % len(CABIN_COLOURS)], cabin))
    for i, (x, z) in enumerate(((-60.0, 36.0), (-53.0, 36.0), (-24.0, 36.0))):
        camp.append(prop(f"Tent{i}", (x, 0.0, z), 180.0, d + "tent.glb",
                         collider=("box", (5.0, 2.6, 4.0), (0, 1.3, 0))))
    # The water tanks stand back by the cabins, leaving the camp's east end
    # open for a truck to turn in.
    for i, x in enumerate((-16.0, -16.0)):
        z = 38.0 + 6.0 * i
        camp.append(prop(f"WaterTank{i}", (x, 0.0, z), 0.0, d + "water_tank.glb",
                         collider=("capsule", 1.8, 4.0, (0, 2.0, 0))))
    camp.append(prop("FuelTank", (-62.0, 0.0, 20.0), 90.0, d + "fuel_tank.glb",
                     collider=("box", (4.6, 2.6, 2.2), (0, 1.3, 0))))
    camp.append(prop("CampLight", (-46.0, 0.0, 48.0), 180.0, d + "light_tower.glb",
                     collider=("box", (1.6, 2.0, 3.0), (0, 1.0, 0))))
    # The works: where the asphalt ends, barriers stand at both edges and
    # cones line the gravel; signs warn both ways.
    for i, (x, z) in enumerate(((WORKS_X - 2.0, -1), (WORKS_X - 2.0, 1), (WORKS_X + 1.5, -1),
                                (WORKS_X + 1.5, 1))):
        z = z * (ROAD_HALF + 1.0)
        works.append(prop(f"WorksBarrier{i}", (x, height(x, z), z), 0.0, d + "barrier.glb",
                          collider=("box", (3.0, 1.0, 0.6), (0, 0.5, 0))))
    # The cones stand loose, so a wheel that strays knocks them aside rather
    # than stopping on them; none stands where the yard's track leaves the road.
    for k in range(12):
        x = WORKS_X + 2.0 + k * 6.0
        for side in (-1, 1):
            if side < 0 and abs(x - YARD_TRACK_X) < 8.0:
                continue
            cone = prop(f"Cone{k}{'N' if side > 0 else 'S'}", (x, 0.0, side * (ROAD_HALF - 0.6)),
                        0.0, d + "cone.glb", collider=("capsule", 0.2, 0.75, (0, 0.38, 0)))
            cone["components"]["MeshRenderer"]["static"] = False
            cone["components"]["Rigidbody"] = {"mass": CONE_MASS}
            works.append(cone)
    for i, (x, z, yaw) in enumerate(((WORKS_X - 30.0, -ROAD_HALF - 1.5, 90.0),
                                     (WORKS_X + 80.0, ROAD_HALF + 1.5, 270.0))):
        works.append(prop(f"RoadSign{i}", (x, height(x, z), z), yaw, d + "road_sign.glb",
                          collider=("box", (1.4, 2.4, 1.0), (0, 1.2, 0))))
    for i, x in enumerate((WORKS_X - 8.0, WORKS_X + 8.0)):
        works.append(prop(f"WorksLight{i}", (x, height(x, 9.0), 9.0), 180.0,
                          d + "light_tower.glb", collider=("box", (1.6, 2.0, 3.0), (0, 1.0, 0))))
    # Stock yard: heaps of gravel and sand for the road bed.
    for i, (x, z, kind) in enumerate(((24.0, -38.0, "gravel_heap"), (34.0, -40.0, "gravel_heap"),
                                      (46.0, -38.0, "sand_heap"), (56.0, -36.0, "gravel_heap"))):
        radius = 3.2 if kind == "gravel_heap" else 4.0
        works.append(prop(f"Heap{i}", (x, 0.0, z), 50.0 * i, d + kind + ".glb",
                          collider=("sphere", radius, (0, 0, 0))))
    works.append(prop("StockBarrier0", (60.0, 0.0, -20.0), 90.0, d + "barrier.glb",
                      collider=("box", (3.0, 1.0, 0.6), (0, 0.5, 0))))
    # The borrow pit: a heap dug out of the mesa, a light.
    works.append(prop("PitHeap", (-98.0, MESA_Y, -90.0), 30.0, d + "sand_heap.glb",
                      collider=("sphere", 4.0, (0, 0, 0))))
    works.append(prop("PitLight", (-72.0, MESA_Y, -92.0), 300.0, d + "light_tower.glb",
                      collider=("box", (1.6, 2.0, 3.0), (0, 1.0, 0))))
    # Cacti, bushes and rocks over the sand, clear of roads and yards.
    for i in range(170):
        x, z = -110 + 220 * rand(i, 1), -110 + 220 * rand(i, 2)
        if not clear(x, z, 3.0):
            continue
        kind = rand(i, 3)
        y = height(x, z)
        if kind < 0.25:
            big = rand(i, 4) > 0.5
            nature.append(prop(f"Cactus{i}", (x, y - 0.1, z), 360 * rand(i, 5),
                               d + ("cactus.glb" if big else "cactus_small.glb"),
                               collider=("capsule", 0.4, 4.5 if big else 2.4,
                                         (0, 2.25 if big else 1.2, 0))))
        elif kind < 0.8:
            nature.append(prop(f"Bush{i}", (x, y - 0.1, z), 360 * rand(i, 5), d + "bush.glb"))
        else:
            big = rand(i, 4) > 0.6
            if big and not clear(x, z, 5.0):
                continue
            nature.append(prop(f"Rock{i}", (x, y - 0.3, z), 360 * rand(i, 5),
                               d + ("boulder.glb" if big else "rock.glb"),
                               collider=("sphere", 2.0 if big else 1.0,
                                         (0, 1.0 if big else 0.5, 0))))
    return camp, works, nature


GROUND_MODEL = "models/desert_ground.gltf"


def template():
    camp, works, nature = props()
    return map_template("DesertRoadCamp", GROUND_MODEL,
                        [("Camp", camp), ("Works", works), ("Nature", nature)])


def main(gltf_path, template_path):
    outs = ground_meshes(height, surface, shade, INNER, INNER_STEP, OUTER, OUTER_STEP,
                         far_surface=lambda x, z, slope: "cliff" if rock(x, z, slope) else "bottom")
    ribbon(outs["road"], ASPHALT, ROAD_HALF, height, ROAD_LIFT, shade=shade)
    # Graded gravel: the road bed laid but not yet surfaced, and the tracks.
    ribbon(outs["two"], GRAVEL, ROAD_HALF + 0.5, height, ROAD_LIFT, shade=graded)
    for k, track in enumerate(TRACKS):
        ribbon(outs["two"], track, ROAD_HALF, height, ROAD_LIFT - 0.02 + 0.005 * k, shade=shade)
    for k, rect in enumerate((CAMP, STOCK_YARD, BORROW_PIT, ROAD_END)):
        patch(outs["two"], *rect, height, PATCH_LIFT + 0.002 * k, shade=shade)
    marks = MeshOut()
    road_marks(marks)
    write_map(gltf_path, template_path, outs, [("RoadMarks", marks, "Marks")], template(),
              "tipper desert.py")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
