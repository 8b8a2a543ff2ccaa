"""Tip cards of the loading screen and the help pages: key caps and signs drawn
beside a heading and a line or two of advice. Drawn at 2x like the rest of the kit."""
import os
import sys

SLATE = "#2A333D"
SLATE_TOP = "#313B47"
DEEP = "#151A20"
DARK = "#1F262E"
YELLOW = "#FFC21A"
RED = "#E8413C"
WHITE = "#FFFFFF"
FONT = "DejaVu Sans"
W, H = 1320, 440


def key(x, y, label, w=120, h=120, size=52):
    return (f'<rect x="{x}" y="{y + 10}" width="{w}" height="{h}" rx="20" fill="{DEEP}"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="20" fill="#EEF2F6" stroke="{DEEP}" stroke-width="6"/>'
            f'<text x="{x + w / 2}" y="{y + h / 2 + size * 0.36}" font-family="{FONT}" font-weight="bold" '
            f'font-size="{size}" fill="{DEEP}" text-anchor="middle">{label}</text>')


def arrow(cx, cy, angle, size=34):
    return (f'<path transform="translate({cx} {cy}) rotate({angle})" d="M0 {-size} L{size} {size * 0.6} '
            f'L{-size} {size * 0.6} Z" fill="{DEEP}"/>')


def arrow_key(x, y, angle):
    return (f'<rect x="{x}" y="{y + 10}" width="120" height="120" rx="20" fill="{DEEP}"/>'
            f'<rect x="{x}" y="{y}" width="120" height="120" rx="20" fill="#EEF2F6" stroke="{DEEP}" stroke-width="6"/>'
            + arrow(x + 60, y + 62, angle))


def card(art, title, lines):
    text = "".join(
        f'<text x="560" y="{236 + i * 56}" font-family="{FONT}" font-weight="bold" font-size="38" '
        f'fill="{WHITE}">{line}</text>' for i, line in enumerate(lines))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'<rect x="6" y="14" width="{W - 12}" height="{H - 20}" rx="36" fill="{DEEP}"/>'
            f'<rect x="6" y="6" width="{W - 12}" height="{H - 20}" rx="36" fill="{SLATE}" stroke="{DEEP}" stroke-width="8"/>'
            f'<rect x="30" y="30" width="500" height="{H - 68}" rx="24" fill="{DARK}"/>'
            f'<text x="560" y="140" font-family="{FONT}" font-weight="bold" font-size="64" fill="{YELLOW}">{title}</text>'
            f'{text}{art}</svg>')


def drive():
    return (arrow_key(220, 60, 0) + arrow_key(80, 200, -90) + arrow_key(220, 200, 180) +
            arrow_key(360, 200, 90))


def wasd():
    return key(220, 60, "W") + key(80, 200, "A") + key(220, 200, "S") + key(360, 200, "D")


def hand_brake():
    return (key(70, 150, "SPACE", w=390, h=120, size=56) +
            f'<circle cx="265" cy="95" r="46" fill="{RED}" stroke="{DEEP}" stroke-width="6"/>'
            f'<text x="265" y="114" font-family="{FONT}" font-weight="bold" font-size="52" fill="{WHITE}" '
            f'text-anchor="middle">P</text>')


def reverse():
    return (key(90, 150, "R") + key(320, 150, "F") +
            f'<path d="M150 120 C150 60 380 60 380 120" fill="none" stroke="{YELLOW}" stroke-width="14"/>'
            + f'<path d="M360 100 L400 120 L365 150 Z" fill="{YELLOW}"/>')


def clock():
    hands = (f'<circle cx="280" cy="180" r="118" fill="#EEF2F6" stroke="{DEEP}" stroke-width="10"/>'
             f'<path d="M280 180 L280 92" stroke="{DEEP}" stroke-width="16" stroke-linecap="round"/>'
             f'<path d="M280 180 L345 215" stroke="{RED}" stroke-width="12" stroke-linecap="round"/>'
             f'<circle cx="280" cy="180" r="14" fill="{DEEP}"/>')
    stars = "".join(
        f'<path transform="translate({x} 345) scale(1.1)" d="M0 -26 L7 -8 L26 -8 L11 4 L17 23 L0 12 '
        f'L-17 23 L-11 4 L-26 -8 L-7 -8 Z" fill="{YELLOW}" stroke="{DEEP}" stroke-width="4"/>'
        for x in (200, 280, 360))
    return hands + stars


def guide():
    return (f'<path d="M60 330 C160 300 200 220 330 200" fill="none" stroke="#8FA0B2" stroke-width="22" '
            f'stroke-dasharray="30 22"/>'
            f'<path d="M300 120 L440 200 L300 280 L330 200 Z" fill="{YELLOW}" stroke="{DEEP}" stroke-width="8"/>'
            f'<circle cx="440" cy="330" r="40" fill="none" stroke="{YELLOW}" stroke-width="12"/>'
            f'<circle cx="440" cy="330" r="12" fill="{YELLOW}"/>')


def loader():
    return ('<g transform="translate(50 0)">' +f'<rect x="120" y="200" width="230" height="90" rx="16" fill="{YELLOW}" stroke="{DEEP}" stroke-width="8"/>'
            f'<rect x="230" y="110" width="110" height="100" rx="12" fill="{YELLOW}" stroke="{DEEP}" stroke-width="8"/>'
            f'<rect x="250" y="128" width="70" height="52" rx="6" fill="#9ED3F0" stroke="{DEEP}" stroke-width="6"/>'
            f'<path d="M130 230 L40 170" stroke="{DEEP}" stroke-width="26" stroke-linecap="round"/>'
            f'<path d="M20 130 L90 150 L80 225 L30 215 Z" fill="#8FA0B2" stroke="{DEEP}" stroke-width="8"/>'
            f'<path d="M35 120 C60 90 95 110 85 140 Z" fill="#C8A070" stroke="{DEEP}" stroke-width="5"/>'
            f'<circle cx="170" cy="310" r="56" fill="{DEEP}"/><circle cx="170" cy="310" r="22" fill="#8FA0B2"/>'
            f'<circle cx="320" cy="310" r="56" fill="{DEEP}"/><circle cx="320" cy="310" r="22" fill="#8FA0B2"/>'
            '</g>')


def truck():
    return (f'<g transform="rotate(-16 70 240)">'
            f'<path d="M110 160 C150 110 250 110 290 160 Z" fill="#C8A070" stroke="{DEEP}" stroke-width="5"/>'
            f'<path d="M70 240 L320 240 L340 160 L90 160 Z" fill="{YELLOW}" stroke="{DEEP}" stroke-width="8"/>'
            f'<path d="M150 170 L145 230 M220 170 L220 230 M290 170 L295 230" stroke="{DEEP}" stroke-width="6"/>'
            f'</g>'
            f'<rect x="40" y="240" width="420" height="40" rx="8" fill="{DEEP}"/>'
            f'<rect x="360" y="140" width="110" height="110" rx="14" fill="{YELLOW}" stroke="{DEEP}" stroke-width="8"/>'
            f'<rect x="385" y="160" width="60" height="50" rx="6" fill="#9ED3F0" stroke="{DEEP}" stroke-width="6"/>'
            + "".join(f'<circle cx="{x}" cy="310" r="44" fill="{DEEP}"/><circle cx="{x}" cy="310" r="17" '
                      f'fill="#8FA0B2"/>' for x in (110, 220, 410)))


CARDS = {
    "drive_arrows": (drive(), "Drive", ["Up and Down: gas and brake.", "Left and Right: steer."]),
    "drive_keys": (wasd(), "Or with W A S D", ["W and S: gas and brake.", "A and D: steer."]),
    "hand_brake": (hand_brake(), "Hand brake", ["Hold Space to stop dead,", "even on a slope."]),
    "reverse": (reverse(), "Direction", ["R: reverse. F: drive on.", "Watch the mirrors!"]),
    "loader": (loader(), "The loader", ["Scoop up snow, earth or stone", "and fill the truck's bed."]),
    "truck": (truck(), "The truck", ["Carry the load to the marker", "and tip it out."]),
    "guide": (guide(), "Follow the arrow", ["The yellow arrow and the map", "lead to the next goal."]),
    "clock": (clock(), "Beat the clock", ["Finish before time runs out.", "Be quick for three stars."]),
}


def main(out):
    os.makedirs(out, exist_ok=True)
    for name, (art, title, lines) in CARDS.items():
        with open(os.path.join(out, f"hint_{name}.svg"), "w") as f:
            f.write(card(art, title, lines))


if __name__ == "__main__":
    main(sys.argv[1])
