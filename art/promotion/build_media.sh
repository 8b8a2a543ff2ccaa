#!/usr/bin/env bash
# SVG sources -> the PNGs the test promotion server serves (tests/fixtures/promotion/).
set -euo pipefail
cd "$(dirname "$0")/../.."
src=build/art/promotion
out=tests/fixtures/promotion
rm -rf "$src" "$out"
python3 art/promotion/make_media.py "$src"
mkdir -p "$out"
for f in "$src"/*.svg; do
  rsvg-convert "$f" -o "$out/$(basename "$f" .svg).png"
done

# The video: drawn and encoded by a small program of FFmpeg's libraries.
mkdir -p build/art
g++ -O2 art/promotion/make_video.cpp -o build/art/make_video \
  $(pkg-config --cflags --libs libavformat libavcodec libavutil libswscale)
build/art/make_video "$out/site_video.mp4"
