#!/usr/bin/env python3
"""Writes the SVG sources of the interface kit, the icons, the logo and the app icon.

Everything is drawn at twice the 1280x720 reference size: 2 image pixels are one layout pixel.
Run by art/build; the SVGs it writes are committed so an artist can edit one by hand.
"""

import math
import pathlib
import sys

OUT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "art/ui/svg")

# The palette every screen shares.
SLATE_DEEP = "#151A20"
SLATE_DARK = "#1F262E"
SLATE = "#2A333D"
SLATE_TOP = "#313B47"
SLATE_LIGHT = "#3B4654"
SLATE_EDGE = "#55637A"
SLATE_HANDLE = "#6E7C90"
YELLOW = "#FFC21A"
YELLOW_HI = "#FFE27A"
YELLOW_DARK = "#E0A200"
YELLOW_LIP = "#A66C00"
GREY = "#6A727D"
GREY_LIP = "#474D55"
GREY_HI = "#838B96"
RED = "#E8413C"
TYRE = "#3C4552"
WHITE = "#FFFFFF"

# Icon style: white on transparent, 128 px, one stroke weight, round ends, 12 px safe margin.
ICON = 128
STROKE = 12

# name -> (width, height, left, top, right, bottom, note); the slice borders in image pixels.
# kit() takes its borders in the same order: (left, top, right, bottom).
SLICES = {}


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def write(name, text):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / f"{name}.svg").write_text(text)


def kit(name, w, h, borders, body, defs="", note=""):
    SLICES[name] = (w, h) + borders + (note,)
    write(name, svg(w, h, body, defs))


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def rrect(x, y, w, h, r, attrs):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" {attrs}/>'


def top_rounded(x, y, w, h, r):
    """A path with its two top corners rounded and a square bottom."""
    return (f"M{x} {y + h} V{y + r} A{r} {r} 0 0 1 {x + r} {y} H{x + w - r} "
            f"A{r} {r} 0 0 1 {x + w} {y + r} V{y + h} Z")


def inner_edge(x, y, w, h, r, gid):
    """A fine light line just inside a rounded shape, bright at the top and fading down."""
    return rrect(x + 3, y + 3, w - 6, h - 6, r - 3,
                 f'fill="none" stroke="url(#{gid})" stroke-width="2"')


EDGE_GRAD = ('<linearGradient id="edge" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.22"/>'
             '<stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0.06"/>'
             '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0.03"/></linearGradient>')


def make_kit():
    # Panel: dark slate, rounded, an outline and a subtle light inner edge.
    r = 24
    kit("panel", 128, 128, (32, 32, 32, 32),
        rrect(0, 0, 128, 128, r, f'fill="{SLATE_DEEP}"') +
        rrect(2, 2, 124, 124, r - 2, 'fill="url(#body)"') + inner_edge(2, 2, 124, 124, r - 2, "edge"),
        vgrad("body", SLATE_TOP, SLATE) + EDGE_GRAD)

    # Header strip: sits on the top edge of a panel; a safety-yellow rule under it.
    kit("panel_header", 128, 96, (32, 32, 32, 16),
        f'<path d="{top_rounded(0, 0, 128, 96, r)}" fill="{SLATE_DEEP}"/>'
        f'<path d="{top_rounded(2, 2, 124, 86, r - 2)}" fill="url(#hdr)"/>'
        f'<rect x="0" y="88" width="128" height="8" fill="{YELLOW}"/>'
        f'<rect x="0" y="88" width="128" height="2" fill="{YELLOW_HI}"/>',
        vgrad("hdr", "#262E38", SLATE_DARK),
        "top corners match the panel; lay it over the panel's top edge")

    # Buttons: a face on a lip. Pressed sinks the face into the lip (same size, no layout jump).
    def button(name, face_top, face_bottom, lip, hi, pressed, note):
        face_y = 6 if pressed else 0
        body = (rrect(0, 8, 128, 120, r, f'fill="{lip}"') +
                rrect(0, face_y, 128, 120, r, 'fill="url(#face)"') +
                rrect(3, face_y + 3, 122, 114, r - 3,
                      f'fill="none" stroke="{hi}" stroke-opacity="0.75" stroke-width="2"'))
        kit(name, 128, 128, (32, 32, 32, 40), body, vgrad("face", face_top, face_bottom), note)

    button("button_primary", YELLOW_HI, YELLOW, YELLOW_LIP, "#FFF1B8", False,
           "8 px lip under the face; label on the face rows 0-120, dark slate text")
    button("button_primary_pressed", YELLOW, YELLOW_DARK, YELLOW_LIP, YELLOW_HI, True,
           "face 6 px lower than at rest: move the label down 6 px (3 layout px)")
    button("button_primary_disabled", GREY_HI, GREY, GREY_LIP, "#9AA1AA", False,
           "label in #3A4049")
    button("button_secondary", "#4C5968", "#3E4957", SLATE_DEEP, "#6B7A8E", False,
           "white label")
    button("button_secondary_pressed", "#3E4957", "#36404C", SLATE_DEEP, "#55637A", True,
           "face 6 px lower than at rest")

    # Toggle: a pill track and a knob that slides across it.
    def track(name, fill, edge):
        kit(name, 208, 112, (56, 0, 56, 0),
            rrect(0, 0, 208, 112, 56, f'fill="{edge}"') +
            rrect(4, 4, 200, 104, 52, f'fill="{fill}"') +
            rrect(4, 4, 200, 104, 52, 'fill="url(#shade)"'),
            '<linearGradient id="shade" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#000000" stop-opacity="0.28"/>'
            '<stop offset="0.35" stop-color="#000000" stop-opacity="0"/></linearGradient>',
            "stretch only sideways; knob centre at x=56 (off) or x=152 (on)")

    track("toggle_on", YELLOW, YELLOW_LIP)
    track("toggle_off", SLATE_DARK, SLATE_EDGE)
    kit("toggle_knob", 112, 112, (0, 0, 0, 0),
        '<circle cx="56" cy="60" r="46" fill="#000000" fill-opacity="0.35" filter="url(#soft)"/>'
        '<circle cx="56" cy="56" r="46" fill="url(#knob)"/>'
        '<circle cx="56" cy="56" r="44.5" fill="none" stroke="#FFFFFF" stroke-width="3"/>',
        '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
        '<feGaussianBlur stdDeviation="3"/></filter>' + vgrad("knob", "#FFFFFF", "#D9DEE5"),
        "not sliced; same size as the track's height")

    # Tabs: the selected one stands 12 px taller and takes the panel's colour.
    kit("tab_selected", 160, 112, (28, 36, 28, 12),
        f'<path d="{top_rounded(0, 0, 160, 112, 20)}" fill="{SLATE_DEEP}"/>'
        f'<path d="{top_rounded(2, 2, 156, 110, 18)}" fill="{SLATE_TOP}"/>'
        f'<g clip-path="url(#band)"><path d="{top_rounded(2, 2, 156, 110, 18)}" fill="{YELLOW}"/></g>',
        '<clipPath id="band"><rect x="0" y="0" width="160" height="12"/></clipPath>',
        "bottom edge joins the panel; white label")
    kit("tab_unselected", 160, 112, (28, 36, 28, 12),
        f'<path d="{top_rounded(0, 12, 160, 100, 20)}" fill="{SLATE_DEEP}"/>'
        f'<path d="{top_rounded(2, 14, 156, 98, 18)}" fill="{SLATE_DARK}"/>'
        f'<path d="{top_rounded(5, 17, 150, 95, 15)}" fill="none" stroke="#FFFFFF" '
        f'stroke-opacity="0.08" stroke-width="2"/>',
        "", "top 12 px transparent; label in #AAB4C0")

    # Dialog frame: a panel with a yellow rim and a soft shadow; 16 px of shadow margin around it.
    kit("dialog_frame", 192, 192, (60, 56, 60, 64),
        rrect(16, 22, 160, 160, 32, 'fill="#000000" fill-opacity="0.5" filter="url(#shadow)"') +
        rrect(16, 12, 160, 160, 32, f'fill="{SLATE_DEEP}"') +
        rrect(20, 16, 152, 152, 28, f'fill="{YELLOW}"') +
        rrect(26, 22, 140, 140, 22, f'fill="{SLATE_DEEP}"') +
        rrect(28, 24, 136, 136, 20, 'fill="url(#body)"') + inner_edge(28, 24, 136, 136, 20, "edge"),
        '<filter id="shadow" x="-20%" y="-20%" width="140%" height="140%">'
        '<feGaussianBlur stdDeviation="6"/></filter>' + vgrad("body", SLATE_TOP, SLATE) + EDGE_GRAD,
        "the frame's outer edge is 16 px in from left/right, 12 px from the top, "
        "20 px from the bottom: place the image that much bigger than the dialog")

    # Progress bar: a sunken track and a yellow fill that sits 6 px inside it.
    kit("progress_track", 96, 48, (24, 20, 24, 20),
        rrect(0, 0, 96, 48, 20, f'fill="{SLATE_DEEP}"') +
        rrect(2, 2, 92, 44, 18, f'fill="{SLATE_DARK}"') +
        rrect(2, 2, 92, 44, 18, 'fill="url(#shade)"'),
        '<linearGradient id="shade" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#000000" stop-opacity="0.45"/>'
        '<stop offset="0.4" stop-color="#000000" stop-opacity="0"/></linearGradient>',
        "put the fill 6 px inside it")
    kit("progress_fill", 72, 36, (18, 14, 18, 18),
        rrect(0, 0, 72, 36, 14, f'fill="{YELLOW_LIP}"') +
        rrect(0, 0, 72, 33, 14, 'fill="url(#fill)"') +
        rrect(8, 5, 56, 6, 3, 'fill="#FFFFFF" fill-opacity="0.45"'),
        vgrad("fill", YELLOW_HI, YELLOW), "at least 36 px wide; below that, clip it")

    # Slider: a thin track, the same fill, and a big handle to grab.
    kit("slider_track", 96, 32, (16, 14, 16, 14),
        rrect(0, 0, 96, 32, 14, f'fill="{SLATE_DEEP}"') +
        rrect(2, 2, 92, 28, 12, f'fill="{SLATE_DARK}"'), "", "fill: slider_fill inside it")
    kit("slider_fill", 96, 32, (16, 14, 16, 14),
        rrect(0, 0, 96, 32, 14, f'fill="{YELLOW_LIP}"') +
        rrect(2, 2, 92, 28, 12, f'fill="{YELLOW}"') +
        rrect(10, 6, 76, 5, 2.5, 'fill="#FFFFFF" fill-opacity="0.45"'), "", "")
    kit("slider_handle", 112, 112, (0, 0, 0, 0),
        '<circle cx="56" cy="60" r="44" fill="#000000" fill-opacity="0.4" filter="url(#soft)"/>'
        f'<circle cx="56" cy="56" r="44" fill="{WHITE}"/>'
        f'<circle cx="56" cy="56" r="34" fill="url(#knob)"/>'
        f'<circle cx="56" cy="56" r="34" fill="none" stroke="{YELLOW_LIP}" stroke-width="2"/>',
        '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
        '<feGaussianBlur stdDeviation="3"/></filter>' + vgrad("knob", YELLOW_HI, YELLOW_DARK),
        "not sliced; 56 layout px")

    # Scroll bar: a quiet track and a lighter handle.
    kit("scrollbar_track", 32, 96, (14, 16, 14, 16),
        rrect(0, 0, 32, 96, 14, f'fill="{SLATE_DEEP}"') +
        rrect(2, 2, 28, 92, 12, f'fill="{SLATE_DARK}"'), "", "vertical; turn it for a horizontal bar")
    kit("scrollbar_handle", 32, 96, (14, 16, 14, 16),
        rrect(0, 0, 32, 96, 14, f'fill="{SLATE_EDGE}"') +
        rrect(2, 2, 28, 92, 12, f'fill="{SLATE_HANDLE}"') +
        rrect(8, 10, 5, 76, 2.5, 'fill="#FFFFFF" fill-opacity="0.25"'), "",
        "give it a touch area at least 56 layout px wide")

    # Card: a lighter slate tile on a small lip, for garage and level cards.
    kit("card_frame", 128, 128, (28, 28, 28, 34),
        rrect(0, 6, 128, 122, 20, f'fill="{SLATE_DEEP}"') +
        rrect(0, 0, 128, 122, 20, f'fill="{SLATE_EDGE}"') +
        rrect(2, 2, 124, 118, 18, 'fill="url(#card)"') + inner_edge(2, 2, 124, 118, 18, "edge"),
        vgrad("card", "#424E5D", SLATE_LIGHT) + EDGE_GRAD, "6 px lip at the bottom")

    # Selection glow: a yellow ring with a soft halo, laid over a card; 16 px margin all round.
    kit("selected_image", 160, 160, (48, 48, 48, 48),
        rrect(16, 16, 128, 128, 22,
              f'fill="none" stroke="{YELLOW}" stroke-width="10" filter="url(#glow)"') +
        rrect(16, 16, 128, 128, 22, f'fill="none" stroke="{YELLOW}" stroke-width="6"') +
        rrect(16, 16, 128, 128, 22, f'fill="none" stroke="{YELLOW_HI}" stroke-width="2"'),
        '<filter id="glow" x="-30%" y="-30%" width="160%" height="160%">'
        '<feGaussianBlur stdDeviation="5"/></filter>',
        "centre transparent; the ring lies 16 px in from each edge: "
        "make it 16 px bigger than the card on each side")

    # Tip: a pale bubble with dark text, and a pointer to set against its edge, turned toward
    # the control the tip means.
    kit("tip_bubble", 96, 96, (28, 28, 28, 32),
        rrect(0, 4, 96, 92, 20, 'fill="#000000" fill-opacity="0.3"') +
        rrect(0, 0, 96, 92, 20, f'fill="{SLATE_DEEP}"') +
        rrect(3, 3, 90, 86, 17, 'fill="url(#tip)"'),
        vgrad("tip", "#FFFFFF", "#E6EAEF"), "dark slate text; 4 px shadow at the bottom")
    kit("tip_pointer", 48, 28, (0, 0, 0, 0),
        f'<path d="M0 0 H48 L27 25 Q24 28 21 25 Z" fill="{SLATE_DEEP}"/>'
        '<path d="M4 0 H44 L26 21 Q24 23.5 22 21 Z" fill="#E6EAEF"/>', "",
        "not sliced; points down: its top overlaps the bubble's face by 3 px (7 px above the shadow's bottom); turn it to point elsewhere")

    # Badge dot.
    kit("red_point", 48, 48, (0, 0, 0, 0),
        f'<circle cx="24" cy="24" r="22" fill="{WHITE}"/>'
        f'<circle cx="24" cy="24" r="17" fill="{RED}"/>'
        '<ellipse cx="20" cy="17" rx="7" ry="4" fill="#FFFFFF" fill-opacity="0.45"/>', "",
        "not sliced; pin to a control's top right corner")

    # Stars: rounded five-pointed, filled gold or an empty socket.
    def star_path(cx, cy, outer, inner):
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rad = outer if i % 2 == 0 else inner
            pts.append(f"{cx + rad * math.cos(a):.2f} {cy + rad * math.sin(a):.2f}")
        return "M" + " L".join(pts) + " Z"

    star = star_path(64, 68, 54, 24)
    kit("star_filled", 128, 128, (0, 0, 0, 0),
        f'<path d="{star}" fill="{YELLOW_LIP}" stroke="{YELLOW_LIP}" stroke-width="12" '
        f'stroke-linejoin="round" transform="translate(0 4)"/>'
        f'<path d="{star}" fill="url(#gold)" stroke="{YELLOW}" stroke-width="10" stroke-linejoin="round"/>'
        f'<path d="{star_path(64, 68, 34, 15)}" fill="#FFFFFF" fill-opacity="0.22"/>',
        vgrad("gold", YELLOW_HI, YELLOW_DARK), "not sliced")
    kit("star_empty", 128, 128, (0, 0, 0, 0),
        f'<path d="{star}" fill="{SLATE_DEEP}" stroke="{SLATE_DEEP}" stroke-width="12" '
        f'stroke-linejoin="round" transform="translate(0 4)"/>'
        f'<path d="{star}" fill="{SLATE_DARK}" stroke="{SLATE_EDGE}" stroke-width="6" stroke-linejoin="round"/>',
        "", "not sliced")

    # Coin: gold with a rim and a hex nut stamped in it.
    hexagon = " L".join(f"{64 + 20 * math.cos(math.pi / 6 + i * math.pi / 3):.2f} "
                        f"{64 + 20 * math.sin(math.pi / 6 + i * math.pi / 3):.2f}" for i in range(6))
    kit("coin", 128, 128, (0, 0, 0, 0),
        f'<circle cx="64" cy="68" r="56" fill="{YELLOW_LIP}"/>'
        f'<circle cx="64" cy="62" r="56" fill="url(#rim)"/>'
        f'<circle cx="64" cy="62" r="43" fill="{YELLOW_DARK}"/>'
        f'<circle cx="64" cy="64" r="41" fill="url(#gold)"/>'
        f'<g transform="translate(0 -2)"><path d="M{hexagon} Z" fill="{YELLOW_LIP}" '
        f'stroke="{YELLOW_LIP}" stroke-width="6" stroke-linejoin="round" transform="translate(0 3)"/>'
        f'<path d="M{hexagon} Z" fill="{YELLOW_HI}" stroke="{YELLOW_HI}" stroke-width="6" '
        f'stroke-linejoin="round"/>'
        f'<circle cx="64" cy="64" r="9" fill="{YELLOW_DARK}"/></g>'
        '<path d="M28 44 A44 44 0 0 1 70 19" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" '
        'stroke-width="6" stroke-linecap="round"/>',
        vgrad("rim", YELLOW_HI, YELLOW_DARK) + vgrad("gold", YELLOW, YELLOW_HI), "not sliced")


# ---------------------------------------------------------------- icons

def stroke(d, width=STROKE, extra=""):
    return (f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def fill(d, extra=""):
    return f'<path d="{d}" fill="#FFFFFF" {extra}/>'


def rounded_fill(d, r=6):
    """A filled shape whose corners are softened by a same-colour stroke."""
    return (f'<path d="{d}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="{r}" '
            f'stroke-linejoin="round"/>')


def icon(name, body, cut="", over="", scale=1.0):
    """`cut` is drawn in black into a mask: it punches holes through the glyph; `over` is drawn
    on top afterwards, uncut. `scale` shrinks a wide glyph about the centre into the margin."""
    if cut:
        defs = (f'<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="{ICON}" height="{ICON}">'
                f'<rect width="{ICON}" height="{ICON}" fill="#FFFFFF"/>{cut}</mask>')
        body = f'<g mask="url(#m)">{body}</g>'
    else:
        defs = ""
    body += over
    if scale != 1.0:
        body = (f'<g transform="translate(64 64) scale({scale}) translate(-64 -64)">{body}</g>')
    write(f"icon_{name}", svg(ICON, ICON, body, defs))


def black(shape):
    return shape.replace('"#FFFFFF"', '"#000000"')


def arrow(rotate):
    return (f'<g transform="rotate({rotate} 64 64)">' +
            stroke("M22 64 H102 M68 30 L102 64 L68 98", 14) + "</g>")


def gear_path(cx, cy, outer, inner, teeth):
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        for da, rad in ((-0.30, inner), (-0.17, outer), (0.17, outer), (0.30, inner)):
            pts.append(f"{cx + rad * math.cos(a + da * step * 1.6):.2f} "
                       f"{cy + rad * math.sin(a + da * step * 1.6):.2f}")
    return "M" + " L".join(pts) + " Z"


def wheel(cx, cy, r):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFFFFF"/>'


def wheel_cut(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r + 5}" fill="none" stroke="#000000" stroke-width="6"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.38:.1f}" fill="#000000"/>')


def truck_body():
    """Side view of a dump truck facing right; returns (glyph, cut)."""
    body = (rounded_fill("M14 38 L80 38 L76 74 L18 74 Z", 6) +
            rounded_fill("M86 44 H102 L112 62 V84 H86 Z", 6) +
            rrect(12, 76, 102, 10, 3, 'fill="#FFFFFF"') +
            wheel(26, 96, 12) + wheel(58, 96, 12) + wheel(98, 96, 12))
    cut = ('<path d="M92 50 H100 L106 62 H92 Z" fill="#000000"/>' +
           '<path d="M24 50 H72 M24 62 H70" stroke="#000000" stroke-width="4" stroke-linecap="round"/>' +
           wheel_cut(26, 96, 12) + wheel_cut(58, 96, 12) + wheel_cut(98, 96, 12))
    return body, cut


def make_icons():
    icon("play", rounded_fill("M44 28 L100 64 L44 100 Z", 14))
    icon("pause", rrect(32, 26, 24, 76, 7, 'fill="#FFFFFF"') + rrect(72, 26, 24, 76, 7, 'fill="#FFFFFF"'))
    icon("back", stroke("M48 26 L22 50 L48 74 M26 50 H80 A24 24 0 0 1 80 98 H58"))
    icon("close", stroke("M36 36 L92 92 M92 36 L36 92", 16))

    knobs = [(84, 34), (44, 64), (76, 94)]
    icon("settings",
         "".join(stroke(f"M20 {y} H108", 10) for _, y in knobs) +
         "".join(f'<circle cx="{x}" cy="{y}" r="13" fill="#FFFFFF"/>' for x, y in knobs),
         "".join(f'<circle cx="{x}" cy="{y}" r="19" fill="none" stroke="#000000" stroke-width="6"/>'
                 for x, y in knobs))
    icon("help", stroke("M42 44 A22 22 0 1 1 74 63 C67 67 64 71 64 78 V80", 14) +
         '<circle cx="64" cy="103" r="9" fill="#FFFFFF"/>')
    icon("home", stroke("M14 62 L64 20 L114 62", 12) +
         rounded_fill("M30 58 L64 30 L98 58 V106 H30 Z", 6),
         rrect(54, 74, 20, 34, 4, 'fill="#000000"'), scale=0.94)
    # The door's slats are drawn back into the cut-out doorway.
    icon("garage", rounded_fill("M18 50 L64 22 L110 50 V108 H18 Z", 8),
         rrect(32, 58, 64, 56, 3, 'fill="#000000"'),
         "".join(rrect(40, y, 48, 8, 2, 'fill="#FFFFFF"') for y in (66, 80, 94)))
    icon("shop", stroke("M16 28 H30 L42 80 H94 L106 42 H36", 11) +
         wheel(50, 100, 10) + wheel(88, 100, 10))
    icon("map", rounded_fill("M16 32 L44 22 L84 34 L112 24 V96 L84 106 L44 94 L16 104 Z", 6),
         black(stroke("M44 24 V94 M84 34 V104", 6)))

    shackle_closed = stroke("M40 58 V42 A24 24 0 0 1 88 42 V58", 12)
    lock_body = rrect(24, 56, 80, 56, 12, 'fill="#FFFFFF"')
    keyhole = ('<circle cx="64" cy="79" r="9" fill="#000000"/>'
               '<rect x="60" y="80" width="8" height="18" rx="3" fill="#000000"/>')
    icon("lock", shackle_closed + lock_body, keyhole)
    icon("unlock", stroke("M88 58 V40 A24 24 0 0 0 40 36", 12) + lock_body, keyhole, scale=0.96)
    icon("check", stroke("M24 66 L52 94 L104 36", 16))

    icon("gear", fill(gear_path(64, 64, 51, 38, 8), 'stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"'),
         '<circle cx="64" cy="64" r="17" fill="#000000"/>')

    speaker = rounded_fill("M16 50 H36 L62 28 V100 L36 78 H16 Z", 8)
    icon("sound_on", speaker + stroke("M78 48 A22 22 0 0 1 78 80", 10) +
         stroke("M90 32 A42 42 0 0 1 90 96", 10))
    icon("sound_off", speaker + stroke("M78 44 L112 78 M112 44 L78 78", 12))

    note = (rounded_fill("M46 36 L102 22 V38 L46 52 Z", 4) +
            stroke("M46 40 V92 M102 28 V80", 10) +
            '<ellipse cx="34" cy="94" rx="16" ry="12" fill="#FFFFFF" transform="rotate(-20 34 94)"/>'
            '<ellipse cx="90" cy="82" rx="16" ry="12" fill="#FFFFFF" transform="rotate(-20 90 82)"/>')
    icon("music_on", note)
    # The slash is cut clear of the note so both read.
    icon("music_off", note,
         '<path d="M20 20 L108 108" stroke="#000000" stroke-width="26" stroke-linecap="round"/>',
         stroke("M20 20 L108 108", 10))
    icon("camera", rrect(12, 38, 104, 68, 14, 'fill="#FFFFFF"') +
         rounded_fill("M42 40 L50 24 H78 L86 40 Z", 6),
         '<circle cx="64" cy="72" r="24" fill="#000000"/>'
         '<circle cx="64" cy="72" r="14" fill="#FFFFFF"/>'
         '<circle cx="98" cy="52" r="5" fill="#000000"/>')
    icon("gallery", rrect(16, 24, 96, 80, 12, 'fill="none" stroke="#FFFFFF" stroke-width="10"') +
         rounded_fill("M30 90 L54 58 L72 80 L84 68 L98 90 Z", 4) +
         '<circle cx="84" cy="46" r="9" fill="#FFFFFF"/>')
    icon("video_ad", rrect(12, 26, 104, 76, 18, 'fill="#FFFFFF"'),
         '<path d="M52 44 L84 64 L52 84 Z" fill="#000000" stroke="#000000" stroke-width="8" '
         'stroke-linejoin="round"/>')
    icon("gift", rrect(16, 44, 96, 22, 5, 'fill="#FFFFFF"') + rrect(24, 70, 80, 40, 5, 'fill="#FFFFFF"') +
         stroke("M64 42 C56 22 34 20 36 32 C38 42 56 42 64 42 C72 42 90 42 92 32 C94 20 72 22 64 42", 8),
         '<rect x="53" y="44" width="5" height="70" fill="#000000"/>'
         '<rect x="70" y="44" width="5" height="70" fill="#000000"/>')
    icon("arrow_right", arrow(0))
    icon("arrow_down", arrow(90))
    icon("arrow_left", arrow(180))
    icon("arrow_up", arrow(270))
    # Restart: a clockwise ring with its head at the upper right, pointing into the gap.
    rr, end = 40, math.radians(300)
    px, py = 64 + rr * math.cos(end), 64 + rr * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)  # clockwise tangent
    nx, ny = math.cos(end), math.sin(end)   # outward normal
    head = (f"M{px + 16 * tx:.1f} {py + 16 * ty:.1f} "
            f"L{px - 6 * tx + 17 * nx:.1f} {py - 6 * ty + 17 * ny:.1f} "
            f"L{px - 6 * tx - 17 * nx:.1f} {py - 6 * ty - 17 * ny:.1f} Z")
    icon("restart", stroke(f"M{64 + rr:.1f} 64 A{rr} {rr} 0 1 1 {px - 4 * tx:.1f} {py - 4 * ty:.1f}", 12) +
         rounded_fill(head, 6), scale=0.95)
    icon("next", rounded_fill("M28 30 L82 64 L28 98 Z", 10) + rrect(88, 26, 16, 76, 6, 'fill="#FFFFFF"'))
    icon("trophy", rounded_fill("M36 20 H92 V50 A28 28 0 0 1 36 50 Z", 6) +
         stroke("M36 30 H20 V40 A18 18 0 0 0 40 60 M92 30 H108 V40 A18 18 0 0 1 88 60", 9) +
         '<rect x="56" y="76" width="16" height="18" fill="#FFFFFF"/>' +
         rrect(36, 92, 56, 16, 5, 'fill="#FFFFFF"'))
    icon("clock", '<circle cx="64" cy="68" r="41" fill="none" stroke="#FFFFFF" stroke-width="11"/>' +
         stroke("M64 44 V68 L84 80", 11) + stroke("M53 17 H75", 10))
    icon("steering_wheel", '<circle cx="64" cy="64" r="46" fill="none" stroke="#FFFFFF" stroke-width="12"/>' +
         '<circle cx="64" cy="66" r="14" fill="#FFFFFF"/>' +
         stroke("M20 56 C40 50 48 58 56 62 M108 56 C88 50 80 58 72 62 M64 78 V108", 12))
    icon("tilt_phone", '<g transform="rotate(-24 64 64)">' +
         rrect(40, 20, 48, 88, 10, 'fill="none" stroke="#FFFFFF" stroke-width="10"') +
         '<circle cx="64" cy="94" r="5" fill="#FFFFFF"/></g>' +
         stroke("M10 78 A56 56 0 0 0 34 112", 8) + rounded_fill("M26 104 L40 118 L40 100 Z", 4) +
         stroke("M118 50 A56 56 0 0 0 94 16", 8) + rounded_fill("M102 24 L88 10 L88 28 Z", 4),
         scale=0.88)
    # Four 30 px keys in an inverted T, each with its arrow cut out.
    keys = [(49, 28), (13, 66), (49, 66), (85, 66)]
    key_arrows = ["M64 36 L73 48 L55 48 Z", "M21 81 L33 72 L33 90 Z",
                  "M64 88 L73 76 L55 76 Z", "M107 81 L95 72 L95 90 Z"]
    icon("arrow_keys", "".join(rrect(x, y, 30, 30, 7, 'fill="#FFFFFF"') for x, y in keys),
         "".join(f'<path d="{d}" fill="#000000" stroke="#000000" stroke-width="3" '
                 f'stroke-linejoin="round"/>' for d in key_arrows))
    icon("fuel", rrect(20, 18, 56, 90, 8, 'fill="#FFFFFF"') + rrect(12, 100, 72, 12, 4, 'fill="#FFFFFF"') +
         stroke("M76 44 H86 A8 8 0 0 1 94 52 V86 A8 8 0 0 0 110 86 V44 L98 30", 8),
         rrect(30, 30, 36, 24, 4, 'fill="#000000"'))
    icon("hand_brake", '<circle cx="64" cy="64" r="36" fill="none" stroke="#FFFFFF" stroke-width="10"/>' +
         stroke("M56 84 V44 H68 A11 11 0 0 1 68 66 H56", 10) +
         stroke("M20 34 A52 52 0 0 0 20 94 M108 34 A52 52 0 0 1 108 94", 9), scale=0.9)
    # Twin air horns: two flared trumpets, the upper one longer, and a ring of sound in
    # front of them.
    icon("horn", rounded_fill("M14 36 H28 C52 36 68 30 88 16 V62 C68 48 52 44 28 44 H14 Z", 4) +
         rounded_fill("M24 78 H36 C54 78 66 72 82 60 V108 C66 96 54 88 36 88 H24 Z", 4) +
         stroke("M102 34 A32 32 0 0 1 102 90", 9), scale=0.92)

    # Wheel loader, side view, facing right. The boom arm and the bucket are drawn over a
    # cut-out gap so they read apart from the body.
    arm = "M58 54 L100 82"
    bucket_shape = "M92 70 C104 64 118 68 118 80 L116 106 H90 C96 96 96 82 92 70 Z"
    loader = (rounded_fill("M10 56 H66 V80 H10 Z", 6) +
              rounded_fill("M18 22 H46 L50 56 H18 Z", 6) +
              wheel(27, 94, 17) + wheel(64, 94, 17))
    loader_cut = ('<path d="M25 29 H40 L42 48 H25 Z" fill="#000000"/>' +
                  wheel_cut(27, 94, 17) + wheel_cut(64, 94, 17) +
                  f'<path d="{arm}" stroke="#000000" stroke-width="24" stroke-linecap="round"/>' +
                  f'<path d="{bucket_shape}" fill="#000000" stroke="#000000" stroke-width="16" '
                  'stroke-linejoin="round"/>')
    icon("loader", loader, loader_cut, stroke(arm, 12) + rounded_fill(bucket_shape, 5), scale=0.92)

    tb, tc = truck_body()
    icon("truck", tb, tc)

    bucket = (rounded_fill("M22 68 H106 L98 100 H30 Z", 8) +
              "".join(rounded_fill(f"M{x} 100 L{x + 6} 112 L{x + 12} 100 Z", 3) for x in (34, 52, 70, 88)))
    bucket_cut = black(stroke("M34 78 H94", 5))
    icon("bucket_up", bucket + stroke("M64 54 V20 M46 36 L64 18 L82 36", 12), bucket_cut)
    icon("bucket_down", bucket + stroke("M64 18 V52 M46 36 L64 54 L82 36", 12), bucket_cut)

    # Dump: the bed tips up about its rear hinge and the load pours out behind.
    dump = (rounded_fill("M86 52 H102 L112 68 V86 H86 Z", 6) +
            rrect(22, 80, 92, 10, 3, 'fill="#FFFFFF"') +
            '<g transform="rotate(-28 26 80)">' + rounded_fill("M26 44 L90 44 L86 76 L30 76 Z", 6) + "</g>" +
            wheel(48, 100, 12) + wheel(98, 100, 12) +
            '<circle cx="12" cy="74" r="6" fill="#FFFFFF"/><circle cx="16" cy="94" r="7" fill="#FFFFFF"/>'
            '<circle cx="8" cy="110" r="6" fill="#FFFFFF"/><circle cx="24" cy="112" r="5" fill="#FFFFFF"/>')
    dump_cut = ('<path d="M92 58 H100 L106 68 H92 Z" fill="#000000"/>' +
                wheel_cut(48, 100, 12) + wheel_cut(98, 100, 12))
    icon("dump", f'<g transform="translate(5 -2)">{dump}</g>', f'<g transform="translate(5 -2)">{dump_cut}</g>',
         scale=0.9)


# ---------------------------------------------------------------- logo and app icon

def colour_truck(x, y, s):
    """A friendly dump truck in the game's colours, facing right, about 120 x 80 units, scaled by s."""
    return (f'<g transform="translate({x} {y}) scale({s})">'
            # chassis
            f'<rect x="4" y="60" width="116" height="12" rx="4" fill="{TYRE}" stroke="{SLATE_DEEP}" stroke-width="3"/>'
            # bed, tipped a little, ribbed
            f'<g transform="rotate(-12 8 60)">'
            f'<path d="M4 16 H82 L78 58 H10 Z" fill="{YELLOW}" stroke="{SLATE_DEEP}" stroke-width="4" '
            f'stroke-linejoin="round"/>'
            f'<path d="M26 20 V54 M44 20 V54 M62 20 V54" stroke="{YELLOW_DARK}" stroke-width="5" '
            f'stroke-linecap="round"/>'
            f'<path d="M14 14 Q30 -2 46 8 Q60 -4 78 12 Z" fill="#B98A52" stroke="{SLATE_DEEP}" '
            f'stroke-width="4" stroke-linejoin="round"/></g>'
            # cab, with a beacon on its roof
            f'<rect x="98" y="18" width="10" height="9" rx="3" fill="{RED}" stroke="{SLATE_DEEP}" '
            f'stroke-width="3"/>'
            f'<path d="M88 26 H106 Q112 26 114 32 L120 48 V66 H88 Z" fill="{YELLOW}" stroke="{SLATE_DEEP}" '
            f'stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M95 32 H106 L111 46 H95 Z" fill="#9ED8F0" stroke="{SLATE_DEEP}" stroke-width="3" '
            f'stroke-linejoin="round"/>'
            # wheels
            + "".join(f'<circle cx="{cx}" cy="74" r="14" fill="{TYRE}" stroke="{SLATE_DEEP}" stroke-width="3"/>'
                      f'<circle cx="{cx}" cy="74" r="6" fill="#C9D1DB"/>' for cx in (24, 52, 102)) +
            "</g>")


def make_logo():
    # Word mark: chunky yellow letters with a dark outline and a drop shadow; the truck drives on.
    text = ('font-family="DejaVu Sans" font-weight="bold" font-size="184" letter-spacing="2" '
            'text-anchor="start"')
    body = (f'<text x="34" y="262" {text} fill="{SLATE_DEEP}" fill-opacity="0.55">TIPPER</text>'
            f'<text x="24" y="246" {text} fill="none" stroke="{SLATE_DEEP}" stroke-width="28" '
            f'stroke-linejoin="round">TIPPER</text>'
            f'<text x="24" y="246" {text} fill="url(#word)">TIPPER</text>'
            f'<rect x="24" y="282" width="976" height="20" rx="10" fill="{YELLOW}"/>'
            f'<g clip-path="url(#road)">'
            + "".join(f'<path d="M{i * 44} 302 L{22 + i * 44} 282 H{42 + i * 44} L{20 + i * 44} 302 Z" '
                      f'fill="{SLATE_DEEP}"/>' for i in range(24)) + "</g>" +
            colour_truck(800, 140, 1.6))
    write("logo", svg(1024, 320, body, vgrad("word", YELLOW_HI, YELLOW_DARK) +
                     '<clipPath id="road"><rect x="24" y="282" width="976" height="20" rx="10"/></clipPath>'))

    # App icon: the truck on a slate tile over a hazard-striped kerb.
    tile = rrect(0, 0, 512, 512, 112, 'fill="#FFFFFF"')
    icon_body = (rrect(0, 0, 512, 512, 112, f'fill="{SLATE}"') +
                 rrect(12, 12, 488, 488, 100, f'fill="none" stroke="{SLATE_EDGE}" stroke-width="6"') +
                 '<g clip-path="url(#tile)"><g clip-path="url(#kerb)">' +
                 f'<rect x="0" y="380" width="512" height="132" fill="{YELLOW}"/>' +
                 "".join(f'<path d="M{-80 + i * 72} 512 L{-8 + i * 72} 380 H{28 + i * 72} '
                         f'L{-44 + i * 72} 512 Z" fill="{SLATE_DEEP}"/>' for i in range(10)) +
                 "</g></g>" +
                 f'<rect x="0" y="372" width="512" height="12" fill="{SLATE_DEEP}"/>' +
                 colour_truck(76, 118, 3.0))
    icon_defs = (f'<clipPath id="tile">{tile}</clipPath>'
                 '<clipPath id="kerb"><rect x="0" y="380" width="512" height="132"/></clipPath>')
    write("app_icon", svg(512, 512, icon_body, icon_defs))


def write_readme():
    rows = "\n".join(
        f"| `{n}.png` | {w}x{h} | {l} | {t} | {r} | {b} | `[{l}, {b}, {r}, {t}]` | {note} |"
        for n, (w, h, l, t, r, b, note) in SLICES.items())
    text = f"""# Interface pictures

`make_svg.py` writes the SVG sources in `svg/` (and this file); `art/build ui` turns them into
the PNGs in `assets/ui/`, byte for byte the same each time. To change a picture, edit the script
and run `art/build ui`. An artist who would rather draw can open an SVG in any editor, or replace
a PNG outright, and then take that picture out of the script so a rebuild keeps the change.
`art/build sheet` lays everything out on slate in `build/art/contact_sheet.png` to look at.

All pictures are drawn at **2x**: two image pixels are one layout pixel of the 1280x720
reference screen. A 128 px button is 64 layout px tall. At 3840x2160 the canvas scales by 3, so
the pictures are enlarged only 1.5 times; the rounded corners stay smooth because their borders
are never stretched, only the flat middles are.

## Shared kit

Colours: slate `{SLATE}` (panel body, `{SLATE_TOP}` at its top), deep slate `{SLATE_DEEP}`
(outlines, dark text), dark slate `{SLATE_DARK}` (sunken tracks, unselected tabs), safety yellow
`{YELLOW}` (actions), badge red `{RED}`. Text is DejaVu Sans Bold: dark slate on yellow, white on
slate. Spacing scale in layout px: 4, 8, 16, 24, 32, 48; controls are at least 56 layout px tall.

Pressed buttons are the same size as at rest with the face 6 px lower, so a press is seen as the
button sinking into its lip; move its label with it.

## Slice borders

Borders are in image pixels, measured from each edge. Corners are drawn as they are, edges
stretch one way, the middle both ways. A 0 border means that side is not sliced; all-zero
pictures are drawn at their own size (or uniformly scaled). The "Image" component's `border`
takes them as left, bottom, right, top (the column to copy); give it
`pixelsPerUnitMultiplier` 2, since two picture pixels are one layout pixel. Asset paths are
`ui/<file>` and `ui/icons/<name>.png`.

| file | size | left | top | right | bottom | `border` | notes |
|---|---|---|---|---|---|---|---|
{rows}

## Icons

`assets/ui/icons/*.png`, 128x128, white glyphs on transparent, one stroke weight (12 px), round
ends, 12 px safe margin. Tint them: white on slate, `{SLATE_DEEP}` on yellow. Not sliced.

## Logo and app icon

`logo.png` (1024x320, for the splash: the only picture with lettering) and `app_icon_256.png`,
`app_icon_512.png`.
"""
    pathlib.Path(OUT.parent / "README.md").write_text(text)


make_kit()
make_icons()
make_logo()
write_readme()
