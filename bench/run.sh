#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them; a name runs one of them:
#   bench/run.sh            bench/run.sh frame
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b"); name=${name#bench_}
  if [ $# -gt 0 ] && [ "$1" != "$name" ]; then continue; fi
  echo "== $name"
  "$b" --benchmark_min_time=0.5 "${@:2}"
done
