"""The site worker of the crews, with its clips "dance" (looping), "IdleWalk"
(a walk at 1 m/s) and "UphillWalk" (climbing the steps into the bus), and
the crew template that plays them.

    blender -b --factory-startup --python-exit-code 1 -P art/models/worker.py -- \
        assets/models/worker1.glb --variant=1 [--template assets/Crew/Worker1.json] \
        [--preview picture.png] [--view=dance|walk|climb]

`--variant=N` (1 to 4) picks the colours, so a crew is not all alike. The
preview shows the worker posed a quarter into the clip that `--view` names."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import figure  # noqa: E402
import kit  # noqa: E402

KEYS_PER_SECOND = 30
DANCE_SECONDS = 2.0   # two bars of four beats: one arm up, then the other
BEAT = 0.5
WALK_SECONDS = 1.0    # a stride a second, half a metre a step: 1 m/s
CLIMB_SECONDS = 0.9
# How far the hips drop when the thighs swing by `deg` with the shins straight
# under them, so the feet stay on the ground.
LEG = 0.80


def drop(deg):
    return LEG * (1 - math.cos(math.radians(deg)))


def dance(t):
    """Bounce on every beat, the arms taking turns to punch the air, the
    shoulders swaying and the head nodding along."""
    bounce = 0.5 - 0.5 * math.cos(2 * math.pi * t / BEAT)  # 1 at each off-beat
    bar = 0.5 - 0.5 * math.cos(2 * math.pi * t / DANCE_SECONDS)  # 0 right up, 1 left up
    right, left = 1 - bar, bar
    wave = math.sin(2 * math.pi * t / BEAT)
    sway = math.sin(2 * math.pi * t / DANCE_SECONDS)
    knee = 24 * bounce
    pose = {
        "UpperLeg_L": (-knee, 0, -6), "UpperLeg_R": (-knee, 0, 6),
        "LowerLeg_L": (2 * knee, 0, 6), "LowerLeg_R": (2 * knee, 0, -6),
        "Torso": (6 * bounce, 12 * sway, -6 * sway),
        "Head": (10 * bounce - 4, -8 * sway, 8 * sway),
        "UpperArm_R": (-10 * (1 - right), 0, 25 + 145 * right),
        "LowerArm_R": (-30 * (1 - right), 0, 25 * right * wave),
        "UpperArm_L": (-10 * (1 - left), 0, -25 - 145 * left),
        "LowerArm_L": (-30 * (1 - left), 0, 25 * left * wave),
        "Hips": (0, -6 * sway, 0),
    }
    # Both shins lean back by the thigh's angle: straight over the feet.
    return pose, (0.03 * sway, -drop(knee) * 0.9, 0)


def walk(t):
    """A stride a second: the legs swing 20 degrees either way, the knee
    folding as the foot comes through, the arms swinging against them."""
    phase = 2 * math.pi * t / WALK_SECONDS
    swing = 20 * math.sin(phase)
    fold_l = 40 * max(0.0, math.cos(phase)) ** 1.5
    fold_r = 40 * max(0.0, -math.cos(phase)) ** 1.5
    pose = {
        "UpperLeg_L": (-swing - fold_l * 0.3, 0, 0), "UpperLeg_R": (swing - fold_r * 0.3, 0, 0),
        "LowerLeg_L": (fold_l, 0, 0), "LowerLeg_R": (fold_r, 0, 0),
        "UpperArm_L": (0.9 * swing, 0, -6), "UpperArm_R": (-0.9 * swing, 0, 6),
        "LowerArm_L": (-20 - 8 * math.sin(phase), 0, 0),
        "LowerArm_R": (-20 + 8 * math.sin(phase), 0, 0),
        "Torso": (3, -5 * math.sin(phase), 0),
        "Head": (-2, 4 * math.sin(phase), 0),
        "Hips": (0, 4 * math.sin(phase), 0),
    }
    return pose, (0, -0.5 * drop(20) * (1 - math.cos(2 * phase)), 0)


def climb(t):
    """Steps up: each knee lifts high in turn, the body leaning into it and
    the arms reaching for the rails."""
    phase = 2 * math.pi * t / CLIMB_SECONDS
    lift_l = 0.5 + 0.5 * math.sin(phase)
    lift_r = 1 - lift_l
    pose = {
        "UpperLeg_L": (-8 - 52 * lift_l, 0, 0), "UpperLeg_R": (-8 - 52 * lift_r, 0, 0),
        "LowerLeg_L": (10 + 70 * lift_l, 0, 0), "LowerLeg_R": (10 + 70 * lift_r, 0, 0),
        "Torso": (14, 4 * math.sin(phase), 0),
        "Head": (-10, 0, 0),
        "UpperArm_L": (-35 + 25 * math.sin(phase), 0, -10),
        "UpperArm_R": (-35 - 25 * math.sin(phase), 0, 10),
        "LowerArm_L": (-35, 0, 0), "LowerArm_R": (-35, 0, 0),
    }
    return pose, (0, -0.06 - 0.03 * math.cos(2 * phase), 0.02)


CLIPS = [("dance", dance, DANCE_SECONDS), ("IdleWalk", walk, WALK_SECONDS),
         ("UphillWalk", climb, CLIMB_SECONDS)]


def gltf_rotation(deg):
    """A game-space turn as a glTF quaternion: the game mirrors x on loading."""
    q = figure.rotation(*deg).to_quaternion()
    return (q.x, -q.y, -q.z, q.w)


def add_clips(path):
    """Appends the clips to the exported GLB, keyed KEYS_PER_SECOND times a
    second, the last key equal to the first so that each loops cleanly."""
    hips = figure.PIVOTS["Hips"]
    clips = []
    for name, clip, seconds in CLIPS:
        keys = round(seconds * KEYS_PER_SECOND)
        poses = [clip((seconds * k / keys) % seconds) for k in range(keys + 1)]
        channels = [(joint, "rotation", [gltf_rotation(p.get(joint, (0, 0, 0))) for p, _ in poses])
                    for joint, _, _ in figure.JOINTS]
        channels.append(("Hips", "translation",
                         [(-(hips.x + o[0]), hips.y + o[1], hips.z + o[2]) for _, o in poses]))
        clips.append((name, seconds, channels))
    kit.append_clips(path, clips)


def template(path, model, variant):
    """The crew member: a passenger that dances until the bus comes, its
    animator playing the three clips on the joints below it."""
    def node(name):
        parent = figure.PARENTS[name]
        here = figure.PIVOTS[name] - (figure.PIVOTS[parent] if parent else figure.PIVOTS[name] * 0)
        out = {"name": name}
        if here.length > 0:
            out["position"] = [round(v, 4) + 0.0 for v in here]
        out["components"] = {"MeshRenderer": {"model": model, "node": name}}
        kids = [node(n) for n, p, _ in figure.JOINTS if p == name]
        if kids:
            out["children"] = kids
        return out

    doc = {
        "name": f"Worker{variant}",
        "components": {
            "DancePeople": {},
            "Animator": {"model": model, "states": [
                {"name": "dance", "clip": "dance"},
                {"name": "IdleWalk", "clip": "IdleWalk"},
                {"name": "UphillWalk", "clip": "UphillWalk"},
            ]},
        },
        "children": [node("Hips")],
    }
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    out, preview, view = kit.args()
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    picked = [a for a in argv if a.startswith("--variant=")]
    variant = int(picked[0][10:]) if picked else 1
    kit.reset_scene("orange")
    root = kit.empty("Worker", (0, 0, 0))
    nodes = figure.standing(root, variant - 1)
    import bpy

    objects = sorted(bpy.context.scene.objects, key=lambda o: o.name)
    kit.bake_occlusion(objects)
    kit.report("Worker", objects)
    if out:
        kit.export(out)
        add_clips(out)
    if "--template" in argv:
        model = "models/" + os.path.basename(out)
        template(argv[argv.index("--template") + 1], model, variant)
    if preview:
        clip = {"walk": walk, "climb": climb}.get(view, dance)
        seconds = {"walk": WALK_SECONDS, "climb": CLIMB_SECONDS}.get(view, DANCE_SECONDS)
        pose, offset = clip(seconds * 0.25)
        for name, deg in pose.items():
            nodes[name].rotation_mode = "QUATERNION"
            q = figure.rotation(*deg).to_quaternion()
            # Game (x, y, z) is Blender (-x, -z, y).
            nodes[name].rotation_quaternion = (q.w, q.x, q.z, -q.y)
        nodes["Hips"].location.x -= offset[0]
        nodes["Hips"].location.y -= offset[2]
        nodes["Hips"].location.z += offset[1]
        kit.showroom(preview, (0, 0.85, 0), 3.6, 0.9, 30, size=(480, 480), samples=24)


main()
