"""Writes the small props of a building site as one glTF: mission markers (ring,
beacon, arrow), a stone, pine trees, a house and a street lamp. Low-poly with
flat faces and vertex colours darkened towards the ground, as a cheap occlusion.

    python3 art/models/site_props.py assets/models/site_props.gltf

Plain Python, no Blender: the output is the same bytes on every run."""

import base64
import json
import math
import struct
import sys

SNOW = (0.86, 0.9, 0.96)
BARK = (0.33, 0.22, 0.14)
NEEDLES = (0.12, 0.36, 0.24)
WALL = (0.78, 0.52, 0.34)
ROOF = (0.55, 0.16, 0.12)
WINDOW = (0.95, 0.82, 0.45)
METAL = (0.28, 0.3, 0.33)
LAMP = (1.0, 0.93, 0.7)
ROCK = (0.45, 0.44, 0.42)
WHITE = (1.0, 1.0, 1.0)


class Mesh:
    """Triangles with one normal a face, so every face reads as a facet."""

    def __init__(self, name, material):
        self.name, self.material = name, material
        self.positions, self.normals, self.colours = [], [], []
        self.centre = (0.0, 1.0, 0.0)  # faces turn away from it: every piece is convex

    def tri(self, a, b, c, colour, shade_height=2.5):
        u = [b[i] - a[i] for i in range(3)]
        v = [c[i] - a[i] for i in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        length = math.sqrt(sum(x * x for x in n)) or 1.0
        n = [x / length for x in n]
        middle = [(a[i] + b[i] + c[i]) / 3 for i in range(3)]
        if sum(n[i] * (middle[i] - self.centre[i]) for i in range(3)) < 0:
            n = [-x for x in n]
            b, c = c, b
        # Written mirrored in x, with the order turned so the face is counter-clockwise in glTF.
        for p in (a, c, b):
            dark = 0.62 + 0.38 * min(1.0, max(0.0, p[1] / shade_height))
            # glTF is right-handed; the game mirrors x on loading.
            self.positions.append((-p[0], p[1], p[2]))
            self.normals.append((-n[0], n[1], n[2]))
            self.colours.append(tuple(c * dark for c in colour) + (1.0,))

    def quad(self, a, b, c, d, colour, shade_height=2.5):
        self.tri(a, b, c, colour, shade_height)
        self.tri(a, c, d, colour, shade_height)


def ring(points, radius, y, offset=0.0):
    return [(radius * math.sin(2 * math.pi * (i + offset) / points), y,
             radius * math.cos(2 * math.pi * (i + offset) / points)) for i in range(points)]


def frustum(mesh, sides, r0, r1, y0, y1, colour, cap=True, shade=2.5, offset=0.0):
    mesh.centre = (0.0, (y0 + y1) / 2 if r1 > 0 else y0 + (y1 - y0) / 4, 0.0)
    lo, hi = ring(sides, r0, y0, offset), ring(sides, r1, y1, offset)
    for i in range(sides):
        j = (i + 1) % sides
        if r1 > 0:
            mesh.quad(lo[i], hi[i], hi[j], lo[j], colour, shade)
        else:
            mesh.tri(lo[i], (0, y1, 0), lo[j], colour, shade)
    if cap and r1 > 0:
        for i in range(sides):
            mesh.tri((0, y1, 0), hi[(i + 1) % sides], hi[i], colour, shade)


def box(mesh, x0, y0, z0, x1, y1, z1, colour, shade=2.5):
    mesh.centre = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
    p = [(x, y, z) for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (1, 5, 7, 3), (0, 2, 6, 4)]
    for a, b, c, d in faces:
        mesh.quad(p[a], p[b], p[c], p[d], colour, shade)


def goal_ring():
    m = Mesh("Ring", "Marker")
    m.centre = (0.0, -1.0, 0.0)
    sides, inner, outer, y = 40, 2.6, 3.2, 0.04
    a, b = ring(sides, inner, y), ring(sides, outer, y)
    for i in range(sides):
        j = (i + 1) % sides
        m.quad(a[i], a[j], b[j], b[i], WHITE, 0.01)
    return m


def beacon():
    m = Mesh("Beacon", "Glow")
    frustum(m, 24, 2.9, 2.9, 0.0, 6.0, WHITE, cap=False, shade=0.01)
    return m


def arrow():
    m = Mesh("Arrow", "Marker")
    # A chevron pointing along +z, 0.35 m thick.
    outline = [(0, 1.6), (1.3, 0.2), (0.55, 0.2), (0.55, -1.4), (-0.55, -1.4), (-0.55, 0.2),
               (-1.3, 0.2)]
    top, bottom = 0.35, 0.0
    m.centre = (0.0, 0.17, -0.3)
    pts_top = [(x, top, z) for x, z in outline]
    pts_bottom = [(x, bottom, z) for x, z in outline]
    fan = [(0, 1, 2), (0, 2, 5), (0, 5, 6), (2, 3, 4), (2, 4, 5)]
    for a, b, c in fan:
        m.tri(pts_top[a], pts_top[c], pts_top[b], WHITE, 0.01)
        m.tri(pts_bottom[a], pts_bottom[b], pts_bottom[c], WHITE, 0.01)
    for i in range(len(outline)):
        j = (i + 1) % len(outline)
        m.quad(pts_bottom[i], pts_bottom[j], pts_top[j], pts_top[i], WHITE, 0.01)
    return m


def stone():
    m = Mesh("Stone", "Trim")
    m.centre = (0.0, 0.75, 0.0)
    sides, rows = 9, 4
    rings = []
    for r in range(rows + 1):
        t = r / rows
        radius = math.sin(math.pi * t) * (0.95 + 0.12 * ((r * 5) % 3 - 1))
        rings.append([(radius * math.sin(2 * math.pi * (i + 0.5 * r) / sides) * (1 + 0.1 * (i % 3)),
                       0.75 - 0.75 * math.cos(math.pi * t),
                       radius * math.cos(2 * math.pi * (i + 0.5 * r) / sides)) for i in range(sides)])
    for r in range(rows):
        for i in range(sides):
            j = (i + 1) % sides
            m.quad(rings[r][i], rings[r + 1][i], rings[r + 1][j], rings[r][j], ROCK, 1.5)
    return m


def pine():
    m = Mesh("Pine", "Trim")
    frustum(m, 7, 0.22, 0.16, 0.0, 1.2, BARK, shade=6)
    for k, (r, y0, y1) in enumerate([(1.7, 1.0, 3.2), (1.35, 2.4, 4.4), (0.95, 3.6, 5.6)]):
        frustum(m, 8, r, 0.0, y0, y1, NEEDLES, shade=6, offset=0.5 * k)
        frustum(m, 8, r * 0.98, r * 0.55, y0 - 0.02, y0 + 0.35, SNOW, cap=False, shade=6,
                offset=0.5 * k)
    return m


def house():
    m = Mesh("House", "Trim")
    w, d, h = 3.2, 4.0, 2.8
    box(m, -w, 0, -d, w, h, d, WALL, 4)
    ridge = h + 2.2
    eave = 0.5
    m.centre = (0.0, h, 0.0)
    m.quad((-w - eave, h - 0.2, -d - eave), (-w - eave, h - 0.2, d + eave), (0, ridge, d + eave),
           (0, ridge, -d - eave), ROOF, 6)
    m.quad((w + eave, h - 0.2, d + eave), (w + eave, h - 0.2, -d - eave), (0, ridge, -d - eave),
           (0, ridge, d + eave), ROOF, 6)
    m.tri((-w, h, -d), (0, ridge - 0.3, -d), (w, h, -d), WALL, 6)
    m.tri((w, h, d), (0, ridge - 0.3, d), (-w, h, d), WALL, 6)
    for x in (-1.6, 1.6):
        box(m, x - 0.6, 1.0, -d - 0.05, x + 0.6, 2.0, -d + 0.02, WINDOW, 0.01)
    box(m, -0.6, 0, d - 0.02, 0.6, 2.0, d + 0.05, BARK, 4)
    box(m, 1.2, h, -1.0, 1.9, ridge + 0.3, -0.3, WALL, 6)
    return m


def lamp():
    m = Mesh("Lamp", "Trim")
    frustum(m, 6, 0.12, 0.09, 0.0, 4.4, METAL, shade=5)
    box(m, -0.08, 4.3, -0.05, 0.08, 4.45, 1.0, METAL, 5)
    box(m, -0.3, 4.05, 0.7, 0.3, 4.35, 1.3, METAL, 5)
    m.centre = (0.0, 5.0, 1.0)
    m.quad((-0.26, 4.04, 0.74), (0.26, 4.04, 0.74), (0.26, 4.04, 1.26), (-0.26, 4.04, 1.26), LAMP,
           0.01)
    return m


MATERIALS = {
    "Trim": {"name": "Trim", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1],
                                                       "metallicFactor": 0, "roughnessFactor": 1}},
    "Marker": {"name": "Marker", "pbrMetallicRoughness": {
        "baseColorFactor": [1.0, 0.78, 0.1, 1], "metallicFactor": 0, "roughnessFactor": 1},
        "emissiveFactor": [0.5, 0.38, 0.05]},
    "Glow": {"name": "Glow", "alphaMode": "BLEND", "doubleSided": True, "pbrMetallicRoughness": {
        "baseColorFactor": [1.0, 0.82, 0.2, 0.28], "metallicFactor": 0, "roughnessFactor": 1}},
}


def main(out):
    write(out, [goal_ring(), beacon(), arrow(), stone(), pine(), house(), lamp()], "site_props.py")


def write(out, meshes, generator):
    """One node a mesh, vertex-coloured, in one self-contained glTF."""
    materials = list(MATERIALS)
    blob = b""
    views, accessors, doc_meshes, nodes = [], [], [], []
    for index, mesh in enumerate(meshes):
        base = len(accessors)
        for data, fmt, kind in ((mesh.positions, "<3f", "VEC3"), (mesh.normals, "<3f", "VEC3"),
                                (mesh.colours, "<4f", "VEC4")):
            chunk = b"".join(struct.pack(fmt, *d) for d in data)
            views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(chunk)})
            accessor = {"bufferView": len(views) - 1, "componentType": 5126,
                        "count": len(data), "type": kind}
            if kind == "VEC3" and fmt == "<3f" and data is mesh.positions:
                accessor["min"] = [min(p[i] for p in data) for i in range(3)]
                accessor["max"] = [max(p[i] for p in data) for i in range(3)]
            accessors.append(accessor)
            blob += chunk
        doc_meshes.append({"name": mesh.name, "primitives": [{
            "attributes": {"POSITION": base, "NORMAL": base + 1, "COLOR_0": base + 2},
            "material": materials.index(mesh.material)}]})
        nodes.append({"name": mesh.name, "mesh": index})
    doc = {
        "asset": {"version": "2.0", "generator": "tipper " + generator},
        "scene": 0,
        "scenes": [{"nodes": list(range(len(nodes)))}],
        "nodes": nodes,
        "meshes": doc_meshes,
        "materials": [MATERIALS[m] for m in materials],
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," +
                            base64.b64encode(blob).decode()}],
        "bufferViews": views,
        "accessors": accessors,
    }
    with open(out, "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1])
