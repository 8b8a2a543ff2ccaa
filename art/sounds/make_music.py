#!/usr/bin/env python3
"""Writes the two pieces of music as standard MIDI files, each played three times over.

    make_music.py OUT_DIR

Prints one line a piece: NAME BPM BEATS. The renderer keeps the middle copy: it starts with the
ringing tails of the copy before, so its end leads straight into its start and it loops
without a seam. Tempos are chosen so a beat is a whole number of milliseconds and a copy a
whole number of 64-sample synth blocks at 44.1 kHz: every copy is then rendered alike.
"""

import pathlib
import struct
import sys

TICKS = 480  # per beat
COPIES = 3
DRUMS = 9    # MIDI channel of the drum kit
MAJOR = [0, 2, 4, 5, 7, 9, 11]

# General MIDI drum notes.
KICK, SIDE_STICK, SNARE, CLOSED_HAT, PEDAL_HAT, SHAKER, CLAP = 36, 37, 38, 42, 44, 82, 39


def degree(tonic, d):
    """Semitone of scale degree d (0 is the tonic; may be negative or above 6)."""
    octave, step = divmod(d, 7)
    return tonic + 12 * octave + MAJOR[step]


class Song:
    def __init__(self, bpm, bars):
        self.bpm, self.bars = bpm, bars
        self.notes = []     # (beat, length, channel, key, velocity)
        self.programs = {}  # channel -> program
        self.volumes = {}   # channel -> controller 7

    def instrument(self, channel, program, volume):
        self.programs[channel] = program
        self.volumes[channel] = volume

    def note(self, beat, length, channel, key, velocity):
        self.notes.append((beat, length, channel, key, velocity))

    def midi(self):
        events = []  # (tick, order, bytes); note-offs sort before note-ons at the same tick
        events.append((0, 0, b"\xff\x51\x03" + struct.pack(">I", 60_000_000 // self.bpm)[1:]))
        for ch, prog in sorted(self.programs.items()):
            events.append((0, 0, bytes([0xC0 | ch, prog])))
            events.append((0, 0, bytes([0xB0 | ch, 7, self.volumes[ch]])))
            events.append((0, 0, bytes([0xB0 | ch, 91, 40])))  # reverb send
        span = self.bars * 4 * TICKS
        for copy in range(COPIES):
            for beat, length, ch, key, vel in self.notes:
                on = copy * span + round(beat * TICKS)
                off = on + max(1, round(length * TICKS) - 8)
                events.append((on, 2, bytes([0x90 | ch, key, vel])))
                events.append((off, 1, bytes([0x80 | ch, key, 0])))
        events.append((COPIES * span + 4 * TICKS, 3, b"\xff\x2f\x00"))
        events.sort(key=lambda e: (e[0], e[1]))
        track, now = bytearray(), 0
        for tick, _, data in events:
            track += varlen(tick - now) + data
            now = tick
        return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS) +
                b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def melody(song, channel, tonic, phrases, velocity):
    """phrases: lists of (beat in phrase, length, degree); each phrase is four bars."""
    for p, phrase in enumerate(phrases):
        for beat, length, d in phrase:
            accent = 8 if beat % 2 == 0 else 0
            song.note(p * 16 + beat, length, channel, degree(tonic, d), velocity + accent)


def chord_keys(tonic, root_degree, around):
    """A close triad on a scale degree, voiced near the key `around`."""
    keys = [degree(tonic, root_degree + i) for i in (0, 2, 4)]
    keys = [k + 12 * round((around - k) / 12) for k in keys]
    return sorted(keys)


# ---------------------------------------------------------------- menus: relaxed, F major

def cover():
    song = Song(bpm=100, bars=16)
    tonic = 65  # F4
    lead, keys, bass = 0, 1, 2
    song.instrument(lead, 11, 92)   # vibraphone
    song.instrument(keys, 4, 70)    # electric piano
    song.instrument(bass, 33, 90)   # finger bass
    song.instrument(DRUMS, 0, 60)

    phrase_a = [(0, 1, 4), (1, 1, 2), (2, 1.5, 0), (3.5, 0.5, 2),
                (4, 1, 5), (5, 1, 4), (6, 2, 2),
                (8, 1, 3), (9, 1, 5), (10, 1, 7), (11, 1, 5),
                (12, 1.5, 4), (13.5, 0.5, 3), (14, 2, 1)]
    phrase_a2 = phrase_a[:11] + [(12, 1, 4), (13, 1, 6), (14, 2, 7)]
    phrase_b = [(0, 2, 5), (2, 1, 4), (3, 1, 3),
                (4, 1, 4), (5, 1, 6), (6, 2, 8),
                (8, 1.5, 7), (9.5, 0.5, 6), (10, 1, 4), (11, 1, 2),
                (12, 3, 5), (15, 1, 4)]
    # The last phrase ends on the dominant so the loop falls back into the first bar.
    melody(song, lead, tonic, [phrase_a, phrase_a2, phrase_b, phrase_a], 72)

    progression = [0, 5, 3, 4] * 2 + [3, 4, 5, 1] + [0, 5, 3, 4]  # I vi IV V ...
    for bar, root in enumerate(progression):
        b = bar * 4
        for k in chord_keys(tonic, root, 60):
            song.note(b, 2, keys, k, 52)
            song.note(b + 2.5, 1.5, keys, k, 44)
        r = degree(tonic, root) - 24
        r = r + 12 if r < 36 else r
        for beat, length, key in ((0, 1.5, r), (1.5, 0.5, r + 7), (2, 1, r), (3, 1, r + 12)):
            song.note(b + beat, length, bass, key, 84)
        for eighth in range(8):
            song.note(b + eighth / 2, 0.25, DRUMS, SHAKER, 40 if eighth % 2 else 56)
        song.note(b, 0.5, DRUMS, KICK, 70)
        song.note(b + 2.5, 0.5, DRUMS, KICK, 56)
        song.note(b + 1, 0.5, DRUMS, SIDE_STICK, 50)
        song.note(b + 3, 0.5, DRUMS, SIDE_STICK, 50)
    return song


# ---------------------------------------------------------------- levels: busy, C major

def in_game():
    song = Song(bpm=125, bars=24)
    tonic = 72  # C5
    lead, gtr, bass, pad = 0, 1, 2, 3
    song.instrument(lead, 12, 96)   # marimba
    song.instrument(gtr, 27, 66)    # clean electric guitar
    song.instrument(bass, 34, 92)   # picked bass
    song.instrument(pad, 48, 44)    # strings, far back
    song.instrument(DRUMS, 0, 68)

    a = [(0, .5, 4), (.5, .5, 4), (1, 1, 2), (2, .5, 4), (2.5, .5, 5), (3, 1, 4),
         (4, .5, 1), (4.5, .5, 1), (5, 1, -1), (6, .5, 1), (6.5, .5, 2), (7, 1, 1),
         (8, .5, 2), (8.5, .5, 2), (9, 1, 0), (10, .5, 2), (10.5, .5, 3), (11, 1, 2),
         (12, 1, 5), (13, 1, 4), (14, 2, 3)]
    a2 = a[:18] + [(12, 1, 3), (13, .5, 2), (13.5, .5, 1), (14, 2, 0)]
    b = [(0, 1.5, 5), (1.5, .5, 4), (2, 1, 3), (3, 1, 5),
         (4, 1.5, 6), (5.5, .5, 5), (6, 1, 4), (7, 1, 6),
         (8, 1, 7), (9, .5, 6), (9.5, .5, 4), (10, 1, 2), (11, 1, 4),
         (12, 3, 5), (15, 1, 4)]
    # The last phrase climbs to the leading note, back into the first bar.
    b_end = b[:8] + [(8, 1, 7), (9, 1, 4), (10, 1, 2), (11, 1, 0),
                     (12, .5, 1), (12.5, .5, 2), (13, .5, 3), (13.5, .5, 4), (14, 2, 6)]
    melody(song, lead, tonic, [a, a2, b, a, a2, b_end], 76)

    prog_a = [0, 4, 5, 3]         # I V vi IV
    prog_b = [3, 4, 2, 5]         # IV V iii vi
    progression = prog_a * 2 + prog_b + prog_a * 2 + [3, 4, 0, 4]
    for bar, root in enumerate(progression):
        b0 = bar * 4
        triad = chord_keys(tonic, root, 64)
        for k in triad:
            song.note(b0, 4, pad, k - 12, 50)
        for eighth in range(8):
            if eighth % 2:  # off-beat guitar stabs
                for k in triad:
                    song.note(b0 + eighth / 2, 0.3, gtr, k, 58)
        r = degree(tonic, root) - 36
        r = r + 12 if r < 36 else r
        for eighth in range(8):
            key = r + 7 if eighth == 6 else r
            song.note(b0 + eighth / 2, 0.45, bass, key, 88 if eighth % 2 == 0 else 70)
        for beat in (0, 1.5, 2):
            song.note(b0 + beat, 0.5, DRUMS, KICK, 80)
        for beat in (1, 3):
            song.note(b0 + beat, 0.5, DRUMS, SNARE, 66)
            song.note(b0 + beat, 0.5, DRUMS, CLAP, 40)
        for eighth in range(8):
            song.note(b0 + eighth / 2, 0.25, DRUMS, CLOSED_HAT, 52 if eighth % 2 else 64)
    return song


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, song in (("menu", cover()), ("level", in_game())):
        (out / f"{name}.mid").write_bytes(song.midi())
        print(name, song.bpm, song.bars * 4)


main()
