#!/usr/bin/python3
"""The video test scene's clip: a dump truck crossing the yard, four seconds
at 25 frames a second with a two-note horn, drawn here frame by frame and
encoded by ffmpeg.

    /usr/bin/python3 art/video/make_clip.py assets/video/yard_clip.mp4

Each frame carries a strip of 100 cells along its foot, one lit per frame,
so a picture tells which frame it is."""

import subprocess
import sys

import numpy as np

WIDTH, HEIGHT, FPS, SECONDS = 320, 180, 25, 4
FRAMES = FPS * SECONDS

SKY = (96, 170, 226)
GROUND = (176, 150, 104)
YELLOW = (255, 194, 26)
DARK = (30, 34, 40)
GLASS = (150, 210, 240)
LIT = (240, 80, 60)


def box(img, x0, y0, x1, y1, colour):
    x0, x1 = max(0, int(x0)), min(WIDTH, int(x1))
    y0, y1 = max(0, int(y0)), min(HEIGHT, int(y1))
    if x0 < x1 and y0 < y1:
        img[y0:y1, x0:x1] = colour


def wheel(img, cx, cy, r):
    ys, xs = np.ogrid[:HEIGHT, :WIDTH]
    d = (xs - cx) ** 2 + (ys - cy) ** 2
    img[d < r * r] = DARK
    img[d < (r * 0.45) ** 2] = (160, 160, 160)


def frame(n):
    img = np.empty((HEIGHT, WIDTH, 3), np.uint8)
    img[:] = SKY
    box(img, 0, 120, WIDTH, HEIGHT, GROUND)
    # A heap of gravel to drive past.
    for row in range(4):
        box(img, 210 + row * 8, 112 - row * 8, 290 - row * 8, 120 - row * 8, (140, 120, 90))
    # The truck runs left to right across the clip.
    x = -90 + (WIDTH + 120) * n / (FRAMES - 1)
    box(img, x, 84, x + 62, 110, YELLOW)          # bed
    box(img, x + 62, 74, x + 86, 110, YELLOW)     # cab
    box(img, x + 68, 80, x + 82, 92, GLASS)       # window
    box(img, x - 2, 108, x + 88, 114, DARK)       # chassis
    for wx in (x + 14, x + 44, x + 74):
        wheel(img, wx, 116, 9)
    # The frame strip.
    box(img, 0, HEIGHT - 6, WIDTH, HEIGHT, DARK)
    cell = WIDTH / FRAMES
    box(img, n * cell, HEIGHT - 6, (n + 1) * cell + 1, HEIGHT, LIT)
    return img


def main():
    out = sys.argv[1]
    horn = "aevalsrc='0.3*sin(2*PI*(if(lt(mod(t,2),1),330,440))*t)*lt(mod(t,1),0.4)':s=22050:d=4"
    encoder = subprocess.Popen(
        ["ffmpeg", "-loglevel", "error", "-y",
         "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{WIDTH}x{HEIGHT}", "-r", str(FPS), "-i", "-",
         "-f", "lavfi", "-i", horn,
         "-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "veryslow", "-crf", "28",
         "-bitexact", "-map_metadata", "-1", "-fflags", "+bitexact",
         "-c:a", "aac", "-b:a", "48k", "-ac", "1", "-shortest", out],
        stdin=subprocess.PIPE)
    for n in range(FRAMES):
        encoder.stdin.write(frame(n).tobytes())
    encoder.stdin.close()
    sys.exit(encoder.wait())


if __name__ == "__main__":
    main()
