#!/usr/bin/env bash
# Synthesises every sound effect with sox and writes Ogg Vorbis files to assets/audio/sfx/,
# then renders the music (make_music.py). Everything is 44.1 kHz mono (music: stereo).
# sox runs repeatable (-R: fixed noise seeds) and oggenc gets a fixed stream serial, so the
# same script gives the same bytes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/../.."
out=assets/audio/sfx
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

RATE=44100
PEAK_DB=-3        # every clip is normalised to this peak
PEAK_SLACK_DB=0.3 # how far above it a decoded peak may land
QUALITY=5         # oggenc quality, about 160 kbit/s: clean noise, small files

s() { sox -R -V1 "$@"; }
# Synthesises into a named temporary WAV: syn NAME SECONDS SYNTH-ARGS... [-- EFFECTS...]
syn() {
  local name="$1" len="$2"
  shift 2
  local gen=() fx=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do gen+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  fx=("$@")
  s -n -r "$RATE" -c 1 -b 16 "$tmp/$name.wav" synth "$len" "${gen[@]}" "${fx[@]}"
}
# Joins temporary WAVs one after another: cat OUT IN...
cat_() { local o="$1"; shift; s $(printf "$tmp/%s.wav " "$@") "$tmp/$o.wav"; }
# Mixes temporary WAVs at full level each: mix OUT IN...
mix() {
  local o="$1"; shift
  local args=()
  for i in "$@"; do args+=(-v 1 "$tmp/$i.wav"); done
  s -m "${args[@]}" "$tmp/$o.wav"
}
# Delays a temporary WAV by SECONDS of silence: delay NAME SECONDS
delay() { s "$tmp/$1.wav" "$tmp/$1.d.wav" pad "$2" 0; mv "$tmp/$1.d.wav" "$tmp/$1.wav"; }
# Makes a seamless loop of LEN seconds from a longer source: the XF seconds after LEN fade out
# over the loop's start while the start fades in (equal power), so the end leads into the start.
loopify() {
  local name="$1" len="$2" xf="$3"
  s "$tmp/$name.wav" "$tmp/$name.head.wav" trim 0 "$len" fade q "$xf"
  s "$tmp/$name.wav" "$tmp/$name.tail.wav" trim "$len" "$xf" fade q 0 "$xf" "$xf"
  s -m -v 1 "$tmp/$name.head.wav" -v 1 "$tmp/$name.tail.wav" "$tmp/$name.loop.wav"
  python3 "$here/rotate_loop.py" "$tmp/$name.loop.wav" "$tmp/$name.wav"
}
# Decoded peak of an Ogg file in dBFS.
peak_db() { sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}'; }
# Normalises and encodes: export NAME [EXTRA-EFFECTS...]. Lossy coding can overshoot the
# peak a little, so the decoded peak is measured and the gain lowered by the overshoot.
export_() {
  local name="$1"; shift
  local target="$PEAK_DB" peak
  s "$tmp/$name.wav" "$tmp/$name.fx.wav" "$@"
  for _ in 1 2 3; do
    s "$tmp/$name.fx.wav" "$tmp/$name.n.wav" gain -n "$target"
    oggenc -Q -q "$QUALITY" --serial 1 -o "$out/$name.ogg" "$tmp/$name.n.wav"
    peak="$(peak_db "$out/$name.ogg")"
    awk "BEGIN{exit !($peak <= $PEAK_DB + $PEAK_SLACK_DB)}" && return 0
    target="$(awk "BEGIN{print $target + ($PEAK_DB) - ($peak)}")"
  done
}

# ---- interface
syn click_a 0.05 sine 1500 -- fade p 0 0.05 0.048
syn click_b 0.05 sine 3100 -- fade p 0 0.02 0.019 vol 0.5
syn click_c 0.01 whitenoise -- highpass 3000 fade p 0 0.01 0.009 vol 0.3
mix ui_click click_a click_b click_c
export_ ui_click

syn panel_open_tone 0.22 sine 300:900 -- fade q 0.03 0.22 0.14
syn po_air 0.22 pinknoise -- bandpass 1800 1.2q fade q 0.08 0.22 0.12 vol 0.25
mix panel_open panel_open_tone po_air
export_ panel_open

syn panel_close_tone 0.2 sine 850:280 -- fade q 0.01 0.2 0.15
syn pc_air 0.2 pinknoise -- bandpass 1200 1.2q fade q 0.02 0.2 0.15 vol 0.25
mix panel_close panel_close_tone pc_air
export_ panel_close lowpass 5000

syn coin_a 0.075 square 988 -- vol 0.6
syn coin_b 0.42 square 1319 -- fade p 0 0.42 0.4 vol 0.6
cat_ coin coin_a coin_b
export_ coin lowpass 6000

# Purchase: the coin, a bright bell chord over it, and a register drawer knock.
syn buy_bell 0.9 sine 1047 sine 1319 sine 1568 -- fade p 0 0.9 0.85
syn buy_knock 0.12 sine 140:60 -- fade p 0 0.12 0.1 vol 0.8
cp "$tmp/coin.wav" "$tmp/buy_coin.wav"
delay buy_bell 0.08
mix purchase buy_coin buy_bell buy_knock
export_ purchase lowpass 7000

# Upgrade: a quick rising arpeggio that rings on its top note.
n=0
for f in 523 659 784 1047; do
  syn "up_$n" 0.09 triangle "$f" sine $((f * 2)) -- fade p 0.005 0.09 0.04
  n=$((n + 1))
done
syn up_top 0.6 triangle 1568 sine 2093 -- fade p 0.005 0.6 0.55
cat_ upgrade up_0 up_1 up_2 up_3 up_top
export_ upgrade lowpass 8000

# Paint spray: hissing high noise with a nozzle flutter.
syn paint_spray 0.9 whitenoise -- highpass 3500 lowpass 11000 tremolo 19 25 fade q 0.05 0.9 0.3
export_ paint_spray

# Wheel change: an impact wrench's rattle, then a metallic clank.
syn wrench 0.45 square 52 -- tremolo 28 90 highpass 250 lowpass 3500 fade q 0.02 0.45 0.05
syn clank 0.35 sine 620 sine 1570 sine 2810 -- fade p 0 0.35 0.33 vol 0.7
delay clank 0.45
mix wheel_change wrench clank
export_ wheel_change

# Stars: bell dings rising with each star (a bell partial at 2.76 times the note).
star() {
  local name="$1" f="$2"
  syn "${name}_a" 0.8 sine "$f" -- fade p 0 0.8 0.78
  syn "${name}_b" 0.8 sine "$(awk "BEGIN{print $f*2.76}")" -- fade p 0 0.3 0.29 vol 0.35
  syn "${name}_c" 0.8 sine "$((f * 2))" -- fade p 0 0.5 0.49 vol 0.4
  mix "$name" "${name}_a" "${name}_b" "${name}_c"
  export_ "$name"
}
star star_1 880
star star_2 1109
star star_3 1319

# Level complete: a short fanfare, three quick notes and a held chord.
n=0
for f in 523 659 784; do
  syn "lc_$n" 0.14 square "$f" sawtooth "$((f / 2))" -- fade q 0.005 0.14 0.03 vol 0.5
  n=$((n + 1))
done
syn lc_rest 0.06 sine 1 -- vol 0
syn lc_chord 1.1 square 1047 square 784 square 659 sawtooth 262 -- \
  fade q 0.01 1.1 0.7 tremolo 6 15 vol 0.4
cat_ level_complete lc_0 lc_1 lc_2 lc_rest lc_chord
export_ level_complete lowpass 4000 pad 0 0.6 reverb 30 50 60

# Fail: a descending sad trombone-ish phrase.
n=0
for f in 392 370 349; do
  syn "fa_$n" 0.28 sawtooth "$f" sawtooth "$(awk "BEGIN{print $f*1.005}")" -- fade q 0.02 0.28 0.06
  n=$((n + 1))
done
syn fa_end 0.9 sawtooth 330 sawtooth 331.5 -- tremolo 5 35 fade q 0.02 0.9 0.5
cat_ fail fa_0 fa_1 fa_2 fa_end
export_ fail lowpass 1800

# Time-out tick: a dry wooden tick.
syn tick_a 0.06 sine 1250 -- fade p 0 0.06 0.058
syn tick_b 0.015 whitenoise -- bandpass 3000 1q fade p 0 0.015 0.014 vol 0.5
mix timeout_tick tick_a tick_b
export_ timeout_tick

# Reward: a rising sparkle.
n=0
names=()
for f in 1319 1568 1976 2349 2637 3136; do
  syn "rw_$n" 0.8 sine "$f" -- fade p 0 0.8 0.75 vol 0.6
  delay "rw_$n" "$(awk "BEGIN{print $n*0.06}")"
  names+=("rw_$n")
  n=$((n + 1))
done
mix reward "${names[@]}"
export_ reward pad 0 0.5 reverb 40 50 70

# Ride: a cab door shutting, a low thump with a latch click.
syn door_thump 0.3 sine 110:45 -- fade p 0 0.3 0.27
syn door_body 0.18 brownnoise -- lowpass 900 fade p 0 0.18 0.16 vol 0.8
syn door_latch 0.03 whitenoise -- bandpass 2500 1q fade p 0 0.03 0.028 vol 0.6
mix ride door_thump door_body door_latch
export_ ride

# Horn: two reedy tones a minor third apart.
syn horn 0.8 sawtooth 311 sawtooth 370 sawtooth 312.5 -- \
  lowpass 2200 overdrive 6 fade q 0.03 0.8 0.08
export_ horn

# Dump pour: gravel sliding out, swelling then trailing off.
syn dump_grit 2.2 pinknoise -- bandpass 1600 0.8q tremolo 23 70 vol 0.6
syn dump_body 2.2 brownnoise -- lowpass 400 tremolo 7 40
mix dump_pour dump_grit dump_body
export_ dump_pour fade q 0.25 2.2 1.0


# A heavy knock: a thud of low noise and a metal clank, quickly gone.
syn crash_body 0.6 brownnoise -- lowpass 400 fade p 0 0.6 0.5
syn crash_clank 0.6 square 190 square 287 -- lowpass 1800 fade p 0 0.6 0.55 vol 0.3
syn crash_grit 0.6 whitenoise -- bandpass 1200 0.8q fade p 0 0.25 0.24 vol 0.4
mix crash_thud crash_body crash_clank crash_grit
export_ crash_thud

# ---- loops: one second (or more) that repeats without a seam; pitch follows the game.

# Tyres sliding: a hiss with a squeal that wavers.
syn tyre_skid_squeal 1.25 sine 1900 sine 2880 -- tremolo 9 40 vol 0.35
syn ts_hiss 1.25 pinknoise -- bandpass 2500 1q tremolo 13 50 vol 0.6
mix tyre_skid tyre_skid_squeal ts_hiss
loopify tyre_skid 1 0.25
export_ tyre_skid

# Rotor: a low chop at 12 blade passes a second over the turbine's whine.
syn rotor_thump 1.25 brownnoise -- lowpass 300 tremolo 12 95 vol 0.9
syn rotor_whine 1.25 sine 880 sine 1320 -- tremolo 4 10 vol 0.12
mix rotor_chop rotor_thump rotor_whine
loopify rotor_chop 1 0.25
export_ rotor_chop
# Engine idle: a diesel at about 30 firings a second. Periodic parts use whole-hertz
# frequencies so they repeat exactly; the noise is looped by cross-fading.
syn engine_idle_tone 1.25 sawtooth 30 square 60 sine 90 -- tremolo 15 30 lowpass 700 vol 0.7
syn ei_noise 1.25 brownnoise -- lowpass 500 tremolo 30 80 vol 0.5
mix engine_idle engine_idle_tone ei_noise
loopify engine_idle 1 0.25
export_ engine_idle

syn engine_rev_tone 1.25 sawtooth 80 square 160 sawtooth 240 -- tremolo 40 25 lowpass 2400 overdrive 4 vol 0.6
syn er_noise 1.25 pinknoise -- lowpass 1800 tremolo 80 70 vol 0.35
mix engine_rev engine_rev_tone er_noise
loopify engine_rev 1 0.25
export_ engine_rev

# Reverse beep: half a second on, half off; whole cycles, so it loops as it is.
syn rb_on 0.5 sine 1000 sine 3000 -- fade q 0.01 0.5 0.01
syn rb_off 0.5 sine 1 -- vol 0
cat_ reverse_beep rb_on rb_off
export_ reverse_beep

syn hydraulic_whine_tone 1.25 sine 420 sine 840 sine 1263 -- tremolo 6 20 vol 0.6
syn hw_flow 1.25 pinknoise -- bandpass 1400 2q vol 0.4
mix hydraulic_whine hydraulic_whine_tone hw_flow
loopify hydraulic_whine 1 0.25
export_ hydraulic_whine

syn load_rumble_tone 2.5 brownnoise -- lowpass 260 tremolo 9 45
syn lr_grit 2.5 pinknoise -- bandpass 900 1q tremolo 17 80 vol 0.25
mix load_rumble load_rumble_tone lr_grit
loopify load_rumble 2 0.5
export_ load_rumble

syn snow_scrape_tone 1.9 whitenoise -- bandpass 2600 0.7q tremolo 11 30 vol 0.6
syn ss_body 1.9 brownnoise -- lowpass 600 vol 0.6
mix snow_scrape snow_scrape_tone ss_body
loopify snow_scrape 1.5 0.4
export_ snow_scrape

"$here/make_music.sh"
