"""Shared modelling kit for the machines: palette, bevelled parts, baked
occlusion, deterministic glTF export and a showroom render.

Coordinates given to every helper are the game's: x right, y up, z forward, in
metres. The game mirrors x when it loads glTF, so a point (x, y, z) of the game
is Blender's (-x, -z, y); the exporter turns Blender's z-up into glTF's y-up.
"""

import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

# One palette for every machine, as sRGB.
PALETTE = {
    "yellow": (1.00, 0.76, 0.05),
    "yellow_dark": (0.86, 0.58, 0.02),
    "slate": (0.22, 0.25, 0.29),
    "slate_light": (0.36, 0.40, 0.45),
    "steel": (0.68, 0.70, 0.72),
    "steel_dark": (0.42, 0.44, 0.46),
    "chrome": (0.86, 0.88, 0.90),
    "tyre": (0.14, 0.14, 0.15),
    "glass": (0.55, 0.68, 0.78),
    "red": (0.86, 0.16, 0.10),
    "orange": (1.00, 0.45, 0.05),
    "lamp": (1.00, 0.97, 0.82),
    "white": (0.96, 0.96, 0.94),
    "skin": (0.98, 0.76, 0.60),
    "vest": (1.00, 0.50, 0.08),
    "blue": (0.20, 0.36, 0.62),
    "hat": (1.00, 0.86, 0.10),
    # Places: houses, trees and roadside things.
    "snow": (0.93, 0.96, 1.00),
    "snow_shade": (0.80, 0.86, 0.94),
    "wood": (0.55, 0.36, 0.22),
    "wood_dark": (0.36, 0.23, 0.15),
    "roof": (0.30, 0.24, 0.26),
    "pine": (0.13, 0.36, 0.26),
    "pine_dark": (0.09, 0.27, 0.20),
    "stone": (0.56, 0.55, 0.54),
    "stone_dark": (0.40, 0.40, 0.41),
    "wall_red": (0.72, 0.22, 0.18),
    "window": (1.00, 0.84, 0.48),
    "carrot": (1.00, 0.52, 0.12),
    # Quarry, harbour and desert.
    "concrete": (0.74, 0.73, 0.70),
    "concrete_dark": (0.55, 0.54, 0.52),
    "rust": (0.62, 0.30, 0.16),
    "gravel": (0.62, 0.58, 0.52),
    "gravel_dark": (0.47, 0.44, 0.40),
    "sand": (0.90, 0.76, 0.52),
    "sand_dark": (0.76, 0.60, 0.38),
    "scrub": (0.55, 0.56, 0.30),
    "scrub_dark": (0.40, 0.42, 0.22),
    "cactus": (0.30, 0.52, 0.28),
    "cactus_dark": (0.20, 0.40, 0.22),
    "green": (0.22, 0.55, 0.32),
    "teal": (0.10, 0.52, 0.56),
    "canvas": (0.92, 0.86, 0.70),
    "hull": (0.16, 0.24, 0.38),
    "hull_red": (0.66, 0.14, 0.12),
    "belt": (0.20, 0.20, 0.21),
}

# Material names the game reads: "Body" and "Wheel" (the rims) are tinted by
# code, "Rubber" is the tyres; "Trim" carries its colour in the vertices;
# "Glass" is see-through.
MATERIALS = {
    "Body": (PALETTE["yellow"], 1.0, 0.45, 0.0),
    "Trim": ((1.0, 1.0, 1.0), 1.0, 0.55, 0.0),
    # The rims: white, so the garage's wheel colour shows as it is.
    "Wheel": ((1.0, 1.0, 1.0), 1.0, 0.5, 0.0),
    "Rubber": (PALETTE["tyre"], 1.0, 0.85, 0.0),
    "Glass": (PALETTE["glass"], 0.22, 0.05, 0.0),
}
MATERIAL_ORDER = ["Body", "Trim", "Wheel", "Rubber", "Glass"]

# Occlusion never darkens a corner below this share of its colour.
AO_FLOOR = 0.35
AO_SAMPLES = 64
# Exported normals are rounded to this many decimals so that every run
# writes the same bytes.
NORMAL_DIGITS = 4
# Pieces thinner than this get no bevel, metres.
SMALL = 0.09
# Profiles with more corners than this are pushed out unbevelled.
BEVEL_MAX_CORNERS = 8
# Pieces are flat shaded, facets and bevels alike; only the tyre's round
# carcass is smooth, split where its faces meet more sharply than this.
SMOOTH_ANGLE_DEG = 40.0


def B(p):
    """A game point as a Blender vector."""
    return Vector((-p[0], -p[2], p[1]))


def G(v):
    """A Blender vector as a game point."""
    return (-v[0], v[2], -v[1])


# The variant being built (see fleet.py): every piece passes through its
# mapping when it is built. None draws the first machine as it stands.
SHAPE = None


def shaped(p):
    """Where game point `p` of the first machine lands on the variant."""
    return SHAPE.point(p) if SHAPE else tuple(p)


def scaled(length):
    return length * SHAPE.size if SHAPE else length


def reset_scene(body_colour="yellow"):
    """An empty scene with the shared materials; `body_colour` is the
    paint that "Body" shows until the game tints it."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    for block in (bpy.data.meshes, bpy.data.materials, bpy.data.objects):
        for item in list(block):
            block.remove(item)
    make_materials(body_colour)


def make_materials(body_colour):
    for name in MATERIAL_ORDER:
        colour, alpha, roughness, metallic = MATERIALS[name]
        if name == "Body":
            colour = PALETTE[body_colour]
        mat = bpy.data.materials.new(name)
        mat.use_nodes = True
        mat.use_backface_culling = True  # every piece is closed
        bsdf = mat.node_tree.nodes["Principled BSDF"]
        bsdf.inputs["Base Color"].default_value = (*srgb_to_linear(colour), 1.0)
        bsdf.inputs["Roughness"].default_value = roughness
        bsdf.inputs["Metallic"].default_value = metallic
        if alpha < 1.0:
            bsdf.inputs["Alpha"].default_value = alpha
            mat.blend_method = "BLEND"


def srgb_to_linear(c):
    def one(v):
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4

    return tuple(one(v) for v in c)


def linear_to_srgb(v):
    v = max(0.0, min(1.0, v))
    return v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055


class Part:
    """One node's mesh under construction: pieces are added into a single
    bmesh, each with a palette colour and a material."""

    def __init__(self, name, origin=(0, 0, 0), rigid=False, shape=True):
        self.name = name
        self.origin = Vector(origin)  # game coordinates of the node's pivot
        # A rigid piece (a wheel, the driver) keeps its shape on a variant:
        # only its pivot moves, and it scales. `shape` False leaves it alone.
        self.rigid, self.shape = rigid, shape
        self.bm = bmesh.new()
        self.col = self.bm.loops.layers.color.new("Col")
        self.mats = []

    # -- bookkeeping -----------------------------------------------------
    def _mat_index(self, mat):
        if mat not in self.mats:
            self.mats.append(mat)
        return self.mats.index(mat)

    def _finish(self, before, colour, mat, bevel, segments, matrix, smooth=False):
        bm = self.bm
        new_faces = [f for f in bm.faces if f not in before]
        new_verts = list(dict.fromkeys(v for f in new_faces for v in f.verts))
        if bevel > 0:
            edges = list(dict.fromkeys(e for f in new_faces for e in f.edges))
            bmesh.ops.bevel(bm, geom=new_verts + edges, offset=bevel, segments=segments,
                            profile=0.5, affect="EDGES", clamp_overlap=True)
            new_faces = [f for f in bm.faces if f not in before]
            new_verts = list(dict.fromkeys(v for f in new_faces for v in f.verts))
        # Game space to Blender space, relative to the node's pivot.
        to_blender = Matrix(((-1, 0, 0), (0, 0, -1), (0, 1, 0))).to_4x4()
        full = to_blender @ matrix
        shift = B(self.origin)
        for v in new_verts:
            v.co = full @ v.co - shift
        # The change of axes is a reflection: turn the faces back outwards.
        bmesh.ops.reverse_faces(bm, faces=new_faces)
        rgb = PALETTE[colour] if isinstance(colour, str) else colour
        idx = self._mat_index(mat)
        for f in new_faces:
            f.material_index = idx
            f.smooth = smooth
            for loop in f.loops:
                loop[self.col] = (*rgb, 1.0)
        return new_faces

    # -- pieces ----------------------------------------------------------
    def box(self, size, centre, colour, mat="Trim", bevel=0.03, segments=1, rot=None):
        """A box of `size` (x, y, z) at `centre`; `rot` is a game-space
        rotation matrix about the centre."""
        before = set(self.bm.faces)
        geom = bmesh.ops.create_cube(self.bm, size=1.0)
        for v in geom["verts"]:
            v.co = Vector((v.co.x * size[0], v.co.y * size[1], v.co.z * size[2]))
        # Small pieces read as clean blocks; bevels cost triangles where
        # they show.
        if min(size) < SMALL or max(size) < 2 * SMALL:
            bevel = 0.0
        bevel = min(bevel, 0.45 * min(size))
        m = Matrix.Translation(Vector(centre)) @ (rot.to_4x4() if rot else Matrix())
        return self._finish(before, colour, mat, bevel, segments, m)

    def beam(self, a, b, width, thick, colour, mat="Trim", bevel=0.03, segments=1, extend=0.0):
        """A box from game point `a` to `b` in a plane x = const: `width`
        across x, `thick` across the beam in the y-z plane."""
        a, b = Vector(a), Vector(b)
        d = b - a
        length = d.length + 2 * extend
        angle = math.atan2(d.y, d.z)
        rot = Matrix.Rotation(-angle, 3, "X")
        return self.box((width, thick, length), (a + b) / 2, colour, mat, bevel, segments, rot)

    def prism(self, profile, x0, x1, colour, mat="Trim", bevel=0.03, segments=1):
        """A side profile [(z, y), ...] (anticlockwise seen from +x) pushed
        across x from x0 to x1."""
        before = set(self.bm.faces)
        verts = [self.bm.verts.new((x0, y, z)) for z, y in profile]
        face = self.bm.faces.new(verts)
        if len(profile) > BEVEL_MAX_CORNERS or abs(x1 - x0) < SMALL:
            bevel = 0.0
        ret = bmesh.ops.extrude_face_region(self.bm, geom=[face])
        moved = [e for e in ret["geom"] if isinstance(e, bmesh.types.BMVert)]
        for v in moved:
            v.co.x = x1
        bmesh.ops.recalc_face_normals(self.bm, faces=[f for f in self.bm.faces if f not in before])
        return self._finish(before, colour, mat, bevel, segments, Matrix())

    def cylinder(self, centre, axis, radius, length, colour, mat="Trim", segments=8,
                 bevel=0.0, bevel_segments=1, radius2=None):
        """A capped cylinder (or cone with `radius2`) along `axis`, a game
        direction."""
        before = set(self.bm.faces)
        r2 = radius if radius2 is None else radius2
        bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                              radius1=radius, radius2=r2, depth=length)
        axis = Vector(axis).normalized()
        rot = Vector((0, 0, 1)).rotation_difference(axis).to_matrix().to_4x4()
        bevel = min(bevel, 0.3 * radius, 0.3 * length)
        m = Matrix.Translation(Vector(centre)) @ rot
        return self._finish(before, colour, mat, bevel, bevel_segments, m)

    def sphere(self, centre, radius, colour, mat="Trim", segments=8, rings=5, scale=(1, 1, 1)):
        before = set(self.bm.faces)
        bmesh.ops.create_uvsphere(self.bm, u_segments=segments, v_segments=rings, radius=radius)
        m = Matrix.Translation(Vector(centre)) @ Matrix.Diagonal((*scale, 1))
        return self._finish(before, colour, mat, 0, 1, m)

    def tyre(self, centre, radius, width, lugs, depth=0.1, chevron=0.42, colour="white", mat="Rubber"):
        """A rounded tyre on an x axle with chunky chevron lugs `depth`
        metres proud of the tread, turned `chevron` radians off square."""
        inner = radius * 0.62
        tread = radius - depth  # the lugs' tops make the rolling radius
        shoulder = tread - 0.1 * radius
        half = width / 2
        profile = [  # (radial, x) across the section
            (inner, -half * 0.86), (shoulder, -half), (tread, -half * 0.96),
            (tread, half * 0.96), (shoulder, half), (inner, half * 0.86),
        ]
        steps = lugs * 2
        before = set(self.bm.faces)
        rings = []
        for i in range(steps):
            a = 2 * math.pi * i / steps
            ca, sa = math.cos(a), math.sin(a)
            rings.append([self.bm.verts.new((x, r * sa, r * ca)) for r, x in profile])
        for i in range(steps):
            r0, r1 = rings[i], rings[(i + 1) % steps]
            for k in range(len(profile) - 1):
                self.bm.faces.new((r0[k], r1[k], r1[k + 1], r0[k + 1]))
        faces = [f for f in self.bm.faces if f not in before]
        # The open ring's normals are set by hand: outwards from the axle.
        mid = (inner + tread) / 2
        for f in faces:
            f.normal_update()
            c = f.calc_center_median()
            core = Vector((0, c.y, c.z)).normalized() * mid
            if f.normal.dot(c - core) < 0:
                f.normal_flip()
        self._finish(before, colour, mat, 0, 1, Matrix.Translation(Vector(centre)), smooth=True)
        # Lugs: staggered half-width blocks turned into a chevron, or, with
        # no chevron, full-width blocks all round.
        blocks = []
        if chevron:
            for i in range(lugs):
                for side in (-1, 1):
                    blocks.append((2 * math.pi * (i + (0.5 if side > 0 else 0.0)) / lugs,
                                   side * width * 0.25, width * 0.5, side * chevron))
            lug_len = 2 * math.pi * radius / lugs * 0.55
        else:
            for i in range(2 * lugs):
                blocks.append((2 * math.pi * i / (2 * lugs), 0.0, width * 0.92, 0.0))
            lug_len = 2 * math.pi * radius / (2 * lugs) * 0.6
        hub = B(centre) - B(self.origin)
        for a, x, w, turn in blocks:
            # Local y points out from the axle, local z along the tread.
            rot = Matrix.Rotation(math.pi / 2 - a, 3, "X") @ Matrix.Rotation(turn, 3, "Y")
            r = tread + depth / 2 - 0.01
            pos = Vector(centre) + Vector((x, r * math.sin(a), r * math.cos(a)))
            faces = self.box((w, depth + 0.01, lug_len), pos, colour, mat, bevel=0, rot=rot)
            # The face against the tread never shows.
            hidden = min(faces, key=lambda f: (f.calc_center_median() - hub).length)
            self.bm.faces.remove(hidden)

    def rim(self, centre, radius, width, side, colour="steel", hub="slate", mat="Trim"):
        """A dished rim on an x axle; `side` is +1 or -1, the outward x. With
        `mat` "Body" and a white `colour` the rim takes the machine's paint."""
        cx, cy, cz = centre
        x_out = cx + side * width * 0.42
        # The rim fills the tyre's bore from side to side.
        self.cylinder((cx, cy, cz), (1, 0, 0), radius, width * 0.86, colour, mat, segments=10)
        self.cylinder((x_out, cy, cz), (1, 0, 0), radius * 0.45, 0.12, hub, segments=8)
        self.cylinder((x_out + side * 0.07, cy, cz), (1, 0, 0), radius * 0.22, 0.08, "chrome",
                      segments=6, radius2=radius * 0.12)

    # -- into the scene --------------------------------------------------
    def _canonical(self):
        """The same mesh rebuilt in an order that depends only on its shape:
        some bmesh operators order what they make differently on each run,
        and the bake and the export follow that order."""
        faces = []
        for f in self.bm.faces:
            pts = [(tuple(round(c, 6) + 0.0 for c in l.vert.co), tuple(l[self.col])) for l in f.loops]
            k = pts.index(min(pts))
            faces.append((f.material_index, f.smooth, pts[k:] + pts[:k]))
        faces.sort()
        bm = bmesh.new()
        col = bm.loops.layers.color.new("Col")
        # A vertex is shared only by faces of one colour, so that each vertex
        # has one colour: the exporter reads colours per vertex.
        verts = {key: bm.verts.new(key[0]) for key in sorted({p for _, _, pts in faces for p in pts})}
        for index, smooth, pts in faces:
            try:
                face = bm.faces.new([verts[p] for p in pts])
            except ValueError:  # the same face twice: keep the first
                continue
            face.material_index = index
            face.smooth = smooth
            for loop, p in zip(face.loops, pts):
                loop[col] = p[1]
        self.bm.free()
        return bm

    def _reshape(self):
        """Moves every vertex through the variant's mapping."""
        if not SHAPE or not self.shape:
            return
        origin = tuple(self.origin)
        new_origin = SHAPE.point(origin)
        shift_old, shift_new = B(origin), B(new_origin)
        for v in self.bm.verts:
            p = G(v.co + shift_old)
            q = SHAPE.rigid(origin, p) if self.rigid else SHAPE.point(p)
            v.co = B(q) - shift_new
        self.origin = Vector(new_origin)

    def build(self, parent=None):
        mesh = bpy.data.meshes.new(self.name)
        self._reshape()
        bm = self._canonical()
        # Triangulated here, by fixed rules, the export comes out the same
        # on every run.
        bmesh.ops.triangulate(bm, faces=bm.faces[:], quad_method="FIXED", ngon_method="EAR_CLIP")
        bm.to_mesh(mesh)
        bm.free()
        for mat in self.mats:
            mesh.materials.append(bpy.data.materials[mat])
        mesh.use_auto_smooth = True
        mesh.auto_smooth_angle = math.radians(SMOOTH_ANGLE_DEG)
        obj = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        place(obj, self.origin, parent)
        return obj


def empty(name, origin, parent=None):
    obj = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(obj)
    place(obj, Vector(origin), parent)
    return obj


def place(obj, origin, parent):
    """Puts `obj`'s pivot at the game point `origin`, under `parent`, with
    a plain translation as its local transform."""
    if parent is not None:
        obj.parent = parent
        obj.matrix_parent_inverse = Matrix()
        obj.location = B(origin) - parent.matrix_world.translation
    else:
        obj.location = B(origin)
    bpy.context.view_layer.update()


def aim_x(obj, direction):
    """Turns `obj` about x so that its local +z (game) points along
    `direction`, a game vector in the y-z plane."""
    angle = math.atan2(direction[1], direction[2])
    # Game +z is Blender -y; turning it by -angle about Blender's x lifts it
    # towards Blender +z, the game's up.
    obj.rotation_mode = "XYZ"
    obj.rotation_euler = (-angle, 0, 0)
    bpy.context.view_layer.update()


def ram(prefix, base, end, parent, radius, colour="steel_dark", rod_colour="chrome",
        cyl_name=None, rod_name=None):
    """A hydraulic ram from game point `base` (the cylinder's pivot) to `end`
    (the rod's eye). The cylinder's local +z points along the ram; the rod is
    its child and slides along that axis, its pivot at the eye."""
    base, end = Vector(shaped(base)), Vector(shaped(end))
    radius = scaled(radius)
    length = (end - base).length
    barrel = length * 0.62
    cyl = Part(cyl_name or prefix + "Cylinder", shape=False)
    cyl.cylinder((0, 0, barrel / 2 - 0.05), (0, 0, 1), radius, barrel, colour)
    cyl.cylinder((0, 0, 0), (1, 0, 0), radius * 0.8, radius * 2.4, "slate", segments=6)
    cyl.cylinder((0, 0, barrel - 0.05), (0, 0, 1), radius * 1.12, 0.07, "slate")
    rod = Part(rod_name or prefix + "Rod", shape=False)
    stroke = length - 0.05
    rod.cylinder((0, 0, -stroke / 2), (0, 0, 1), radius * 0.5, stroke, rod_colour, segments=6)
    rod.cylinder((0, 0, 0), (1, 0, 0), radius * 0.8, radius * 2.4, "slate", segments=6)
    cyl_obj = cyl.build()
    place(cyl_obj, base, parent)
    aim_x(cyl_obj, end - base)
    rod_obj = rod.build()
    rod_obj.parent = cyl_obj
    rod_obj.matrix_parent_inverse = Matrix()
    rod_obj.location = Vector((0, -length, 0))
    bpy.context.view_layer.update()
    return cyl_obj, rod_obj


# -- occlusion ---------------------------------------------------------------


def bake_occlusion(objects, ground=True):
    """Bakes ambient occlusion per face corner and multiplies it into "Col"."""
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.samples = AO_SAMPLES
    scene.cycles.seed = 0
    scene.cycles.device = "CPU"
    # One thread: the bake then gives the same colours, and so the same
    # export bytes, on every run.
    scene.render.threads_mode = "FIXED"
    scene.render.threads = 1
    scene.render.bake.target = "VERTEX_COLORS"
    scene.world = scene.world or bpy.data.worlds.new("World")
    scene.world.light_settings.distance = 0.6
    floor = None
    if ground:
        mesh = bpy.data.meshes.new("AOFloor")
        bm = bmesh.new()
        bmesh.ops.create_grid(bm, x_segments=1, y_segments=1, size=20)
        bm.to_mesh(mesh)
        bm.free()
        mesh.materials.append(bpy.data.materials["Trim"])
        floor = bpy.data.objects.new("AOFloor", mesh)
        scene.collection.objects.link(floor)
    meshes = [o for o in objects if o.type == "MESH"]
    for o in bpy.context.view_layer.objects:
        o.select_set(False)
    for o in meshes:
        ao = o.data.color_attributes.new("AO", "FLOAT_COLOR", "CORNER")
        o.data.color_attributes.active_color = ao
        o.select_set(True)
    bpy.context.view_layer.objects.active = meshes[0]
    bpy.ops.object.bake(type="AO")
    for o in meshes:
        mesh = o.data
        col = mesh.color_attributes["Col"]
        ao = mesh.color_attributes["AO"]
        glass = [i for i, m in enumerate(mesh.materials) if m.name == "Glass"]
        for poly in mesh.polygons:
            keep = poly.material_index in glass
            for li in poly.loop_indices:
                occ = 1.0 if keep else AO_FLOOR + (1 - AO_FLOOR) * ao.data[li].color[0]
                c = col.data[li].color_srgb
                lin = srgb_to_linear(c[:3])
                col.data[li].color_srgb = (*(linear_to_srgb(v * occ) for v in lin), 1.0)
        mesh.color_attributes.remove(mesh.color_attributes["AO"])
        mesh.color_attributes.active_color = mesh.color_attributes["Col"]
        o.select_set(False)
    if floor:
        bpy.data.objects.remove(floor)
        bpy.data.meshes.remove(bpy.data.meshes["AOFloor"])


# -- checks and export ---------------------------------------------------------


def triangle_count(objects):
    total = 0
    for o in objects:
        if o.type == "MESH":
            total += sum(len(p.vertices) - 2 for p in o.data.polygons)
    return total


def colours_per_vertex():
    """Moves "Col" from face corners to vertices, averaging a vertex's corners
    (they differ only by the baked occlusion). The glTF exporter reads a corner
    colour at the vertex's index, which gives faces the colours of others."""
    for o in bpy.context.scene.objects:
        if o.type != "MESH" or "Col" not in o.data.color_attributes:
            continue
        mesh = o.data
        corner = mesh.color_attributes["Col"]
        if corner.domain != "CORNER":
            continue
        sums = [[0.0, 0.0, 0.0, 0.0, 0] for _ in mesh.vertices]
        for loop in mesh.loops:
            c = corner.data[loop.index].color
            acc = sums[loop.vertex_index]
            for k in range(4):
                acc[k] += c[k]
            acc[4] += 1
        mesh.color_attributes.remove(corner)
        point = mesh.color_attributes.new("Col", "FLOAT_COLOR", "POINT")
        for i, acc in enumerate(sums):
            n = max(1, acc[4])
            point.data[i].color = (acc[0] / n, acc[1] / n, acc[2] / n, acc[3] / n)
        mesh.color_attributes.active_color = point
        mesh.color_attributes.render_color_index = mesh.color_attributes.find("Col")


def export(path):
    colours_per_vertex()
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_yup=True, export_apply=False,
        export_texcoords=False, export_normals=True, export_colors=True,
        export_materials="EXPORT", export_cameras=False, export_lights=False,
        export_extras=False, export_animations=False, export_skins=False,
        export_morph=False, use_selection=False)
    canonical_triangles(path)


def append_clips(path, clips):
    """Adds animations to an exported GLB. Each clip is (name, seconds,
    channels); a channel is (node name, "rotation" or "translation", values),
    the values in glTF space (the game's with x mirrored) and keyed evenly
    from 0 to `seconds`, the last equal to the first for a clip that loops."""
    import json
    import struct

    with open(path, "rb") as f:
        data = f.read()
    json_len = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + json_len])
    blob = bytearray(data[20 + json_len + 8:][:doc["buffers"][0]["byteLength"]])
    node_index = {n["name"]: i for i, n in enumerate(doc["nodes"])}

    def add(values, kind, extra=None):
        while len(blob) % 4:
            blob.append(0)
        raw = b"".join(struct.pack("<%df" % len(v), *(round(c, 6) + 0.0 for c in v))
                       for v in values)
        doc["bufferViews"].append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(raw)})
        blob.extend(raw)
        acc = {"bufferView": len(doc["bufferViews"]) - 1, "componentType": 5126,
               "count": len(values), "type": kind}
        acc.update(extra or {})
        doc["accessors"].append(acc)
        return len(doc["accessors"]) - 1

    animations = doc.setdefault("animations", [])
    for name, seconds, channels in clips:
        keys = len(channels[0][2])
        times = [(seconds * k / (keys - 1),) for k in range(keys)]
        time_acc = add(times, "SCALAR", {"min": [0.0], "max": [round(seconds, 6)]})
        samplers, targets = [], []
        for node, what, values in channels:
            samplers.append({"input": time_acc, "interpolation": "LINEAR",
                             "output": add(values, "VEC4" if what == "rotation" else "VEC3")})
            targets.append({"sampler": len(samplers) - 1,
                            "target": {"node": node_index[node], "path": what}})
        animations.append({"name": name, "samplers": samplers, "channels": targets})
    while len(blob) % 4:
        blob.append(0)
    doc["buffers"][0]["byteLength"] = len(blob)
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    out = struct.pack("<4sII", b"glTF", 2, 12 + 8 + len(text) + 8 + len(blob))
    out += struct.pack("<I4s", len(text), b"JSON") + text
    out += struct.pack("<I4s", len(blob), b"BIN\0") + bytes(blob)
    with open(path, "wb") as f:
        f.write(out)


def canonical_triangles(path):
    """Rewrites each primitive in one fixed order, since the exporter's own
    order and the last bits of its normals vary from run to run: normals
    are rounded, vertices sorted by their attributes, and every triangle
    starts at its lowest index (winding kept) in a sorted list."""
    import json
    import struct

    with open(path, "rb") as f:
        data = bytearray(f.read())
    json_len = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + json_len])
    bin_start = 20 + json_len + 8
    formats = {5121: "B", 5123: "H", 5125: "I", 5126: "f"}
    widths = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}

    def where(index):
        acc = doc["accessors"][index]
        view = doc["bufferViews"][acc["bufferView"]]
        fmt = formats[acc["componentType"]]
        n = acc["count"] * widths[acc["type"]]
        return bin_start + view.get("byteOffset", 0) + acc.get("byteOffset", 0), fmt, n, acc

    # The exporter shares one index list between pieces of the same shape (a
    # wheel and the one behind it): their vertices take the first one's order,
    # so the list, put in order once, serves them all.
    orders = {}
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            names = sorted(prim["attributes"])
            columns = {}
            for name in names:
                start, fmt, n, acc = where(prim["attributes"][name])
                values = struct.unpack_from(f"<{n}{fmt}", data, start)
                w = widths[acc["type"]]
                rows = [values[i:i + w] for i in range(0, n, w)]
                if name == "NORMAL":
                    rows = [tuple(round(v, NORMAL_DIGITS) + 0.0 for v in r) for r in rows]  # no -0
                columns[name] = rows
            count = len(columns[names[0]])
            keys = [tuple(columns[name][i] for name in names) for i in range(count)]
            shared = prim["indices"] in orders
            order = orders.get(prim["indices"]) or sorted(range(count), key=lambda i: keys[i])
            orders[prim["indices"]] = order
            new_index = {old: new for new, old in enumerate(order)}
            for name in names:
                start, fmt, n, acc = where(prim["attributes"][name])
                flat = [v for i in order for v in columns[name][i]]
                struct.pack_into(f"<{n}{fmt}", data, start, *flat)
            if shared:
                continue
            start, fmt, n, acc = where(prim["indices"])
            idx = [new_index[v] for v in struct.unpack_from(f"<{n}{fmt}", data, start)]
            tris = []
            for i in range(0, n, 3):
                t = tuple(idx[i:i + 3])
                k = t.index(min(t))
                tris.append(t[k:] + t[:k])
            tris.sort()
            struct.pack_into(f"<{n}{fmt}", data, start, *[v for t in tris for v in t])
    with open(path, "wb") as f:
        f.write(data)


# -- showroom ------------------------------------------------------------------


def showroom(path, target, distance, height, yaw_deg, lens=40, size=(960, 720), samples=96,
             icon=False):
    """Renders the scene from a three-quarter view under a sky gradient; an
    `icon` has no floor and a clear background."""
    scene = bpy.context.scene
    for mat in bpy.data.materials:
        if mat.name not in MATERIALS:
            continue
        nodes, links = mat.node_tree.nodes, mat.node_tree.links
        bsdf = nodes["Principled BSDF"]
        attr = nodes.new("ShaderNodeVertexColor")
        attr.layer_name = "Col"
        mix = nodes.new("ShaderNodeMixRGB")
        mix.blend_type = "MULTIPLY"
        mix.inputs["Fac"].default_value = 1.0
        mix.inputs["Color1"].default_value = bsdf.inputs["Base Color"].default_value
        links.new(attr.outputs["Color"], mix.inputs["Color2"])
        links.new(mix.outputs["Color"], bsdf.inputs["Base Color"])
    # Ground: a big soft disc.
    mesh = bpy.data.meshes.new("Floor")
    bm = bmesh.new()
    bmesh.ops.create_circle(bm, cap_ends=True, segments=64, radius=60)
    bm.to_mesh(mesh)
    bm.free()
    floor_mat = bpy.data.materials.new("Floor")
    floor_mat.use_nodes = True
    floor_mat.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (
        *srgb_to_linear((0.62, 0.60, 0.56)), 1)
    floor_mat.node_tree.nodes["Principled BSDF"].inputs["Roughness"].default_value = 0.9
    mesh.materials.append(floor_mat)
    floor = bpy.data.objects.new("Floor", mesh)
    if not icon:
        scene.collection.objects.link(floor)
    scene.render.film_transparent = icon
    scene.render.image_settings.color_mode = "RGBA" if icon else "RGB"
    # Sky: a vertical gradient from pale horizon to blue zenith.
    world = scene.world
    world.use_nodes = True
    wn, wl = world.node_tree.nodes, world.node_tree.links
    bg = wn["Background"]
    coord = wn.new("ShaderNodeTexCoord")
    sep = wn.new("ShaderNodeSeparateXYZ")
    # Screen height drives the gradient: a backdrop, pale low and blue high.
    ramp = wn.new("ShaderNodeValToRGB")
    ramp.color_ramp.elements[0].position = 0.55
    ramp.color_ramp.elements[0].color = (*srgb_to_linear((0.86, 0.92, 0.98)), 1)
    ramp.color_ramp.elements[1].position = 1.0
    ramp.color_ramp.elements[1].color = (*srgb_to_linear((0.32, 0.58, 0.92)), 1)
    wl.new(coord.outputs["Window"], sep.inputs[0])
    wl.new(sep.outputs["Y"], ramp.inputs["Fac"])
    wl.new(ramp.outputs["Color"], bg.inputs["Color"])
    bg.inputs["Strength"].default_value = 1.1
    # Sun with soft shadows.
    sun_data = bpy.data.lights.new("Sun", "SUN")
    sun_data.energy = 4.0
    sun_data.angle = math.radians(12)
    sun = bpy.data.objects.new("Sun", sun_data)
    sun.rotation_euler = (math.radians(40), 0, math.radians(yaw_deg - 50))
    scene.collection.objects.link(sun)
    # Camera.
    cam_data = bpy.data.cameras.new("Camera")
    cam_data.lens = lens
    cam = bpy.data.objects.new("Camera", cam_data)
    scene.collection.objects.link(cam)
    t = B(target)
    yaw = math.radians(yaw_deg)
    cam.location = t + Vector((math.sin(yaw) * distance, -math.cos(yaw) * distance, height))
    direction = t - cam.location
    cam.rotation_euler = direction.to_track_quat("-Z", "Y").to_euler()
    scene.camera = cam
    scene.render.engine = "CYCLES"
    scene.render.threads_mode = "AUTO"
    scene.cycles.samples = samples
    scene.cycles.use_denoising = False
    scene.render.resolution_x, scene.render.resolution_y = size
    scene.render.resolution_percentage = 100
    scene.view_settings.view_transform = "Standard"
    scene.render.filepath = path
    bpy.ops.render.render(write_still=True)


def build_props(props, describe=None):
    """Builds, bakes and exports each prop of `props` ({name: (make, paint)},
    `make` giving a Part, `paint` the colour "Body" shows until the map tints it).
    Arguments after "--": OUT_DIR [--preview PICTURE_DIR] [--only=NAME ...]."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out_dir = argv[0] if argv and not argv[0].startswith("--") else None
    preview = argv[argv.index("--preview") + 1] if "--preview" in argv else None
    only = [a[7:] for a in argv if a.startswith("--only=")]
    if out_dir:
        os.makedirs(out_dir, exist_ok=True)
    for name, (make, paint) in props.items():
        if only and name not in only:
            continue
        reset_scene(paint)
        made = make()
        for part in made if isinstance(made, (list, tuple)) else [made]:
            part.build()
        objects = sorted(bpy.context.scene.objects, key=lambda o: o.name)
        bake_occlusion(objects)
        report(name, objects)
        if out_dir:
            export(os.path.join(out_dir, name + ".glb"))
        if preview:
            size = max(max(o.dimensions) for o in objects)
            showroom(os.path.join(preview, name + ".png"), (0, size * 0.35, 0), size * 1.9,
                     size * 0.5, 35, samples=24, size=(480, 360))


def args():
    """Arguments after Blender's "--": the output file, and optionally
    "--preview FILE"."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = argv[0] if argv and not argv[0].startswith("--") else None
    preview = None
    if "--preview" in argv:
        preview = argv[argv.index("--preview") + 1]
    views = [a for a in argv if a.startswith("--view=")]
    return out, preview, (views[0][7:] if views else None)


def icon(path, target, distance, height):
    """The garage's small picture of a machine, clear around it."""
    showroom(path, target, distance, height, 35, size=(192, 192), samples=24, icon=True)


def tyre_icon(path, wheel):
    """The garage's picture of a tyre: the wheel `wheel` alone, seen from its
    outer side, clear around it. Its rim is white, so the cell's colour
    shows on it."""
    keep = bpy.data.objects[wheel]
    for o in list(bpy.context.scene.objects):
        if o is not keep:
            bpy.data.objects.remove(o)
    # Under the picture's bright sky the rubber would read grey, and the
    # cell's colour would tint it too: drawn near black, it stays a tyre.
    rubber = bpy.data.materials["Rubber"].node_tree.nodes["Principled BSDF"]
    rubber.inputs["Base Color"].default_value = (0.006, 0.006, 0.007, 1)
    centre = G(keep.matrix_world.translation)
    radius = max(keep.dimensions) / 2
    showroom(path, centre, radius * 3.4, radius * 0.7, 75, size=(128, 128), samples=24, icon=True)


def variant(kind):
    """The variant named by "--variant=N" after Blender's "--" (see
    fleet.py), made the shape of every piece built from now on; None
    without it."""
    global SHAPE
    import fleet

    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    picked = [a for a in argv if a.startswith("--variant=")]
    SHAPE = fleet.find(kind, int(picked[0][10:])) if picked else None
    return SHAPE


def has(fitting):
    """Whether the variant being built carries `fitting`."""
    return bool(SHAPE) and fitting in SHAPE.fittings


def report(name, objects):
    print(f"{name}: {triangle_count(objects)} triangles")
    for o in sorted(objects, key=lambda o: o.name):
        tris = triangle_count([o])
        p = o.matrix_world.translation
        game = (-p.x, p.z, -p.y)
        print(f"  {o.name:14s} pivot ({game[0]:+.3f}, {game[1]:+.3f}, {game[2]:+.3f}) {tris} tris")


def driver(parent, seat):
    """The seated driver: the crew's site worker (figure.py) at the wheel, as
    one rigid node; `seat` is the game point the hips rest on, and the node's pivot."""
    import figure

    return figure.seated(parent, seat)


def beacon(parent, base):
    """A rotating warning beacon standing on `base`, its pivot."""
    x, y, z = base
    p = Part("Beacon", base, rigid=True)
    p.cylinder((x, y + 0.04, z), (0, 1, 0), 0.11, 0.07, "slate")
    p.cylinder((x, y + 0.14, z), (0, 1, 0), 0.09, 0.14, "orange")
    p.sphere((x, y + 0.21, z), 0.09, "orange", segments=8, rings=4, scale=(1, 0.6, 1))
    return p.build(parent)


# -- posing for previews -------------------------------------------------------


class RamFollower:
    """Keeps a ram joined to the two parts it links while a preview poses
    them: the cylinder turns about x to face its rod's eye, which rides on
    `carrier`, and the rod slides out to reach it."""

    def __init__(self, cylinder, rod, carrier):
        bpy.context.view_layer.update()
        self.cylinder, self.rod, self.carrier = cylinder, rod, carrier
        self.eye = rod.matrix_world.translation.copy()
        self.carrier_rest = carrier.matrix_world.copy()

    def follow(self):
        bpy.context.view_layer.update()
        eye = self.carrier.matrix_world @ self.carrier_rest.inverted() @ self.eye
        local = self.cylinder.parent.matrix_world.inverted() @ eye
        d = local - self.cylinder.location
        # Local -y (game +z) turned by phi about x becomes (0, -cos, -sin).
        self.cylinder.rotation_euler = (math.atan2(-d.z, -d.y), 0, 0)
        self.rod.location = Vector((0, -d.length, 0))
        bpy.context.view_layer.update()


def turn_x(obj, degrees):
    """Turns a node about x at its pivot; in Blender's axes, since only the
    preview uses it."""
    obj.rotation_euler = (math.radians(degrees), 0, 0)
    bpy.context.view_layer.update()
