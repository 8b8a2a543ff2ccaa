"""Writes a flat square of ground as glTF: a grid of quads with vertex colours
that vary a little, so a large plane does not look like one flat colour.

    python3 art/models/ground.py assets/models/ground.gltf

Plain Python, no Blender: the output is the same bytes on every run."""

import base64
import json
import struct
import sys

SIZE = 60.0        # metres along each side
CELLS = 60         # quads along each side
BASE = (0.60, 0.66, 0.76)  # packed snow; glTF colours are linear, shown brighter
DRIFT = 0.10       # broad drifts, a few metres across
GRAIN = 0.05       # crust from one quad to the next


def hash01(i, j):
    # A fixed integer hash: no randomness, so the file repeats.
    h = (i * 73856093) ^ (j * 19349663)
    h = (h ^ (h >> 13)) * 1274126177
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def shade(i, j):
    drift = ((i * 7 + j * 13) % 11) / 10.0 - 0.5
    grain = hash01(i, j) - 0.5
    lift = drift * DRIFT + grain * GRAIN
    # Hollows take a little more blue, as snow in shade does.
    tint = (1.0, 1.0, 1.0 - min(lift, 0.0))
    return tuple(max(0.0, min(1.0, (c + lift) * t)) for c, t in zip(BASE, tint))


def main(out):
    positions, normals, colours, indices = [], [], [], []
    step = SIZE / CELLS
    half = SIZE / 2
    for j in range(CELLS + 1):
        for i in range(CELLS + 1):
            # glTF is right-handed; the game mirrors x on loading.
            positions.append((-(i * step - half), 0.0, j * step - half))
            normals.append((0.0, 1.0, 0.0))
            colours.append(shade(i, j) + (1.0,))
    row = CELLS + 1
    for j in range(CELLS):
        for i in range(CELLS):
            a, b = j * row + i, j * row + i + 1
            c, d = (j + 1) * row + i, (j + 1) * row + i + 1
            indices += [a, b, c, b, d, c]

    blob = b"".join(struct.pack("<3f", *p) for p in positions)
    normal_offset = len(blob)
    blob += b"".join(struct.pack("<3f", *n) for n in normals)
    colour_offset = len(blob)
    blob += b"".join(struct.pack("<4f", *c) for c in colours)
    index_offset = len(blob)
    blob += b"".join(struct.pack("<I", i) for i in indices)

    count = len(positions)
    doc = {
        "asset": {"version": "2.0", "generator": "tipper ground.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Ground", "mesh": 0}],
        "meshes": [{"name": "Ground", "primitives": [{
            "attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2},
            "indices": 3, "material": 0}]}],
        "materials": [{"name": "Ground", "pbrMetallicRoughness": {
            "baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0, "roughnessFactor": 1}}],
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," +
                            base64.b64encode(blob).decode()}],
        "bufferViews": [
            {"buffer": 0, "byteOffset": 0, "byteLength": normal_offset},
            {"buffer": 0, "byteOffset": normal_offset, "byteLength": colour_offset - normal_offset},
            {"buffer": 0, "byteOffset": colour_offset, "byteLength": index_offset - colour_offset},
            {"buffer": 0, "byteOffset": index_offset, "byteLength": len(blob) - index_offset},
        ],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
             "min": [-half, 0, -half], "max": [half, 0, half]},
            {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": count, "type": "VEC4"},
            {"bufferView": 3, "componentType": 5125, "count": len(indices), "type": "SCALAR"},
        ],
    }
    with open(out, "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1])
