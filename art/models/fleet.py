"""The fourteen machines: seven loaders and seven trucks drawn from the two
models by a size, a taller or lower cab, a truck's length and a few
fittings each.

Plain Python, shared by the Blender scripts (which shape the meshes) and by
this file run alone, which writes the vehicle templates over the two bases:

    python3 art/models/fleet.py

    assets/Bus/Loader1..7.json, car1..7.json       the machines in play
    assets/ShowBus/Loader1..7.json, car1..7.json   their showroom copies

One mapping moves every point of a machine: the mesh, the pivots, the
colliders, the lamps and the wheels. Above `CAB_CUT` a point rises by the
variant's `lift` (a taller cab, a higher exhaust; on a truck only the cab
and the canopy), a truck's rear is drawn out by its `length`, then the whole
is scaled by `size`. Wheels, the driver and the beacon keep their shape:
only their pivot moves, and they scale. The sizes are bound by pouring: the
smallest loader's raised shovel clears the tallest bed's rim.
"""

import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Heights where the cab's glass begins; everything above it rises by `lift`.
CAB_CUT = {"loader": 2.3, "truck": 2.2}
# On a truck only the cab and the bed's canopy rise, forward of this: the
# bed's rim stays low enough for the smallest loader to pour over.
CAB_FROM_Z = {"loader": None, "truck": 1.47}
# A truck's `length` draws out what lies behind its cab (bed, chassis, rear
# axles); the cab and front axle stay.
STRETCH_FROM_Z = 1.6
# No bed's rim stands higher than the first truck's (metres): the smallest
# loader's raised bucket, its heel hanging below the corners it pours from,
# only just clears that. A bigger truck's bed walls are drawn down toward the
# bed's hinge instead, so its bed is longer and wider but not taller.
BED_HINGE_Y = 1.15
BED_RIM_Y = 2.6
BED_RIM_MAX = 2.6

# Fittings each script knows how to add:
#   roofbar  a bar of work lamps on the cab roof
#   stacks   a second exhaust stack
#   rails    hand rails along the machine's sides
#   ladder   a ladder up to the cab
#   weight   (loader) a second counterweight block at the tail
#   bullbar  (truck) a guard before the grille
#   visor    (truck) the bed's canopy reaching out over the cab
LOADERS = [
    # name, model file, size, lift, length, fittings, yard colour
    ("Loader1", "loader.glb", 1.00, 0.00, 1.00, (), "yellow"),
    ("Loader2", "loader2.glb", 0.96, -0.08, 1.00, (), "yellow"),
    ("Loader3", "loader3.glb", 0.98, 0.00, 1.00, ("roofbar",), "yellow"),
    ("Loader4", "loader4.glb", 1.07, 0.10, 1.00, ("stacks",), "yellow"),
    ("Loader5", "loader5.glb", 1.14, 0.16, 1.00, ("rails", "roofbar"), "yellow"),
    ("Loader6", "loader6.glb", 1.22, 0.22, 1.00, ("rails", "ladder", "weight"), "yellow"),
    ("Loader7", "loader7.glb", 1.30, 0.28, 1.00, ("rails", "ladder", "weight", "stacks", "roofbar"),
     "yellow"),
]
TRUCKS = [
    ("car1", "truck.glb", 1.00, 0.00, 1.00, (), "orange"),
    ("car2", "truck2.glb", 0.86, -0.06, 0.90, (), "orange"),
    ("car3", "truck3.glb", 0.93, 0.00, 1.00, ("roofbar",), "orange"),
    ("car4", "truck4.glb", 1.04, 0.12, 1.00, ("bullbar",), "orange"),
    ("car5", "truck5.glb", 1.08, 0.22, 1.10, ("bullbar", "stacks"), "orange"),
    ("car6", "truck6.glb", 1.12, 0.32, 1.18, ("bullbar", "ladder", "visor"), "orange"),
    ("car7", "truck7.glb", 1.15, 0.42, 1.25, ("bullbar", "ladder", "visor", "stacks", "roofbar"),
     "orange"),
]

# The wheel collider stands this far above the tyre's centre, the
# suspension's sag at rest. Springs scale with the mass, so the sag stays.
WHEEL_REST_OFFSET = {"loader": 1.054 - 0.7, "truck": 0.889 - 0.55}
# The shovel's corner points, across: narrow enough to lie over the
# smallest bed (its inside is 2.2 m wide at size 1).
LIMIT_HALF_X = 0.75


class Variant:
    def __init__(self, kind, name, model, size, lift, length, fittings, colour):
        self.kind, self.name, self.model = kind, name, model
        self.size, self.lift, self.length = size, lift, length
        self.fittings, self.colour = set(fittings), colour
        self.cut, self.from_z = CAB_CUT[kind], CAB_FROM_Z[kind]
        # How much of the bed's height above its hinge is kept.
        self.bed_depth = 1.0
        if kind == "truck":
            room = BED_RIM_MAX / size - BED_HINGE_Y
            self.bed_depth = min(1.0, room / (BED_RIM_Y - BED_HINGE_Y))

    def point(self, p, region_z=None):
        """Where a point of the first machine lands on this one; `region_z`
        says where along the machine it belongs, when not at its own z."""
        x, y, z = p
        zone = z if region_z is None else region_z
        if y > self.cut and (self.from_z is None or zone > self.from_z):
            y += self.lift
        if self.bed_depth < 1.0 and zone <= self.from_z and y > BED_HINGE_Y:
            y = BED_HINGE_Y + (y - BED_HINGE_Y) * self.bed_depth
        if self.length != 1.0 and z < STRETCH_FROM_Z:
            z = STRETCH_FROM_Z + (z - STRETCH_FROM_Z) * self.length
        return (x * self.size, y * self.size, z * self.size)

    def rigid(self, origin, p):
        """A point of a piece that keeps its shape (a wheel, the driver)."""
        o = self.point(origin)
        return tuple(o[i] + (p[i] - origin[i]) * self.size for i in range(3))

    @property
    def is_base(self):
        return self.size == 1.0 and self.lift == 0.0 and self.length == 1.0 and not self.fittings


def variants(kind):
    table = LOADERS if kind == "loader" else TRUCKS
    return [Variant(kind, *row) for row in table]


def find(kind, index):
    """Variant `index` (1 to 7) of `kind`."""
    return variants(kind)[index - 1]


# -- templates --------------------------------------------------------------

def _add(a, b):
    return tuple(a[i] + b[i] for i in range(3))


def _sub(a, b):
    return tuple(a[i] - b[i] for i in range(3))


def _round(v):
    return [round(c + 0.0, 4) for c in v]


def _box(v, centre, size):
    """A box collider's centre and size once its corners are moved."""
    # A box rises with the part its middle belongs to.
    lo = v.point(tuple(centre[i] - size[i] / 2 for i in range(3)), centre[2])
    hi = v.point(tuple(centre[i] + size[i] / 2 for i in range(3)), centre[2])
    return tuple((lo[i] + hi[i]) / 2 for i in range(3)), tuple(abs(hi[i] - lo[i]) for i in range(3))


def _same(a, b):
    if isinstance(a, (list, tuple)) and isinstance(b, (list, tuple)):
        return len(a) == len(b) and all(_same(x, y) for x, y in zip(a, b))
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return abs(a - b) < 1e-4
    return a == b


def _model_path(v):
    return "models/" + v.model


def _node_changes(v, node, parent_world, parent_new, rotated_parent):
    """The overrides of one template node, and its children's, as a merge."""
    local = tuple(node.get("position", (0, 0, 0)))
    world = _add(parent_world, local)
    name = node.get("name", "")
    is_wheel = name.startswith("Wheel_")
    if rotated_parent:
        # Children of a turned node keep their place relative to it, scaled.
        new_world = None
        new_local = tuple(c * v.size for c in local)
    else:
        if is_wheel:
            centre = (world[0], world[1] - WHEEL_REST_OFFSET[v.kind], world[2])
            moved = v.point(centre)
            new_world = (moved[0], moved[1] + WHEEL_REST_OFFSET[v.kind], moved[2])
        else:
            new_world = v.point(world)
            box = node.get("components", {}).get("BoxCollider")
            if box and "size" in box:
                # A box is centred on its node: the node goes to the middle of
                # its moved corners.
                new_world, _ = _box(v, world, box["size"])
        new_local = _sub(new_world, parent_new)
    out = {"name": name}
    if any(abs(new_local[i] - local[i]) > 1e-4 for i in range(3)):
        out["position"] = _round(new_local)
    rod = _ram_rod(node)
    if rod is not None and not rotated_parent:
        # A ram turned to face its rod's eye: aim it at the moved eye.
        a = math.radians(node["rotation"][0])
        length = rod["position"][2]
        eye = _add(world, (0.0, -math.sin(a) * length, math.cos(a) * length))
        d = _sub(v.point(eye), new_world)
        turned_to = math.degrees(math.atan2(-d[1], d[2]))
        if abs(turned_to - node["rotation"][0]) > 1e-3:
            out["rotation"] = [round(turned_to, 3), 0, 0]
        rod_length = math.sqrt(d[1] ** 2 + d[2] ** 2)
    comps = {}
    for ctype, fields in node.get("components", {}).items():
        if not isinstance(fields, dict):
            continue
        change = {}
        base_model = "models/" + _base_model(v.kind)
        if ctype in ("MeshRenderer", "Animator") and fields.get("model") == base_model:
            change["model"] = _model_path(v)
        if ctype == "BoxCollider" and "size" in fields:
            if rotated_parent:
                change["size"] = _round([c * v.size for c in fields["size"]])
            else:
                change["size"] = _round(_box(v, world, fields["size"])[1])
        if ctype == "WheelCollider":
            mass = v.size ** 3
            change["radius"] = round(fields["radius"] * v.size, 4)
            for key in ("spring", "damperCompression", "damperRelaxation"):
                if key in fields:
                    change[key] = round(fields[key] * mass, 1)
        if ctype == "PitArea":
            for key in ("localPositionEmpty", "localPositionFull", "localScaleEmpty",
                        "localScaleFull"):
                if key in fields:
                    change[key] = _round([c * v.size for c in fields[key]])
        change = {k: val for k, val in change.items() if not _same(val, fields.get(k))}
        if change:
            comps[ctype] = change
    if name in ("Limit0", "Limit1"):
        side = -1 if name == "Limit0" else 1
        out["position"] = _round((side * LIMIT_HALF_X, local[1] * v.size, local[2] * v.size))
    if name == "Load" and "scale" in node and v.size != 1.0:
        out["scale"] = _round([c * v.size for c in node["scale"]])
    if comps:
        out["components"] = comps
    # Below a turned node or a wheel, children keep their place, scaled.
    turned = rotated_parent or bool(node.get("rotation")) or is_wheel
    kids = []
    for child in node.get("children", []):
        merged = _node_changes(v, child, world, new_world if new_world else world, turned)
        if child is rod and not rotated_parent:
            merged.pop("position", None)
            if abs(rod_length - rod["position"][2]) > 1e-4:
                merged["position"] = [0.0, 0.0, round(rod_length, 4)]
        if len(merged) > 1:
            kids.append(merged)
    if kids:
        out["children"] = kids
    return out


def _ram_rod(node):
    """The rod of a ram node: a node turned about x whose one child sits on
    its local +z."""
    turn = node.get("rotation")
    kids = node.get("children", [])
    if not turn or turn[1] or turn[2] or len(kids) != 1:
        return None
    pos = kids[0].get("position", (0, 0, 0))
    return kids[0] if abs(pos[0]) < 1e-6 and abs(pos[1]) < 1e-6 and pos[2] > 0 else None


def _base_model(kind):
    return "loader.glb" if kind == "loader" else "truck.glb"


def base_name(kind):
    return (LOADERS if kind == "loader" else TRUCKS)[0][0]


def _top_speed(name):
    """The machine's top speed at upgrade level 0, from its garage row."""
    with open(os.path.join(ROOT, "assets", "gde_data.json")) as f:
        return json.load(f)[name]["speed"]


def _root_changes(v, base):
    comps = {"PartyBus": {"CarName": v.name}}
    mass = v.size ** 3
    body = base["components"]
    rb = body["Rigidbody"]
    comps["Rigidbody"] = {"mass": round(rb["mass"] * mass), "centerOfMass": _round(v.point(rb["centerOfMass"]))}
    car = body["DrivableCar"]
    # Force at the tyre grows with the mass, and a bigger tyre needs more
    # torque for it; a machine with a higher top speed pulls harder, so each
    # reaches its own in about the same time.
    pull = mass * v.size * _top_speed(v.name) / _top_speed(base_name(v.kind))
    comps["DrivableCar"] = {
        "brake": round(car["brake"] * mass * v.size),
        "engine": {k: round(val * pull) for k, val in car["engine"].items()},
    }
    if v.kind == "loader":
        comps["SnowClearer"] = {"snowRoadWidth": round(body["SnowClearer"]["snowRoadWidth"] * v.size, 3)}
    return comps


def template(v):
    """The file of one machine in play."""
    base_name = "Vehicles/Loader" if v.kind == "loader" else "Vehicles/Truck"
    with open(os.path.join(ROOT, "assets", base_name + ".json")) as f:
        base = json.load(f)
    out = {"template": base_name, "name": v.name}
    out["components"] = _root_changes(v, base) if not v.is_base else {"PartyBus": {"CarName": v.name}}
    kids = []
    for child in base.get("children", []):
        merged = _node_changes(v, child, (0, 0, 0), (0, 0, 0), False)
        if len(merged) > 1:
            kids.append(merged)
    if kids:
        out["children"] = kids
    return out


# The showroom shows the machines nearer one size than they are, so the
# smallest still fills the stage and the biggest still fits it: scaled by
# 1 / extent^0.6, the biggest still looks the biggest.
SHOWROOM_SCALE = {"loader": 0.88, "truck": 0.92}


def showroom(v):
    base = "ShowBus/LoaderBase" if v.kind == "loader" else "ShowBus/TruckBase"
    # The part behind a truck's cab is about 0.6 of its length.
    extent = v.size * (1 + 0.6 * (v.length - 1))
    scale = round(SHOWROOM_SCALE[v.kind] / extent ** 0.6, 3)
    out = {"template": base, "name": v.name, "scale": [scale, scale, scale],
           "components": {"PartyBus": {"CarName": v.name}}}
    if not v.is_base:
        out["components"]["MeshRenderer"] = {"model": _model_path(v)}
    return out


def write(path, data):
    text = json.dumps(data, indent=1)
    # Vectors on one line each, as people write them.
    text = re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def main():
    for kind in ("loader", "truck"):
        for v in variants(kind):
            write(os.path.join(ROOT, "assets", "Bus", v.name + ".json"), template(v))
            write(os.path.join(ROOT, "assets", "ShowBus", v.name + ".json"), showroom(v))
            print(f"assets/Bus/{v.name}.json, assets/ShowBus/{v.name}.json")


if __name__ == "__main__":
    sys.exit(main())
