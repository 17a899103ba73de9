#!/usr/bin/env bash
# Heap allocations per frame in steady play, counted from outside the program: tools/alloc_count (a
# library preloaded with LD_PRELOAD) counts every malloc, calloc, realloc and operator new in every
# thread with its call stack, and ends a frame at each buffer swap. Counted in turn:
# - the game under a private Xvfb (Windowed, NEW GAME, the tank driving and firing, the direction changed
#   every 3 s) with VEXTORON_FRAME_LOG: the frames it logged in play, after the first `skip`;
# - the bare SDL2 + OpenGL window at 800 x 600, which clears and swaps, for `skip` + 600 frames: what the
#   driver, X and SDL allocate per frame on their own, the baseline of the game's libraries;
# - the whole-frame benchmark (vx_bench's BM_GameWholeFrame at levels 10, 50 and 200, which marks its own
#   frames), on the headless platform.
# Prints, for each, allocations per frame (mean, max, bytes): how many are the game's own objects (UFOs
# and their paths, missiles, fireballs, particles and their list nodes), how many the rest made by the
# program, how many made inside the libraries it calls (the GL driver, X, SDL), and the call stacks of
# the rest. VEXTORON_START_LEVEL is passed on to the game; with ALLOCS_KEEP=<dir> the counter's files and
# the frame log are kept there (tools/alloc_count/report.py reads them again, --full for whole stacks).
# Build with -g beside the release flags (-DCMAKE_CXX_FLAGS=-g; the code is the same) so that list nodes,
# which are added inline, are told apart from the rest.
# Usage: measure_allocs.sh <build dir> [play seconds, default 20] [skip frames, default 120]
set -uo pipefail
build=${1:?build dir}
play_seconds=${2:-20}
skip=${3:-120}
script_name=measure_allocs
release_keys=1
source "$(dirname "$0")/lib/measure.sh"
counter=$build/tools/alloc_count/alloc_count.so
bench=$build/bench/vx_bench
report=$(dirname "$0")/alloc_count/report.py
[[ -f $counter && -x $bench ]] || fail "build alloc_count and vx_bench in $build first"
need_tools python3 addr2line readelf
begin_measuring "$build" xdotool
log=$(mktemp)
counts=$(mktemp)
driver=
trap '[[ -n $driver ]] && kill "$driver" 2>/dev/null; rm -f "$log" "$counts"' EXIT

VEXTORON_FRAME_LOG=$log ALLOC_COUNT_OUT=$counts LD_PRELOAD=$counter "$game" >/dev/null 2>&1 &
pid=$!
choose_windowed 30
xdotool mousemove $((wx + 20)) $((wy + 20))
sleep 2
click_at $((wx + 400)) $((wy + 470)) 0.2  # NEW GAME
xdotool mousemove $((wx + 20)) $((wy + 20))
start_driving "$play_seconds"
sleep "$play_seconds"
stop_driving
kill "$pid"
wait "$pid" 2>/dev/null
pid=
bare_counts=$(mktemp)
ALLOC_COUNT_OUT=$bare_counts LD_PRELOAD=$counter BARE_WINDOW_SIZE=800x600 BARE_WINDOW_FRAMES=$((skip + 600)) \
  "$bare" >/dev/null 2>&1
stop_xvfb
if [[ -n ${ALLOCS_KEEP:-} ]]; then
  mkdir -p "$ALLOCS_KEEP" && cp "$counts" "$ALLOCS_KEEP/play.counts" && cp "$log" "$ALLOCS_KEEP/play.frames"
fi
python3 "$report" "$counts" --frame-log "$log" --state 2 --skip "$skip" --label "game play (real window)" ||
  fail "no frames of play were counted"
python3 "$report" "$bare_counts" --skip "$skip" --baseline --top 4 --label "bare window (clears and swaps)" ||
  fail "no frames of the bare window were counted"
[[ -n ${ALLOCS_KEEP:-} ]] && cp "$bare_counts" "$ALLOCS_KEEP/bare.counts"
rm -f "$bare_counts"

for level in 10 50 200; do
  ALLOC_COUNT_OUT=$counts LD_PRELOAD=$counter "$bench" --benchmark_filter="BM_GameWholeFrame/$level\$" \
    >/dev/null 2>&1 || fail "vx_bench failed"
  [[ -n ${ALLOCS_KEEP:-} ]] && cp "$counts" "$ALLOCS_KEEP/bench$level.counts"
  python3 "$report" "$counts" --label "benchmark BM_GameWholeFrame/$level" || fail "the benchmark marked no frames"
done
