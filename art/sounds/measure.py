#!/usr/bin/env python3
"""Measures the exported sounds as the game will decode them: peak, length, loudness, and for
loops the seam where the end joins the start.

    measure.py FILE.ogg...

For a loop, "jump" is the step across the seam (last sample to first) divided by the largest
step anywhere inside the clip: below 1 the seam is no rougher than the sound itself. "level" is
the loudness of the last 50 ms against the first 50 ms, in dB: near 0 means no bump.
"""

import pathlib
import subprocess
import sys

import numpy as np

LOOPS = {"engine_idle", "engine_rev", "reverse_beep", "hydraulic_whine", "load_rumble",
         "snow_scrape", "menu", "level"}
WINDOW_S = 0.05


def decode(path):
    raw = subprocess.run(["sox", str(path), "-t", "f32", "-c", "1", "-r", "44100", "-"],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.float32).astype(np.float64)


def db(x):
    return 20 * np.log10(max(x, 1e-9))


def main():
    worst_peak = -200.0
    for name in sys.argv[1:]:
        path = pathlib.Path(name)
        x = decode(path)
        peak = np.max(np.abs(x))
        worst_peak = max(worst_peak, db(peak))
        rms = np.sqrt(np.mean(x * x))
        line = f"{path.name:24s} {len(x) / 44100:7.3f} s  peak {db(peak):6.2f} dBFS  rms {db(rms):6.1f} dBFS"
        if path.stem in LOOPS:
            steps = np.abs(np.diff(x))
            jump = abs(x[0] - x[-1]) / max(steps.max(), 1e-9)
            n = int(WINDOW_S * 44100)
            head = np.sqrt(np.mean(x[:n] ** 2))
            tail = np.sqrt(np.mean(x[-n:] ** 2))
            line += f"  loop: jump {jump:4.2f}  level {db(tail) - db(head):+5.1f} dB"
        print(line)
    print(f"highest peak {worst_peak:.2f} dBFS")


main()
