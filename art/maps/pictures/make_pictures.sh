#!/usr/bin/env bash
# Shoots each map from above with the workbench and writes the map screen's
# pictures, assets/Icon/map1.png to map4.png (640x360). Needs a built
# workbench (build/tipper-workbench) and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/../../.."
overlay="$(mktemp -d)"
trap 'rm -rf "$overlay"' EXIT
cp -r art/maps/pictures/scenes "$overlay/"
mkdir -p assets/Icon
maps=(SnowyVillage StoneQuarry HarbourWorks DesertRoadCamp)
sites=(snow quarry harbour desert)
for i in "${!maps[@]}"; do
  map="${maps[$i]}"
  # Each map is shot in its own site's ground pictures, as its levels are played.
  mkdir -p "$overlay/Materials/Ground"
  for surface in ground cliff two road bottom; do
    printf '{"shader": "Lit", "_MainTex": "Textures/Ground/%s_%s.png"}\n' "${sites[$i]}" "$surface" \
      >"$overlay/Materials/Ground/$surface.material.json"
  done
  printf 'load Shot%s\nwait 0.5\nshot %s/%s.png\n' "$map" "$overlay" "$map" |
    build/tipper-workbench --size 1024x576 --overlay "$overlay" >/dev/null 2>&1
  convert "$overlay/$map.png" -resize 640x360 "assets/Icon/map$((i + 1)).png"
  echo "assets/Icon/map$((i + 1)).png"
done
