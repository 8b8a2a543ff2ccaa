"""Shared pieces of the map generators: relief sampled into grids, road
ribbons, painted marks, a deterministic glTF writer and the nodes of a map
template. Plain Python; every output is the same bytes on every run.

Game space: x right, y up, z forward, metres. glTF is right-handed, so the
writer mirrors x (the game mirrors it back when it loads the model).

The ground is split by surface into the five shared materials that a map's
skin dresses (Materials/Ground/road, ground, cliff, two, bottom): the chosen
map swaps their pictures, so a level's ground looks right under any of them.
"""

import base64
import json
import math
import os
import struct

TEXTURE_METRES = 8.0  # one ground picture covers this many metres


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def wobble(x, z):
    """A fixed, smooth unevenness: sums of sines, no randomness."""
    return (math.sin(x * 0.071 + 1.3) * math.cos(z * 0.053 + 0.4) +
            0.5 * math.sin(x * 0.19 - z * 0.13 + 2.1) +
            0.25 * math.cos(x * 0.41 + z * 0.37))


def rand(i, k):
    """A fixed pseudo-random number in [0, 1) for item i, channel k."""
    v = math.sin(i * 12.9898 + k * 78.233) * 43758.5453
    return v - math.floor(v)


def srgb_to_linear(c):
    return tuple(v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in c)


def linear_rgba(srgb):
    return srgb_to_linear(srgb) + (1.0,)


class MeshOut:
    """Vertices and triangles of one glTF node, in game space."""

    def __init__(self):
        self.positions, self.normals, self.colours, self.uvs, self.indices = [], [], [], [], []

    def vertex(self, p, n, c=(1.0, 1.0, 1.0, 1.0), uv=(0.0, 0.0)):
        self.positions.append((-p[0], p[1], p[2]))
        self.normals.append((-n[0], n[1], n[2]))
        self.colours.append(c)
        self.uvs.append(uv)
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        """Corners clockwise seen from outside, as the engine's front faces
        are; the mirror into glTF turns the winding, so they are written the
        other way."""
        self.indices += [a, c, b]

    def quad(self, a, b, c, d):
        self.triangle(a, b, c)
        self.triangle(a, c, d)

    def triangles(self):
        return len(self.indices) // 3


def normal_of(height, x, z, e=0.5):
    hx = height(x + e, z) - height(x - e, z)
    hz = height(x, z + e) - height(x, z - e)
    n = (-hx, 2 * e, -hz)
    length = math.sqrt(sum(v * v for v in n))
    return tuple(v / length for v in n)


def ground_grid(outs, height, surface, shade, x0, x1, step, skip=None):
    """A square grid of the relief from x0 to x1 on both axes. `surface(x, z,
    slope)` names the mesh of `outs` that a cell goes to, `shade(x, z)` the
    vertex colour; `skip(x, z)` leaves a cell out. Pictures repeat every
    TEXTURE_METRES."""
    count = int(round((x1 - x0) / step))
    verts = {}

    def vert(name, i, j):
        key = (name, i, j)
        if key not in verts:
            x, z = x0 + i * step, x0 + j * step
            y = height(x, z)
            if name == "cliff":
                # Rock faces take their picture from the side, so its strata lie level.
                uv = ((x + z) / TEXTURE_METRES, -y / TEXTURE_METRES)
            else:
                uv = (x / TEXTURE_METRES, z / TEXTURE_METRES)
            verts[key] = outs[name].vertex((x, y, z), normal_of(height, x, z), shade(x, z), uv)
        return verts[key]

    for j in range(count):
        for i in range(count):
            cx, cz = x0 + (i + 0.5) * step, x0 + (j + 0.5) * step
            if skip and skip(cx, cz):
                continue
            # Each triangle picks its own surface, so the edge of a rock face
            # follows the relief at half the grid's step.
            for tri in (((i, j), (i, j + 1), (i + 1, j + 1)), ((i, j), (i + 1, j + 1), (i + 1, j))):
                p = [(x0 + u * step, x0 + v * step) for u, v in tri]
                y = [height(x, z) for x, z in p]
                ux, uy, uz = p[1][0] - p[0][0], y[1] - y[0], p[1][1] - p[0][1]
                vx, vy, vz = p[2][0] - p[0][0], y[2] - y[0], p[2][1] - p[0][1]
                nx, ny, nz = uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx
                slope = math.sqrt(max(0.0, 1 - ny * ny / (nx * nx + ny * ny + nz * nz)))
                name = surface(sum(x for x, _ in p) / 3, sum(z for _, z in p) / 3, slope)
                outs[name].triangle(*(vert(name, u, v) for u, v in tri))  # clockwise from above


def nearest_on(polylines, x, z):
    """Distance to the nearest centre line of `polylines` (lists of (x, y, z))
    and that line's own height there."""
    best = (1e9, 0.0)
    for line in polylines:
        for (ax, ay, az), (bx, by, bz) in zip(line, line[1:]):
            dx, dz = bx - ax, bz - az
            length2 = dx * dx + dz * dz
            t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / length2))
            d = math.hypot(x - ax - dx * t, z - az - dz * t)
            if d < best[0]:
                best = (d, ay + (by - ay) * t)
    return best


def samples_along(line, step):
    """Points every `step` metres along a polyline with the distance travelled
    and the direction (x, z) there; corners take the mean of both sides."""
    out = []
    travelled = 0.0
    for k, ((ax, ay, az), (bx, by, bz)) in enumerate(zip(line, line[1:])):
        length = math.hypot(bx - ax, bz - az)
        ux, uz = (bx - ax) / length, (bz - az) / length
        n = max(1, int(math.ceil(length / step)))
        last = k == len(line) - 2
        for s in range(n + (1 if last else 0)):
            t = s / n
            dx, dz = ux, uz
            if s == 0 and k > 0:
                px, _, pz = line[k - 1]
                pl = math.hypot(ax - px, az - pz)
                dx, dz = ux + (ax - px) / pl, uz + (az - pz) / pl
                norm = math.hypot(dx, dz)
                dx, dz = dx / norm, dz / norm
            out.append((ax + (bx - ax) * t, az + (bz - az) * t, travelled + length * t, dx, dz))
        travelled += length
    return out


def ribbon(out, line, half_width, height, lift, step=2.0, shade=None):
    """A strip `half_width` each side of a polyline, lying `lift` above the
    relief: u runs across it (0 to 1), v along it, one picture a width."""
    rows = []
    for x, z, along, dx, dz in samples_along(line, step):
        row = []
        # Right of travel is (dz, -dx) in the game's x-right, z-forward plane.
        for side, u in ((1, 0.0), (-1, 1.0)):
            px, pz = x + side * dz * half_width, z - side * dx * half_width
            c = shade(px, pz) if shade else (1.0, 1.0, 1.0, 1.0)
            row.append(out.vertex((px, height(px, pz) + lift, pz), normal_of(height, px, pz), c,
                                  (u, along / (2 * half_width))))
        rows.append(row)
    for (right0, left0), (right1, left1) in zip(rows, rows[1:]):
        out.quad(right0, left0, left1, right1)


def patch(out, x0, z0, x1, z1, height, lift, step=2.5, shade=None):
    """A rectangle of ground lying `lift` above the relief."""
    nx, nz = max(1, int(round((x1 - x0) / step))), max(1, int(round((z1 - z0) / step)))
    index = {}
    for j in range(nz + 1):
        for i in range(nx + 1):
            x, z = x0 + (x1 - x0) * i / nx, z0 + (z1 - z0) * j / nz
            c = shade(x, z) if shade else (1.0, 1.0, 1.0, 1.0)
            index[(i, j)] = out.vertex((x, height(x, z) + lift, z), normal_of(height, x, z), c,
                                       (x / TEXTURE_METRES, z / TEXTURE_METRES))
    for j in range(nz):
        for i in range(nx):
            out.quad(index[(i, j)], index[(i, j + 1)], index[(i + 1, j + 1)], index[(i + 1, j)])


def flat_quad(out, corners, colour):
    """Four game points clockwise seen from above, facing up."""
    up = (0.0, 1.0, 0.0)
    i = [out.vertex(p, up, colour) for p in corners]
    out.quad(*i)


def box(out, centre, size, colour):
    """A box without a bottom, flat shaded: four sides and a top."""
    cx, cy, cz = centre
    hx, hy, hz = (v / 2 for v in size)
    faces = [  # outward normal, corners clockwise seen from outside
        ((0, 1, 0), [(-hx, hy, -hz), (-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz)]),
        ((0, 0, 1), [(-hx, -hy, hz), (hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz)]),
        ((0, 0, -1), [(hx, -hy, -hz), (-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz)]),
        ((1, 0, 0), [(hx, -hy, hz), (hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz)]),
        ((-1, 0, 0), [(-hx, -hy, -hz), (-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz)]),
    ]
    for normal, corners in faces:
        i = [out.vertex((cx + px, cy + py, cz + pz), normal, colour) for px, py, pz in corners]
        out.quad(*i)


def write_gltf(path, meshes, generator):
    """`meshes`: (node name, MeshOut, material name) in order; each node has
    one primitive with positions, normals, colours and picture coordinates."""
    blob = b""
    views, accessors, gl_meshes, nodes, materials = [], [], [], [], []

    def add(data, fmt, kind, component=5126, bounds=False, target=34962):
        nonlocal blob
        offset = len(blob)
        blob += b"".join(struct.pack(fmt, *v) if isinstance(v, tuple) else struct.pack(fmt, v)
                         for v in data)
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob) - offset,
                      "target": target})
        acc = {"bufferView": len(views) - 1, "componentType": component, "count": len(data),
               "type": kind}
        if bounds:
            acc["min"] = [round(min(p[k] for p in data), 4) for k in range(3)]
            acc["max"] = [round(max(p[k] for p in data), 4) for k in range(3)]
        accessors.append(acc)
        return len(accessors) - 1

    for name, m, material in meshes:
        if not m.indices:
            continue
        if material not in materials:
            materials.append(material)
        attributes = {
            "POSITION": add(m.positions, "<3f", "VEC3", bounds=True),
            "NORMAL": add(m.normals, "<3f", "VEC3"),
            "COLOR_0": add(m.colours, "<4f", "VEC4"),
            "TEXCOORD_0": add(m.uvs, "<2f", "VEC2"),
        }
        indices = add(m.indices, "<I", "SCALAR", component=5125, target=34963)
        gl_meshes.append({"name": name, "primitives": [{
            "attributes": attributes, "indices": indices,
            "material": materials.index(material)}]})
        nodes.append({"name": name, "mesh": len(gl_meshes) - 1})
    doc = {
        "asset": {"version": "2.0", "generator": generator},
        "scene": 0,
        "scenes": [{"nodes": list(range(len(nodes)))}],
        "nodes": nodes,
        "meshes": gl_meshes,
        "materials": [{"name": m, "pbrMetallicRoughness": {
            "baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0, "roughnessFactor": 1}}
            for m in materials],
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," +
                            base64.b64encode(blob).decode()}],
        "bufferViews": views,
        "accessors": accessors,
    }
    with open(path, "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")


# -- template nodes --------------------------------------------------------------

def node(name, position, yaw=0.0, components=None, children=None):
    out = {"name": name, "position": [round(v, 3) for v in position]}
    if yaw:
        out["rotation"] = [0, round(yaw, 2), 0]
    if components:
        out["components"] = components
    if children:
        out["children"] = children
    return out


def renderer(model_path, node_name=None, materials=None):
    r = {"model": model_path, "static": True}
    if node_name:
        r["node"] = node_name
    if materials:
        r["materials"] = materials
    return r


SURFACES = ("ground", "cliff", "two", "road", "bottom")
# What vehicles stand on: the relief and the paving on it. Roads lie a few
# centimetres above and are only seen; paving lies lower still, so that a
# wheel meets no kerb where it starts and the lanes show across it.
STANDING_SURFACES = ("ground", "cliff", "two", "bottom")
PATCH_LIFT = 0.03  # metres


def ground_nodes(model_path, colliders):
    """The template nodes that draw each surface with its shared material;
    `colliders` names the surfaces that vehicles stand on."""
    out = []
    for surface in SURFACES:
        components = {"MeshRenderer": renderer(model_path, surface.capitalize(),
                                               [f"Materials/Ground/{surface}"])}
        if surface in colliders:
            components["MeshCollider"] = {"model": model_path, "node": surface.capitalize()}
        out.append(node(surface.capitalize(), (0, 0, 0), 0.0, components))
    return out


# -- shared by the map generators -------------------------------------------------

def memoised(height):
    """`height(x, z)` remembered per point: the relief is asked for the same
    points many times over (grid, normals, ribbons, marks)."""
    seen = {}

    def cached(x, z):
        key = (x, z)
        if key not in seen:
            seen[key] = height(x, z)
        return seen[key]

    return cached


ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def body_slot(path):
    """The index of the "Body" material in an exported prop: the slot a map
    paints. Props list their materials in the order their pieces first use them."""
    with open(os.path.join(ASSETS, path), "rb") as f:
        data = f.read()
    length = struct.unpack_from("<I", data, 12)[0]
    names = [m.get("name") for m in json.loads(data[20:20 + length]).get("materials", [])]
    return names.index("Body") if "Body" in names else None


def model(path, colour=None):
    """A prop's renderer; with `colour`, its "Body" material wears that paint."""
    if not colour:
        return renderer(path)
    slot = body_slot(path)
    if slot is None:
        return renderer(path)
    return renderer(path, None, [None] * slot + [{"shader": "Lit", "_Color": colour}])


def prop(name, position, yaw, path, colour=None, collider=None):
    """A prop node; `collider` is ("box", size, centre), ("sphere", radius,
    centre) or ("capsule", radius, height, centre)."""
    components = {"MeshRenderer": model(path, colour)}
    if collider:
        kind = collider[0]
        if kind == "box":
            components["BoxCollider"] = {"size": [round(v, 3) for v in collider[1]],
                                         "center": [round(v, 3) for v in collider[2]]}
        elif kind == "sphere":
            components["SphereCollider"] = {"radius": collider[1], "center": list(collider[2])}
        else:
            components["CapsuleCollider"] = {"radius": collider[1], "height": collider[2],
                                             "center": list(collider[3])}
    return node(name, position, yaw, components)


def dashes(out, line, height, colour, dash=3.0, gap=4.0, offset=0.0, width=0.24, lift=0.1,
           skip=None):
    """Painted dashes along a polyline, `offset` metres right of its centre
    (negative: left); a `gap` of 0 paints a solid line in `dash` lengths."""
    for (ax, _, az), (bx, _, bz) in zip(line, line[1:]):
        length = math.hypot(bx - ax, bz - az)
        ux, uz = (bx - ax) / length, (bz - az) / length
        s = 1.0 if gap else 0.0
        while s + 0.5 < length:
            e = min(length, s + dash)
            corners = []
            for t, side in ((s, -1), (e, -1), (e, 1), (s, 1)):
                across = offset + side * width / 2
                x = ax + ux * t + uz * across
                z = az + uz * t - ux * across
                if skip and skip(x, z):
                    corners = []
                    break
                corners.append((x, height(x, z) + lift, z))
            if len(corners) == 4:
                flat_quad(out, corners, colour)
            s = e + gap


def posts(out, line, height, distance, every, colours, skip=None, first=6.0):
    """Marker posts both sides of a polyline, `distance` from its centre: a dark
    post with a coloured top."""
    dark, top = colours
    for (ax, _, az), (bx, _, bz) in zip(line, line[1:]):
        length = math.hypot(bx - ax, bz - az)
        ux, uz = (bx - ax) / length, (bz - az) / length
        s = first
        while s < length:
            for side in (-1, 1):
                x = ax + ux * s - uz * side * distance
                z = az + uz * s + ux * side * distance
                if skip and skip(x, z):
                    continue
                y = height(x, z)
                box(out, (x, y + 0.55, z), (0.12, 1.1, 0.12), dark)
                box(out, (x, y + 1.3, z), (0.12, 0.4, 0.12), top)
            s += every


def ground_meshes(height, surface, shade, inner, inner_step, outer, outer_step, skip=None,
                  far_surface=None):
    """The five surfaces' meshes: a fine grid over -inner..inner, a coarse
    "bottom" grid beyond it out to `outer`. `skip(x, z)` leaves cells out of both;
    `far_surface(x, z, slope)` may send far cells to another surface than "bottom"."""
    outs = {name: MeshOut() for name in SURFACES}
    ground_grid(outs, height, surface, shade, -inner, inner, inner_step, skip=skip)

    def outside(x, z):
        return (abs(x) < inner - 1 and abs(z) < inner - 1) or bool(skip and skip(x, z))

    ground_grid(outs, height, far_surface or (lambda x, z, slope: "bottom"), shade, -outer, outer,
                outer_step, skip=outside)
    return outs


def write_map(gltf_path, template_path, outs, extra, template, generator):
    """Writes the ground model (the five surfaces, then `extra`: (node, MeshOut,
    material) in order) and the map template; prints the triangles of each."""
    meshes = [(name.capitalize(), out, name) for name, out in outs.items()] + list(extra)
    write_gltf(gltf_path, meshes, generator)
    with open(template_path, "w") as f:
        json.dump(template, f, indent=1)
        f.write("\n")
    print(gltf_path + ": " + ", ".join(f"{name} {m.triangles()}" for name, m, _ in meshes) +
          " triangles")


def map_template(name, model_path, groups, extra_nodes=()):
    """A site's template: its ground surfaces, any extra nodes (water), the road
    marks, then one parent per (name, children) group of props."""
    return {
        "name": name,
        "children": ground_nodes(model_path, colliders=STANDING_SURFACES) + list(extra_nodes) + [
            node("RoadMarks", (0, 0, 0), 0.0, {"MeshRenderer": renderer(model_path, "RoadMarks")}),
        ] + [{"name": group, "children": children} for group, children in groups],
    }

