#!/usr/bin/env python3
"""Writes the SVG sources of the on-screen driving controls: the steering wheel, the round
control face, the two pedals and the tilt dial.

Drawn at twice the 1280x720 reference size, in the kit's palette, like make_svg.py; run by
build_ui.sh after it, into the same folder.
"""

import math
import pathlib
import sys

OUT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "art/ui/svg")

SLATE_DEEP = "#151A20"
SLATE_DARK = "#1F262E"
SLATE = "#2A333D"
SLATE_TOP = "#313B47"
SLATE_EDGE = "#55637A"
YELLOW = "#FFC21A"
YELLOW_HI = "#FFE27A"
YELLOW_LIP = "#A66C00"
RUBBER = "#3C4552"
RUBBER_HI = "#56637A"


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def write(name, w, h, body, defs=""):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / f"{name}.svg").write_text(svg(w, h, body, defs))


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


SHADOW = ('<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
          '<feGaussianBlur stdDeviation="5"/></filter>')


def rrect(x, y, w, h, r, attrs):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" {attrs}/>'


def wheel():
    """480x480: a chunky rim, three spokes and a yellow hub; the notch on top shows the turn."""
    c, rim, width = 240, 196, 44
    spokes = ""
    for angle in (0, 90, 180):
        a = math.radians(angle)
        x, y = c + math.cos(a) * rim, c + math.sin(a) * rim
        spokes += (f'<line x1="{c}" y1="{c}" x2="{x:.1f}" y2="{y:.1f}" stroke="{SLATE_DEEP}" '
                   f'stroke-width="46" stroke-linecap="round"/>'
                   f'<line x1="{c}" y1="{c}" x2="{x:.1f}" y2="{y:.1f}" stroke="#46525F" '
                   f'stroke-width="36" stroke-linecap="round"/>')
    notch = (f'<path d="M{c - 22} {c - rim - width / 2 + 2} h44 v{width - 4} h-44 Z" '
             f'fill="{YELLOW}" stroke="{YELLOW_LIP}" stroke-width="4"/>')
    body = (f'<circle cx="{c}" cy="{c + 8}" r="{rim + width / 2}" fill="#000000" '
            f'fill-opacity="0.35" filter="url(#soft)"/>' + spokes +
            f'<circle cx="{c}" cy="{c}" r="{rim}" fill="none" stroke="{SLATE_DEEP}" '
            f'stroke-width="{width + 8}"/>'
            f'<circle cx="{c}" cy="{c}" r="{rim}" fill="none" stroke="url(#rim)" '
            f'stroke-width="{width}"/>'
            f'<circle cx="{c}" cy="{c}" r="{rim + width / 2 - 5}" fill="none" stroke="#FFFFFF" '
            f'stroke-opacity="0.18" stroke-width="3"/>' + notch +
            f'<circle cx="{c}" cy="{c}" r="64" fill="{SLATE_DEEP}"/>'
            f'<circle cx="{c}" cy="{c}" r="58" fill="url(#hub)"/>'
            f'<circle cx="{c}" cy="{c}" r="55" fill="none" stroke="{YELLOW_HI}" '
            f'stroke-width="3"/>'
            f'<circle cx="{c}" cy="{c}" r="22" fill="{YELLOW_LIP}" fill-opacity="0.6"/>')
    write("control_wheel", 480, 480, body,
          SHADOW + vgrad("rim", RUBBER_HI, RUBBER) +
          vgrad("hub", YELLOW_HI, YELLOW))


def round_face_body(ring="#FFFFFF", ring_opacity="0.2"):
    return ('<circle cx="128" cy="136" r="118" fill="#000000" fill-opacity="0.35" '
            'filter="url(#soft)"/>'
            f'<circle cx="128" cy="128" r="118" fill="{SLATE_DEEP}"/>'
            '<circle cx="128" cy="128" r="112" fill="url(#face)"/>'
            f'<circle cx="128" cy="128" r="106" fill="none" stroke="{ring}" '
            f'stroke-opacity="{ring_opacity}" stroke-width="5"/>')


FACE = SHADOW + vgrad("face", "#4C5968", "#36404C")


def round_face():
    """256x256: the face of the round controls; an icon sits on it."""
    write("control_round", 256, 256, round_face_body(), FACE)


def direction_faces():
    """The drive and reverse faces the one-button gear switch swaps between."""
    up = "M128 70 L176 128 H148 V186 H108 V128 H80 Z"
    down = "M128 186 L176 128 H148 V70 H108 V128 H80 Z"
    write("control_drive", 256, 256, round_face_body(YELLOW, "1") +
          f'<path d="{up}" fill="{YELLOW}" stroke="{YELLOW}" stroke-width="10" '
          'stroke-linejoin="round"/>', FACE)
    write("control_reverse", 256, 256, round_face_body("#E8413C", "1") +
          f'<path d="{down}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="10" '
          'stroke-linejoin="round"/>', FACE)


def pedal(name, w, h, ribs, accent):
    """A rubber pedal on a dark plate, ribbed across, with a coloured toe strip."""
    r = 28
    ribs_svg = ""
    top, bottom = 40, h - 52
    for i in range(ribs):
        y = top + (bottom - top) * (i + 0.5) / ribs
        ribs_svg += rrect(30, y - 7, w - 60, 14, 7, f'fill="{SLATE_DEEP}" fill-opacity="0.55"')
        ribs_svg += rrect(30, y - 7, w - 60, 4, 2, 'fill="#FFFFFF" fill-opacity="0.12"')
    body = (rrect(6, 12, w - 12, h - 14, r, 'fill="#000000" fill-opacity="0.35" filter="url(#soft)"') +
            rrect(4, 4, w - 8, h - 8, r, f'fill="{SLATE_DEEP}"') +
            rrect(10, 10, w - 20, h - 20, r - 6, 'fill="url(#plate)"') + ribs_svg +
            rrect(10, h - 40, w - 20, 30, 12, f'fill="{accent}"') +
            rrect(10, h - 40, w - 20, 5, 2, 'fill="#FFFFFF" fill-opacity="0.35"') +
            rrect(12, 12, w - 24, h - 24, r - 8,
                  'fill="none" stroke="#FFFFFF" stroke-opacity="0.16" stroke-width="3"'))
    write(name, w, h, body, SHADOW + vgrad("plate", "#4C5968", RUBBER))


def tilt_dial():
    """480x300: an arc of ticks over which the needle of the tilt steering swings; drawn on a
    320x200 grid and scaled."""
    cx, cy, r = 160, 176, 136
    ticks = ""
    for i in range(-4, 5):
        a = math.radians(-90 + i * 15)
        inner = r - (26 if i % 2 == 0 else 16)
        x1, y1 = cx + math.cos(a) * inner, cy + math.sin(a) * inner
        x2, y2 = cx + math.cos(a) * r, cy + math.sin(a) * r
        colour = YELLOW if i == 0 else "#FFFFFF"
        ticks += (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" '
                  f'stroke="{colour}" stroke-width="8" stroke-linecap="round"/>')
    a0, a1 = math.radians(-90 - 66), math.radians(-90 + 66)
    arc = (f'M{cx + math.cos(a0) * (r + 14):.1f} {cy + math.sin(a0) * (r + 14):.1f} '
           f'A{r + 14} {r + 14} 0 0 1 {cx + math.cos(a1) * (r + 14):.1f} '
           f'{cy + math.sin(a1) * (r + 14):.1f}')
    body = (f'<path d="{arc}" fill="none" stroke="{SLATE_DEEP}" stroke-opacity="0.7" '
            f'stroke-width="20" stroke-linecap="round"/>' + ticks)
    write("control_tilt_dial", 480, 300, f'<g transform="scale(1.5)">{body}</g>')
    needle = (f'<path d="M20 160 L12 26 Q20 8 28 26 Z" fill="{YELLOW}" stroke="{SLATE_DEEP}" '
              f'stroke-width="4" stroke-linejoin="round"/>'
              f'<circle cx="20" cy="160" r="16" fill="{SLATE_DEEP}"/>'
              f'<circle cx="20" cy="160" r="10" fill="{YELLOW}"/>')
    write("control_tilt_needle", 60, 270, f'<g transform="scale(1.5)">{needle}</g>')


wheel()
round_face()
direction_faces()
pedal("control_pedal_gas", 176, 320, 6, YELLOW)
pedal("control_pedal_brake", 240, 240, 4, "#E8413C")
tilt_dial()
