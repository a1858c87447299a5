#!/usr/bin/env bash
# Installs what is missing, builds, and renders the sample scene to a PNG.
#   scripts/demo.sh [OUTPUT.png]     default: build/demo.png
# The renderer and the core plug-ins take part when they are built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)"

out="${1:-$build/demo.png}"
modules=()
if [ -f "$build/lib/morvexgl.so" ]; then
  modules+=(--renderer morvexgl)
fi
for plugin in Geometry ext_Landscape ext_Dynamics ext_ScreenEffects ext_MeshBoolean libext_Pathfinding; do
  if [ -f "$build/lib/$plugin.so" ]; then
    modules+=(--plugin "$plugin")
  fi
done
bash "$root/scripts/with-display.sh" "$build/bin/morvexhost" --width 800 --height 600 \
  "${modules[@]}" --sample --frames 60 --output "$out"
echo "The demo frame is in $out"
