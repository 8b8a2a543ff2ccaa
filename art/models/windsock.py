"""Writes a windsock on a pole as glTF: the pole, and a striped sock of two
segments that sways in the wind (the clip "Sway"), for the animator.

    python3 art/models/windsock.py assets/models/windsock.gltf

Plain Python, no Blender: the output is the same bytes on every run."""

import base64
import json
import math
import struct
import sys

ORANGE = (0.9, 0.22, 0.03, 1.0)  # glTF colours are linear
WHITE = (0.85, 0.85, 0.85, 1.0)
GREY = (0.32, 0.33, 0.36, 1.0)
POLE_HEIGHT = 4.0          # metres
UPPER_LENGTH = 1.1
LOWER_LENGTH = 1.0
SWAY_SECONDS = 4.0         # one full sway
KEYS = 16                  # keys a sway


def box(lo, hi, colour, out):
    """Appends a box from corner lo to corner hi, faces wound counter-clockwise from outside."""
    positions, normals, colours, indices = out
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    faces = [
        ((1, 0, 0), [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)]),
        ((-1, 0, 0), [(x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0)]),
        ((0, 1, 0), [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)]),
        ((0, -1, 0), [(x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1)]),
        ((0, 0, 1), [(x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1)]),
        ((0, 0, -1), [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)]),
    ]
    for normal, corners in faces:
        base = len(positions)
        positions += corners
        normals += [normal] * 4
        colours += [colour] * 4
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]


def striped(length, start_half, end_half, out):
    """A sock segment along +z in bands, narrowing from start_half to end_half."""
    bands = 3
    for i in range(bands):
        z0, z1 = length * i / bands, length * (i + 1) / bands
        half = start_half + (end_half - start_half) * (i + 0.5) / bands
        box((-half, -half, z0), (half, half, z1), ORANGE if i % 2 == 0 else WHITE, out)


def yaw_pitch(yaw_degrees, pitch_degrees):
    """A quaternion (x, y, z, w): a turn about y, then a droop about x."""
    y, p = math.radians(yaw_degrees) / 2, math.radians(pitch_degrees) / 2
    qy = (0.0, math.sin(y), 0.0, math.cos(y))
    qx = (math.sin(p), 0.0, 0.0, math.cos(p))
    ax, ay, az, aw = qy
    bx, by, bz, bw = qx
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def main(out):
    meshes = []
    for build in (
        lambda o: box((-0.06, 0, -0.06), (0.06, POLE_HEIGHT, 0.06), GREY, o),
        lambda o: striped(UPPER_LENGTH, 0.26, 0.2, o),
        lambda o: striped(LOWER_LENGTH, 0.18, 0.12, o),
    ):
        data = ([], [], [], [])
        build(data)
        meshes.append(data)

    blob = b""
    views, accessors = [], []

    def add(raw, count, kind, component=5126, extra=None):
        nonlocal blob
        while len(blob) % 4:
            blob += b"\0"
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(raw)})
        blob += raw
        accessor = {"bufferView": len(views) - 1, "componentType": component, "count": count,
                    "type": kind}
        accessor.update(extra or {})
        accessors.append(accessor)
        return len(accessors) - 1

    gltf_meshes = []
    for name, (positions, normals, colours, indices) in zip(("Pole", "Upper", "Lower"), meshes):
        lo = [min(p[i] for p in positions) for i in range(3)]
        hi = [max(p[i] for p in positions) for i in range(3)]
        attributes = {
            "POSITION": add(b"".join(struct.pack("<3f", *p) for p in positions), len(positions),
                            "VEC3", extra={"min": lo, "max": hi}),
            "NORMAL": add(b"".join(struct.pack("<3f", *n) for n in normals), len(normals), "VEC3"),
            "COLOR_0": add(b"".join(struct.pack("<4f", *c) for c in colours), len(colours), "VEC4"),
        }
        index = add(struct.pack("<%dH" % len(indices), *indices), len(indices), "SCALAR", 5123)
        gltf_meshes.append({"name": name, "primitives": [
            {"attributes": attributes, "indices": index, "material": 0}]})

    # The sock swings across the wind and droops as it slackens; the tip lags.
    times = [SWAY_SECONDS * k / KEYS for k in range(KEYS + 1)]
    upper = [yaw_pitch(25 * math.sin(2 * math.pi * t / SWAY_SECONDS),
                       8 + 6 * math.sin(4 * math.pi * t / SWAY_SECONDS)) for t in times]
    lower = [yaw_pitch(30 * math.sin(2 * math.pi * t / SWAY_SECONDS - 1.0),
                       10 + 8 * math.sin(4 * math.pi * t / SWAY_SECONDS - 1.0)) for t in times]
    time_accessor = add(struct.pack("<%df" % len(times), *times), len(times), "SCALAR",
                        extra={"min": [0.0], "max": [SWAY_SECONDS]})
    samplers = []
    for keys in (upper, lower):
        values = add(b"".join(struct.pack("<4f", *q) for q in keys), len(keys), "VEC4")
        samplers.append({"input": time_accessor, "output": values, "interpolation": "LINEAR"})

    doc = {
        "asset": {"version": "2.0", "generator": "tipper windsock.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [
            {"name": "Windsock", "children": [1, 2]},
            {"name": "Pole", "mesh": 0},
            {"name": "Upper", "mesh": 1, "translation": [0, POLE_HEIGHT - 0.25, 0.06],
             "children": [3]},
            {"name": "Lower", "mesh": 2, "translation": [0, 0, UPPER_LENGTH]},
        ],
        "meshes": gltf_meshes,
        "materials": [{"name": "Trim", "pbrMetallicRoughness": {
            "baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0, "roughnessFactor": 1}}],
        "animations": [{"name": "Sway", "samplers": samplers, "channels": [
            {"sampler": 0, "target": {"node": 2, "path": "rotation"}},
            {"sampler": 1, "target": {"node": 3, "path": "rotation"}},
        ]}],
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
