#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ for a set time: scripts/fuzz.sh [--time SECONDS] [--jobs N] [NAME...]
# (default: every target, 60 s each, as many at once as there are cores, one core each). Builds them with Clang
# (installed when missing) in build-fuzz/, with AddressSanitizer and UndefinedBehaviorSanitizer. Each target starts
# from its seed corpus fuzz/corpus/NAME/ and the crash inputs kept in fuzz/crashes/NAME/; what it learns goes to
# build-fuzz/corpus/NAME/, what crashes it to build-fuzz/crashes/NAME/. Prints the executions of each target and
# fails when one of them found a crash, a leak or a hang.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=60
jobs=$(nproc)
names=()
while [ $# -gt 0 ]; do
  case $1 in
    --time) seconds=$2; shift 2 ;;
    --time=*) seconds=${1#--time=}; shift ;;
    --jobs) jobs=$2; shift 2 ;;
    --jobs=*) jobs=${1#--jobs=}; shift ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) names+=("$1"); shift ;;
  esac
done
if [ ${#names[@]} -eq 0 ]; then
  for f in "$root"/fuzz/*_fuzzer.cpp; do
    n=$(basename "$f" _fuzzer.cpp)
    names+=("$n")
  done
fi

cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ] || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
  cxx=$(command -v clang++-14 || command -v clang++)
fi
cc=${cxx/clang++/clang}

build=$root/build-fuzz
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_CXX_COMPILER="$cxx" -DTALLISK_FUZZ=ON -DTALLISK_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
targets=()
for n in "${names[@]}"; do targets+=("${n}_fuzzer"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

run() {  # run NAME: one target for the set time, on one core
  local n=$1
  local work=$build/corpus/$n crashes=$build/crashes/$n
  mkdir -p "$work" "$crashes"
  local seeds=("$root/fuzz/corpus/$n")
  [ -d "$root/fuzz/crashes/$n" ] && seeds+=("$root/fuzz/crashes/$n")
  local dict=()
  [ -f "$root/fuzz/$n.dict" ] && dict=("-dict=$root/fuzz/$n.dict")
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 TALLISK_TEST=1 \
    "$build/fuzz/${n}_fuzzer" "$work" "${seeds[@]}" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" >"$build/$n.log" 2>&1
}

pids=()
for n in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$n" &
  pids+=("$!")
done
status=0
for i in "${!names[@]}"; do
  n=${names[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FOUND; status=1; fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$n.log" | tail -1)
  echo "$n: ${execs:-?} executions in ${seconds} s: $result"
  if [ "$result" != ok ]; then
    grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$build/$n.log" | head -5 | sed 's/^/  /'
    find "$build/crashes/$n" -type f | sed 's/^/  kept input: /'
    echo "  log: $build/$n.log (fix it, then copy the input into fuzz/crashes/$n/)"
  fi
done
exit $status
