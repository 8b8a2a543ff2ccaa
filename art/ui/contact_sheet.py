#!/usr/bin/env python3
"""Lays the exported interface pictures out on slate, sliced and stretched the way the canvas
draws them, so the kit can be judged by eye.

    contact_sheet.py ASSETS_UI OUT.png
"""

import pathlib
import re
import sys

from PIL import Image, ImageDraw

UI = pathlib.Path(sys.argv[1])
OUT = pathlib.Path(sys.argv[2])
README = pathlib.Path(__file__).with_name("README.md")
BACKGROUND = (42, 51, 61, 255)
DEEP = (21, 26, 32, 255)

# Slice borders as the README documents them: the sheet checks the documentation too.
BORDERS = {}
for m in re.finditer(r"^\| `(\w+)\.png` \| \d+x\d+ \| (\d+) \| (\d+) \| (\d+) \| (\d+) \|", README.read_text(), re.M):
    BORDERS[m.group(1)] = tuple(int(v) for v in m.group(2, 3, 4, 5))


def load(name):
    return Image.open(UI / f"{name}.png").convert("RGBA")


def sliced(name, w, h):
    """Nine-slice `name` to w x h: corners as they are, edges one way, middle both ways."""
    img = load(name)
    l, t, r, b = BORDERS[name]
    iw, ih = img.size
    xs_src, xs_dst = [0, l, iw - r, iw], [0, l, w - r, w]
    ys_src, ys_dst = [0, t, ih - b, ih], [0, t, h - b, h]
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for i in range(3):
        for j in range(3):
            sx0, sx1, dx0, dx1 = xs_src[i], xs_src[i + 1], xs_dst[i], xs_dst[i + 1]
            sy0, sy1, dy0, dy1 = ys_src[j], ys_src[j + 1], ys_dst[j], ys_dst[j + 1]
            if sx1 <= sx0 or sy1 <= sy0 or dx1 <= dx0 or dy1 <= dy0:
                continue
            part = img.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.BILINEAR)
            out.alpha_composite(part, (dx0, dy0))
    return out


def tinted(name, colour, size=None):
    img = load(f"icons/{name}")
    if size:
        img = img.resize((size, size), Image.LANCZOS)
    solid = Image.new("RGBA", img.size, colour)
    solid.putalpha(img.getchannel("A"))
    return solid


def check_slices():
    """The stretched bands must be alike all along, or stretching would smear a detail: every
    column between the left and right borders should equal its neighbours, and every row
    between the top and bottom borders (a gradient down a panel changes slowly, so allow a
    little)."""
    for name, (l, t, r, b) in BORDERS.items():
        img = load(name)
        w, h = img.size
        px = img.load()
        if l + r > w or t + b > h:
            print(f"{name}: borders larger than the picture")
            continue
        worst_col = max((max(abs(a - c) for a, c in zip(px[x, y], px[x + 1, y]))
                         for x in range(l, w - r - 1) for y in range(h)) if l or r else [0], default=0)
        worst_row = max((max(abs(a - c) for a, c in zip(px[x, y], px[x, y + 1]))
                         for y in range(t, h - b - 1) for x in range(w)) if t or b else [0], default=0)
        if worst_col > 2 or worst_row > 6:
            print(f"{name}: middle not uniform (columns differ by {worst_col}, rows by {worst_row})")


def main():
    check_slices()
    sheet = Image.new("RGBA", (2200, 2080), BACKGROUND)
    put = sheet.alpha_composite

    # A dialog with a header, tabs, a list of cards, and buttons: the kit as a screen uses it.
    put(sliced("dialog_frame", 1032, 940), (24, 24))
    put(sliced("panel_header", 976, 112), (52, 48))
    for i, tab in enumerate(["tab_selected", "tab_unselected", "tab_unselected"]):
        put(sliced(tab, 220, 112), (80 + i * 232, 168))
    put(sliced("panel", 952, 480), (64, 280))
    for i in range(3):
        x = 96 + i * 300
        put(sliced("card_frame", 272, 300), (x, 312))
        put(load("icons/" + ["loader", "truck", "dump"][i]), (x + 72, 340))
        for s in range(3):
            put(load("star_filled" if s <= i else "star_empty").resize((64, 64), Image.LANCZOS),
                (x + 36 + s * 68, 470))
        put(sliced("progress_track", 208, 48), (x + 32, 548))
        fill_w = [60, 120, 196][i]
        put(sliced("progress_fill", fill_w, 36), (x + 38, 554))
        if i == 0:
            put(sliced("selected_image", 304, 332), (x - 16, 296))
            put(load("red_point"), (x + 236, 300))
    put(load("coin").resize((64, 64), Image.LANCZOS), (104, 632))
    put(sliced("slider_track", 320, 32), (200, 648))
    put(sliced("slider_fill", 200, 32), (200, 648))
    put(load("slider_handle"), (344, 608))
    put(sliced("toggle_off", 208, 112), (560, 608))
    put(load("toggle_knob"), (560, 608))
    put(sliced("toggle_on", 208, 112), (790, 608))
    put(load("toggle_knob"), (790 + 96, 608))
    put(sliced("scrollbar_track", 32, 300), (968, 296))
    put(sliced("scrollbar_handle", 32, 120), (968, 296))
    buttons = [("button_secondary", "back", (255, 255, 255, 255)),
               ("button_primary", "play", DEEP), ("button_primary_pressed", "play", DEEP),
               ("button_primary_disabled", "lock", (58, 64, 73, 255))]
    for i, (b, ic, col) in enumerate(buttons):
        x = 64 + i * 240
        put(sliced(b, 224, 128), (x, 790))
        dy = 6 if "pressed" in b else 0
        put(tinted(ic, col, 80), (x + 72, 810 + dy))

    # Each piece at its own size, left to right.
    x, y = 1100, 24
    for name in BORDERS:
        img = load(name)
        if x + img.width > 2180:
            x, y = 1100, y + 220
        put(img, (x, y))
        x += img.width + 24
    y += 220
    put(sliced("button_secondary_pressed", 224, 128), (1100, y))
    put(tinted("back", (255, 255, 255, 255), 80), (1172, y + 26))

    put(sliced("tip_bubble", 360, 120), (1380, y))
    put(load("tip_pointer"), (1380 + 156, y + 113))

    # The logo on deep slate, the app icon at both sizes.
    ImageDraw.Draw(sheet).rectangle((1100, y + 160, 2180, y + 560), fill=DEEP)
    put(load("logo"), (1128, y + 168))
    put(load("app_icon_512").resize((256, 256), Image.LANCZOS), (1100, y + 600))
    put(load("app_icon_256"), (1380, y + 600))
    put(load("app_icon_256").resize((64, 64), Image.LANCZOS), (1660, y + 600))

    # Icons at 2x, then at 1x on a yellow button colour to check they read small.
    icons = sorted(p.stem for p in (UI / "icons").glob("*.png"))
    top = 1000
    for i, name in enumerate(icons):
        cx, cy = 24 + (i % 8) * 134, top + (i // 8) * 134
        put(load(f"icons/{name}"), (cx, cy))
    top += ((len(icons) + 7) // 8) * 134 + 16
    ImageDraw.Draw(sheet).rectangle((24, top, 1080, top + 3 * 76 + 16), fill=(255, 194, 26, 255))
    for i, name in enumerate(icons):
        put(tinted(name, DEEP, 64), (40 + (i % 14) * 74, top + 12 + (i // 14) * 76))
    sheet.convert("RGB").save(OUT)


main()
