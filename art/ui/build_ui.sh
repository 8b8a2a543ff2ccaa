#!/usr/bin/env bash
# SVG sources -> PNGs in assets/ui/. rsvg-convert gives the same bytes for the same input.
set -euo pipefail
cd "$(dirname "$0")/../.."
src=art/ui/svg
out=assets/ui
rm -rf "$src" "$out"
python3 art/ui/make_svg.py "$src"
python3 art/ui/make_controls_svg.py "$src"
python3 art/ui/make_widget_svg.py "$src"
python3 art/ui/make_tips_svg.py "$src"
mkdir -p "$out/icons" "$out/widgets" "$out/tips"
for f in "$src"/*.svg; do
  name="$(basename "$f" .svg)"
  case "$name" in
    icon_*) rsvg-convert "$f" -o "$out/icons/${name#icon_}.png" ;;
    widget_*) rsvg-convert "$f" -o "$out/widgets/${name#widget_}.png" ;;
    hint_*) rsvg-convert "$f" -o "$out/tips/${name#hint_}.png" ;;
    app_icon)
      rsvg-convert -w 512 -h 512 "$f" -o "$out/app_icon_512.png"
      rsvg-convert -w 256 -h 256 "$f" -o "$out/app_icon_256.png"
      ;;
    *) rsvg-convert "$f" -o "$out/$name.png" ;;
  esac
done
