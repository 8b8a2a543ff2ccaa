#!/usr/bin/env python3
"""Turns a seamless loop (16-bit WAV) round so it starts where the signal is quiet and calm.

    rotate_loop.py IN.wav OUT.wav

A lossy encoder is least exact at the very start and end of a file; starting the loop near a
zero crossing with a gentle slope keeps those errors too small to click at the seam.
"""

import array
import sys
import wave

with wave.open(sys.argv[1], "rb") as f:
    params = f.getparams()
    samples = array.array("h", f.readframes(f.getnframes()))
channels = params.nchannels
frames = len(samples) // channels


def roughness(i):
    # Loudness plus slope at frame i, over all channels.
    total = 0
    for c in range(channels):
        now = samples[i * channels + c]
        before = samples[((i - 1) % frames) * channels + c]
        total += abs(now) + 4 * abs(now - before)
    return total


start = min(range(frames), key=roughness)
cut = start * channels
with wave.open(sys.argv[2], "wb") as f:
    f.setparams(params)
    f.writeframes((samples[cut:] + samples[:cut]).tobytes())
