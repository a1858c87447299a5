#!/usr/bin/env bash
# Installs what is missing, builds the whole tree and runs every test.
#   scripts/test.sh              the normal build, in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UBSan, in build-asan/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

build="$root/build"; extra=()
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-asan"; extra=(-DMORVEX_SANITIZE=ON -DMORVEX_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
jobs=$(nproc)
cmake -S "$root" -B "$build" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
bash "$root/scripts/with-display.sh" ctest --output-on-failure -j "$jobs"
