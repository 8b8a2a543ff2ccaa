"""Pictures of the made-up games that the test promotion server offers.

Writes SVG sources into the folder given; build_media.sh turns them into PNGs.
Each game has an icon (256x256), an interstitial picture (960x540) and a
full-screen picture (1280x720). Flat shapes from the game's palette, so they
read at a glance and compress small.
"""
import math
import os
import sys

SLATE = "#2A333D"
DEEP = "#151A20"

# name, sky, ground, accent, motif
GAMES = [
    ("crane", "#5BB6E8", "#3E8E5A", "#FFC21A", "crane"),
    ("harbour", "#7FD0F0", "#2D6FA8", "#E8413C", "boat"),
    ("gravel", "#F2B36B", "#B0713A", "#FFE08A", "truck"),
    ("snow", "#BFD9EE", "#F4F8FB", "#3A7BD5", "plough"),
    ("rail", "#9AD1B0", "#6B5B4B", "#FF8A3D", "train"),
    ("bricks", "#F6C7A8", "#8E9AA6", "#C8452E", "bricks"),
]


def crane(x, y, s, c):
    return (f'<rect x="{x-0.04*s}" y="{y-0.75*s}" width="{0.08*s}" height="{0.75*s}" fill="{c}"/>'
            f'<rect x="{x-0.45*s}" y="{y-0.8*s}" width="{0.9*s}" height="{0.07*s}" fill="{c}"/>'
            f'<rect x="{x-0.45*s}" y="{y-0.78*s}" width="{0.15*s}" height="{0.14*s}" fill="{DEEP}"/>'
            f'<line x1="{x+0.35*s}" y1="{y-0.73*s}" x2="{x+0.35*s}" y2="{y-0.35*s}" '
            f'stroke="{DEEP}" stroke-width="{0.015*s}"/>'
            f'<rect x="{x+0.27*s}" y="{y-0.35*s}" width="{0.16*s}" height="{0.12*s}" rx="{0.02*s}" '
            f'fill="#E8413C"/>')


def boat(x, y, s, c):
    return (f'<path d="M{x-0.45*s},{y-0.25*s} L{x+0.45*s},{y-0.25*s} L{x+0.32*s},{y} '
            f'L{x-0.32*s},{y} Z" fill="{c}"/>'
            f'<rect x="{x-0.3*s}" y="{y-0.5*s}" width="{0.25*s}" height="{0.25*s}" fill="#FFFFFF"/>'
            f'<rect x="{x}" y="{y-0.42*s}" width="{0.12*s}" height="{0.17*s}" fill="#FFC21A"/>'
            f'<rect x="{x+0.15*s}" y="{y-0.45*s}" width="{0.12*s}" height="{0.2*s}" fill="#5BB6E8"/>')


def wheel(x, y, r):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{DEEP}"/>'
            f'<circle cx="{x}" cy="{y}" r="{r*0.45}" fill="#AAB4C0"/>')


def truck(x, y, s, c):
    return (f'<path d="M{x-0.45*s},{y-0.45*s} L{x+0.1*s},{y-0.45*s} L{x+0.05*s},{y-0.15*s} '
            f'L{x-0.45*s},{y-0.15*s} Z" fill="{c}"/>'
            f'<rect x="{x+0.1*s}" y="{y-0.4*s}" width="{0.3*s}" height="{0.25*s}" rx="{0.03*s}" '
            f'fill="#E8413C"/>'
            f'<rect x="{x+0.22*s}" y="{y-0.36*s}" width="{0.13*s}" height="{0.1*s}" fill="#BFE6FF"/>'
            + wheel(x - 0.3 * s, y - 0.12 * s, 0.1 * s) + wheel(x + 0.27 * s, y - 0.12 * s, 0.1 * s))


def plough(x, y, s, c):
    return (f'<rect x="{x-0.25*s}" y="{y-0.45*s}" width="{0.5*s}" height="{0.28*s}" rx="{0.04*s}" '
            f'fill="#FFC21A"/>'
            f'<rect x="{x-0.05*s}" y="{y-0.42*s}" width="{0.2*s}" height="{0.12*s}" fill="#BFE6FF"/>'
            f'<path d="M{x-0.5*s},{y-0.35*s} L{x-0.3*s},{y-0.3*s} L{x-0.3*s},{y-0.1*s} '
            f'L{x-0.55*s},{y-0.08*s} Z" fill="{c}"/>'
            + wheel(x - 0.12 * s, y - 0.12 * s, 0.1 * s) + wheel(x + 0.17 * s, y - 0.12 * s, 0.1 * s))


def train(x, y, s, c):
    return (f'<rect x="{x-0.45*s}" y="{y-0.45*s}" width="{0.55*s}" height="{0.3*s}" rx="{0.05*s}" '
            f'fill="{c}"/>'
            f'<rect x="{x+0.1*s}" y="{y-0.55*s}" width="{0.3*s}" height="{0.4*s}" fill="#2D6FA8"/>'
            f'<rect x="{x-0.35*s}" y="{y-0.62*s}" width="{0.1*s}" height="{0.17*s}" fill="{DEEP}"/>'
            + wheel(x - 0.3 * s, y - 0.12 * s, 0.08 * s) + wheel(x - 0.05 * s, y - 0.12 * s, 0.08 * s)
            + wheel(x + 0.25 * s, y - 0.12 * s, 0.08 * s))


def bricks(x, y, s, c):
    out = []
    for row in range(4):
        shift = (row % 2) * 0.12 * s
        for col in range(4 - row % 2):
            bx = x - 0.48 * s + shift + col * 0.24 * s
            by = y - (row + 1) * 0.13 * s
            out.append(f'<rect x="{bx}" y="{by}" width="{0.22*s}" height="{0.11*s}" rx="{0.01*s}" '
                       f'fill="{c}"/>')
    return "".join(out)


MOTIFS = {"crane": crane, "boat": boat, "truck": truck, "plough": plough, "train": train,
          "bricks": bricks}


def scene(width, height, sky, ground, accent, motif, corner):
    horizon = height * 0.68
    hills = " ".join(f"L{width*i/8},{horizon - height*0.06*(1+math.sin(i*1.7))}" for i in range(9))
    size = min(width, height) * 0.9
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">'
            f'<defs><clipPath id="c"><rect width="{width}" height="{height}" rx="{corner}"/></clipPath>'
            f'</defs><g clip-path="url(#c)">'
            f'<rect width="{width}" height="{height}" fill="{sky}"/>'
            f'<circle cx="{width*0.82}" cy="{height*0.2}" r="{min(width,height)*0.09}" fill="#FFF3C4"/>'
            f'<path d="M0,{horizon} {hills} L{width},{height} L0,{height} Z" fill="{ground}" '
            f'opacity="0.55"/>'
            f'<rect y="{horizon}" width="{width}" height="{height-horizon}" fill="{ground}"/>'
            + MOTIFS[motif](width * 0.5, horizon + height * 0.08, size, accent)
            + f'<rect y="{height-height*0.035}" width="{width}" height="{height*0.035}" '
            f'fill="{SLATE}" opacity="0.35"/>'
            '</g></svg>')


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, sky, ground, accent, motif in GAMES:
        for kind, (w, h, corner) in {"icon": (256, 256, 48), "interstitial": (960, 540, 0),
                                     "fullscreen": (1280, 720, 0)}.items():
            with open(os.path.join(folder, f"{name}_{kind}.svg"), "w") as out:
                out.write(scene(w, h, sky, ground, accent, motif, corner))


if __name__ == "__main__":
    main(sys.argv[1])
