#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang-14 with ASan and UBSan) and runs each one.
#   scripts/fuzz.sh                 every target for 30 s
#   scripts/fuzz.sh 300 store_fuzz  one target for 5 minutes
#   scripts/fuzz.sh --smoke         every target for 10 s, for the test command
#   scripts/fuzz.sh --long          every target for 5 minutes (not part of ./test)
# The seeds in tests/fuzz/corpus/<target> are only read; what the fuzzer finds grows in
# build/fuzz/corpus/<target>, and a crashing input is kept in build/fuzz/artifacts/.
# Exits non-zero when a target crashes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

seconds=30
case "${1:-}" in
  --smoke) seconds=10; shift ;;
  --long) seconds=300; shift ;;
  ''|*[!0-9]*) ;;
  *) seconds=$1; shift ;;
esac
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(store_fuzz scene_fuzz)

jobs=$(nproc); [ "$jobs" -le 8 ] || jobs=8
mkdir -p build
cmake --preset fuzz > build/fuzz-configure.log 2>&1 || { cat build/fuzz-configure.log; exit 1; }
cmake --build --preset fuzz --target "${targets[@]}" -j "$jobs"

mkdir -p build/fuzz/artifacts
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  mkdir -p "$corpus"
  args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$t-")
  [ -f "tests/fuzz/$t.dict" ] && args+=(-dict="tests/fuzz/$t.dict")
  seeds=()
  [ -d "tests/fuzz/corpus/$t" ] && seeds=("tests/fuzz/corpus/$t")
  echo "fuzz: $t for ${seconds}s"
  "build/fuzz/tests/fuzz/$t" "${args[@]}" "$corpus" "${seeds[@]}" 2> "build/fuzz/$t.log" || {
    tail -n 60 "build/fuzz/$t.log"; echo "fuzz: $t FAILED (log: build/fuzz/$t.log)"; exit 1; }
  grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)" "build/fuzz/$t.log" || true
  echo "fuzz: $t passed"
done
