#!/usr/bin/env bash
# Builds everything and runs every test: once as a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Then runs each fuzz target and the benchmarks briefly (benchmark figures are printed,
# not asserted).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

"$root/scripts/install-deps.sh"

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure

build "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DTALLISK_SANITIZE=ON -DTALLISK_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" -j "$jobs" --output-on-failure

# Each fuzz target briefly, from its seed corpus (fuzz.sh installs Clang when it is missing).
"$root/scripts/fuzz.sh" --time 20

if [ -d "$root/build/bench" ]; then
  for b in "$root"/build/bench/bench_*; do
    [ -x "$b" ] || continue
    "$b" --benchmark_min_time=0.05
  done
fi
