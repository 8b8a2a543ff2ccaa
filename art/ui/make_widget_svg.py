"""SVG sources of the widget pictures: sprite-number glyphs and flip-book frames.

Run by art/ui/build_ui.sh after make_svg.py; writes into the folder given.
Colours follow the shared kit (see README.md)."""
import math
import pathlib
import sys

OUT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "art/ui/svg")
YELLOW = "#FFC21A"
YELLOW_LIP = "#A66C00"
SLATE_DEEP = "#151A20"
WHITE = "#FFFFFF"
GLYPH_H = 96  # 2x pictures: 48 layout px tall
SPINNER = 96
SPINNER_FRAMES = 8
SPARKLE = 96
# Star size and turn of each frame of the twinkle; the last frame is the one left showing.
SPARKLE_FRAMES = [(0.45, 0), (0.8, 10), (1.1, 20), (1.25, 30), (1.0, 40), (0.9, 45)]


def write(name, w, h, body):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / f"widget_{name}.svg").write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">{body}</svg>\n')


def glyph(name, char, width):
    # Yellow digits with a dark outline and a lip, so they read on slate and on the 3D view.
    text = (f'font-family="DejaVu Sans" font-weight="bold" font-size="84" '
            f'text-anchor="middle" x="{width / 2}" ')
    body = (f'<text {text} y="80" fill="{YELLOW_LIP}" stroke="{SLATE_DEEP}" stroke-width="10" '
            f'stroke-linejoin="round">{char}</text>'
            f'<text {text} y="74" fill="{YELLOW}" stroke="{SLATE_DEEP}" stroke-width="4" '
            f'stroke-linejoin="round" paint-order="stroke">{char}</text>')
    write(name, width, GLYPH_H, body)


def spinner(frame):
    # Eight dots round a ring; the lit one walks clockwise, two fading behind it.
    c = SPINNER / 2
    body = ""
    for i in range(SPINNER_FRAMES):
        angle = 2 * math.pi * i / SPINNER_FRAMES - math.pi / 2
        x, y = c + 34 * math.cos(angle), c + 34 * math.sin(angle)
        age = (frame - i) % SPINNER_FRAMES
        colour = YELLOW if age < 3 else WHITE
        opacity = [1, 0.7, 0.45][age] if age < 3 else 0.25
        r = 11 if age == 0 else 9
        body += (f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r}" fill="{colour}" '
                 f'fill-opacity="{opacity}" stroke="{SLATE_DEEP}" stroke-width="3"/>')
    write(f"spinner_{frame}", SPINNER, SPINNER, body)


def sparkle(frame):
    # A four-pointed yellow star that swells, turns and settles, with glints at its peak.
    size, turn = SPARKLE_FRAMES[frame]
    c = SPARKLE / 2
    outer, inner = 30 * size, 9 * size
    points = []
    for i in range(8):
        r = outer if i % 2 == 0 else inner
        angle = math.radians(turn + 45 * i - 90)
        points.append(f"{c + r * math.cos(angle):.2f},{c + r * math.sin(angle):.2f}")
    body = (f'<polygon points="{" ".join(points)}" fill="{YELLOW}" stroke="{SLATE_DEEP}" '
            f'stroke-width="4" stroke-linejoin="round"/>')
    if 2 <= frame <= 4:
        glint = 4 if frame == 3 else 3
        for gx, gy in ((c + 30, c - 28), (c - 30, c + 26), (c + 26, c + 30)):
            body += (f'<circle cx="{gx:.2f}" cy="{gy:.2f}" r="{glint}" fill="{WHITE}" '
                     f'stroke="{SLATE_DEEP}" stroke-width="2"/>')
    write(f"sparkle_{frame}", SPARKLE, SPARKLE, body)


for d in range(10):
    glyph(f"digit_{d}", str(d), 64)
glyph("digit_dot", ".", 32)
glyph("digit_dollar", "$", 64)
for f in range(SPINNER_FRAMES):
    spinner(f)
for f in range(len(SPARKLE_FRAMES)):
    sparkle(f)
# Page dots: the current page's is yellow and larger.
write("dot_on", 40, 40, f'<circle cx="20" cy="20" r="14" fill="{YELLOW}" stroke="{SLATE_DEEP}" stroke-width="4"/>')
write("dot_off", 40, 40, f'<circle cx="20" cy="20" r="9" fill="#6E7C90" stroke="{SLATE_DEEP}" stroke-width="4"/>')
