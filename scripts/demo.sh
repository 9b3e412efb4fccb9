#!/usr/bin/env bash
# Installs what is missing, builds the plug-in and the stand-in host, and renders the three
# effects on the bundled photograph through the real module and tool window, without a
# display. Prints the paths of the three PNG files.
# TESSELATOR_BUILD_DIR picks the build folder (the test command's by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >&2
build="${TESSELATOR_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DTESSELATOR_WERROR=ON >&2
cmake --build "$build" --target tesselator-host TesselatorProject >&2

host="$build/bin/tesselator-host"
out="$build/demo"
mkdir -p "$out"
photo=samples/coffee.png

"$host" "$photo" -o "$out/kernel.png" \
  --set "comboKernels=Dark cells" --set trackC1BoostX=20 --set trackC1BoostY=20 --run
"$host" "$photo" -o "$out/gradient.png" \
  --set "listMode=Local gradient warping" --set "comboLGradientType=Pastel Haze" --run
"$host" "$photo" -o "$out/slice.png" \
  --set "listMode=Grid slice -  move and resize" --set editSliceTilesX=12 \
  --set editSliceTilesY=8 --set trackSliceGap=6 --set trackSliceRandomXY=4 \
  --set chkSliceResize=true --set trackSliceResize=-100,-20,100 --preview --run

for picture in kernel gradient slice; do
  realpath "$out/$picture.png"
done
