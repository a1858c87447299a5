#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ with clang (in build-fuzz/) and
# runs each one for a bounded time from its committed seed corpus.
#   scripts/fuzz.sh [seconds per target, default 60] [target folder names...]
# Fails when a target finds a crash, a sanitizer report, a leak, a time-out
# or an out-of-memory; the input that did it is kept in build-fuzz/findings/.
# New inputs the fuzzer finds go to build-fuzz/corpus/<target>/, never into
# the committed seeds.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" || exit 1
seconds=${1:-60}
shift || true
build="$root/build-fuzz"
jobs=$(nproc)
[ "$jobs" -gt 5 ] && jobs=5

cmake -S "$root" -B "$build" -G Ninja -DMORVEX_FUZZ=ON -DMORVEX_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null || exit 1
cmake --build "$build" -j "$jobs" --target morvex_fuzzers || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/fuzz/*/; do
    [ -f "$dir/CMakeLists.txt" ] && targets+=("$(basename "$dir")")
  done
fi

failed=()
mkdir -p "$build/findings"
for target in "${targets[@]}"; do
  fuzzer="$build/bin/fuzz_$target"
  if [ ! -x "$fuzzer" ]; then
    echo "fuzz: $target has no fuzzer at $fuzzer" >&2
    failed+=("$target")
    continue
  fi
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/$target/corpus" ] && seeds=("$root/fuzz/$target/corpus")
  echo "fuzz: $target for ${seconds}s"
  # -timeout: seconds one input may take; -rss_limit_mb: memory of the
  # whole process; leaks are reported by the sanitizer at each input.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -max_len=65536 \
      -artifact_prefix="$build/findings/$target-" -print_final_stats=1 "$corpus" "${seeds[@]}" \
      > "$build/findings/$target.log" 2>&1
  status=$?
  tail -n 15 "$build/findings/$target.log"
  if [ $status -ne 0 ]; then
    echo "fuzz: $target FAILED (status $status); see $build/findings/$target.log" >&2
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran clean"
