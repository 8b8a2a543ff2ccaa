#!/usr/bin/env bash
# The level HUD's mini-map pictures, drawn by minimap.py from the maps' layouts:
#   assets/ui/minimap/<Map>.png           768x768, 300 m square about the origin, +z up, a map
#   assets/ui/minimap/player.png         64x64 arrowhead, tip up: the vehicle's heading
#   assets/ui/minimap/goal.png           64x64 white ball with a slate rim, tinted by each goal
#   assets/ui/minimap/frame.png          128x128 slate rim with a rounded window, sliced 40 a side
set -euo pipefail
cd "$(dirname "$0")/../../.."
mkdir -p assets/ui/minimap
for site in village:SnowyVillage quarry:StoneQuarry harbour:HarbourWorks desert:DesertRoadCamp; do
  /usr/bin/python3 art/maps/minimap/minimap.py "${site%%:*}" "assets/ui/minimap/${site##*:}.png"
  echo "assets/ui/minimap/${site##*:}.png"
done
/usr/bin/python3 art/maps/minimap/minimap.py marker assets/ui/minimap/player.png
echo "assets/ui/minimap/player.png"
/usr/bin/python3 art/maps/minimap/minimap.py goal assets/ui/minimap/goal.png
echo "assets/ui/minimap/goal.png"
/usr/bin/python3 art/maps/minimap/minimap.py frame assets/ui/minimap/frame.png
echo "assets/ui/minimap/frame.png"
