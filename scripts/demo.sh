#!/usr/bin/env bash
# Installs what is missing, builds, and renders the sample scene to a PNG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)"
out="${1:-$build/demo.png}"
bash "$root/scripts/with-display.sh" "$build/bin/morvexhost" --sample --frames 60 --output "$out"
echo "The demo frame is in $out"
