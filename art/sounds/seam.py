#!/usr/bin/env python3
"""Compares the second and third copies of a rendered piece over their first second.

    seam.py RENDER.wav SAMPLES_PER_COPY NAME

The loop is the second copy; its end is followed, in the render, by the third copy's start.
If the two starts agree, the loop's end leads into its start as the music itself would.
Prints the difference in dB below the music (the more negative, the better).
"""

import array
import math
import sys
import wave

with wave.open(sys.argv[1], "rb") as f:
    channels = f.getnchannels()
    data = array.array("h", f.readframes(f.getnframes()))
copy = int(sys.argv[2]) * channels
span = 44100 * channels
second = data[copy:copy + span]
third = data[2 * copy:2 * copy + span]
signal = math.fsum(x * x for x in second)
error = math.fsum((a - b) ** 2 for a, b in zip(second, third))
print(f"{sys.argv[3]}: copies differ by {10 * math.log10(max(error, 1) / max(signal, 1)):.1f} dB "
      f"at the seam")
