#!/usr/bin/env bash
# Renders the menu and level music with FluidSynth from the MIDI that make_music.py writes,
# keeps the middle of three copies (a seamless loop), and encodes it to assets/audio/music/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/../.."
out=assets/audio/music
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

RATE=44100
SOUNDFONT=/usr/share/sounds/sf2/FluidR3_GM.sf2
PEAK_DB=-4   # music sits under the effects; the playlists turn it down further
QUALITY=4

python3 "$here/make_music.py" "$tmp" | while read -r name bpm beats; do
  # One copy in samples: beats * 60 / bpm seconds at RATE.
  copy=$((beats * 60 * RATE / bpm))
  # FluidSynth's chorus and reverb wobble on their own clocks, so the copies would differ;
  # the render is dry and sox adds a reverb that treats every copy alike.
  fluidsynth -q -n -i -r "$RATE" -g 0.6 -O s16 -T wav -F "$tmp/$name.dry.wav" \
    -o synth.chorus.active=0 -o synth.reverb.active=0 -o synth.cpu-cores=1 \
    "$SOUNDFONT" "$tmp/$name.mid" >/dev/null
  sox -R -D -V1 "$tmp/$name.dry.wav" "$tmp/$name.wav" reverb 25 50 70
  sox -R -V1 "$tmp/$name.wav" "$tmp/$name.loop.wav" trim "${copy}s" "${copy}s" gain -n "$PEAK_DB"
  oggenc -Q -q "$QUALITY" --serial 1 -o "$out/$name.ogg" "$tmp/$name.loop.wav"
  # How well the copies agree: the loop's start against the same moment one copy later.
  python3 "$here/seam.py" "$tmp/$name.wav" "$copy" "$name"
done
