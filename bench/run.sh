#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them, each figure beside its goal; a name runs
# one of them:
#   bench/run.sh            bench/run.sh frame      bench/run.sh startup
# Besides the benchmark programs (frame, physics, render, store, home, nav, probe) there are:
#   startup     cold start to the first frame of scene 1, headless (and windowed under
#               xvfb-run when it is installed), the median of several runs on one core
#   restaurant  instructions per idle frame of the restaurant scene (needs valgrind)
# ZK_BENCH_CPU picks the core the timed runs are pinned to (default: the last one).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(( $(nproc) < 6 ? $(nproc) : 6 ))"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cpu=${ZK_BENCH_CPU:-$(( $(nproc) - 1 ))}
pin=(taskset -c "$cpu")
command -v taskset >/dev/null || pin=()
game=build/bench/zoyakitchen
save_dir=$(mktemp -d)
trap 'rm -rf "$save_dir"' EXIT
# Local runs only: the connectivity probe is pointed at a closed local port.
game_args=(--save-dir "$save_dir" --set services.connectivityProbe.url=http://127.0.0.1:9/)

wanted() { [ $# -eq 0 ] || [ "$1" = "$name" ]; }

# What each benchmark program is measured against.
goal() {
  case "$1" in
    frame) echo "goal: BM_FrameColliders/1 <= 20 us per frame, per_object flat from 1x to 16x" ;;
    physics) echo "goal: BM_ViewRay within 0.36 us" ;;
    render) echo "goal: BM_GameFrame within 1.04x of BM_Baseline" ;;
    store) echo "goal: BM_SaveStoreSave30Keys within 0.6 ms" ;;
    nav) echo "goal: BM_NavMeshBuild within 8 ms (a door's rebuild in half a 60 fps frame)" ;;
  esac
}

for b in build/bench/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b"); name=${name#bench_}
  wanted "${1:-}" || continue
  echo "== $name"
  "${pin[@]}" "$b" --benchmark_min_time=0.5 "${@:2}"
  goal "$name"
done

# Milliseconds from the start of the process to the line it logs once its first frame has
# been shown (the clock read as the line arrives), the median of seven runs; the process then
# quits, and its shutdown is not counted.
cold_start() {
  local times=() i t0 t1 line
  for i in 1 2 3 4 5 6 7; do
    t1=
    t0=${EPOCHREALTIME/./}
    while IFS= read -r line; do
      [[ -z $t1 && $line == *"first frame shown"* ]] && t1=${EPOCHREALTIME/./}
    done < <("$@" --log-level info 2>&1)
    [ -n "$t1" ] || { echo "no first frame logged by: $*" >&2; return 1; }
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 4p
}

name=startup
if wanted "${1:-}"; then
  echo "== startup"
  ms=$(cold_start "${pin[@]}" "$game" --headless --scene 1 --frames 1 "${game_args[@]}")
  echo "cold start, headless, to the first frame of scene 1: $ms ms (goal <= 60 ms)"
  if command -v Xvfb >/dev/null; then
    # One X server for all the runs, so that its own start is not counted.
    Xvfb -displayfd 3 -screen 0 1280x720x24 3>"$save_dir/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$save_dir/display" ] && break; sleep 0.1; done
    ms=$(DISPLAY=":$(cat "$save_dir/display")" SDL_VIDEODRIVER=x11 cold_start "${pin[@]}" "$game" --frames 1 "${game_args[@]}")
    kill "$xvfb"
    echo "cold start, windowed (Xvfb), to the first frame shown: $ms ms (goal <= 300 ms)"
  fi
fi

name=restaurant
if wanted "${1:-}" && command -v valgrind >/dev/null; then
  echo "== restaurant"
  # Two runs that differ by 300 frames, past the start-up's one-off work (the connectivity
  # probe's first use): the difference is what idle frames cost.
  count() {
    valgrind --tool=callgrind --toggle-collect='zk::Engine::frame(float)' --callgrind-out-file=/dev/null \
      "$game" --headless --scene 1 --frames "$1" --log-level warn "${game_args[@]}" 2>&1 | sed -n 's/.*refs: *//p' | tr -d ,
  }
  a=$(count 600)
  b=$(count 900)
  echo "restaurant scene idle, instructions per frame: $(( (b - a) / 300 )) (goal <= 50000)"
fi
