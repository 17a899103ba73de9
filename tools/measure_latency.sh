#!/usr/bin/env bash
# Key to picture under a private Xvfb: the game is started, Windowed picked and TUTORIAL clicked; in lesson 1
# Left and Right are pressed in turn through XTest at random moments, and the time until the tank's corner
# of the window changes is measured by polling its pixels every 0.2 ms (bench/latency_probe). Then the bare
# SDL2 + OpenGL window at 800 x 600 (bench/bare_window with BARE_WINDOW_KEYS=1: it swaps its clear colour
# on a key press, reads events at the start of each frame, shows each frame as soon as it is drawn and
# sleeps to the next 60 Hz tick) is measured the same way.
# Prints median, 95th percentile and least latency of both in ms, and the game's difference.
# Usage: measure_latency.sh <build dir> [presses, default 200]
set -uo pipefail
build=${1:?build dir}
presses=${2:-200}
script_name=measure_latency
release_keys=1
source "$(dirname "$0")/lib/measure.sh"
begin_measuring "$build" xdotool import convert
probe=$build/bench/latency_probe
[[ -x $probe ]] || fail "build latency_probe in $build first (it needs libxtst-dev and libxext-dev)"
game_times=$(mktemp)
bare_times=$(mktemp)
trap 'rm -f "$game_times" "$bare_times"' EXIT

# median p95 least of the latencies in microseconds in file $1, in ms; and how many presses missed.
stats() {
  grep -v miss "$1" | sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "no press showed"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    p = v[int(NR * 0.95 + 0.5)]; if (p == "") p = v[NR]
    printf "%.1f %.1f %.1f\n", m / 1000, p / 1000, v[1] / 1000 }'
}
report() {
  local s=($2)
  printf "%s %4d presses: median %5.1f ms, p95 %5.1f, least %5.1f (%d showed nothing within 500 ms)\n" \
    "$1" "$(wc -l <"$3")" "${s[0]}" "${s[1]}" "${s[2]}" "$(grep -c miss "$3")"
}

load_start=$(cut -d' ' -f1 /proc/loadavg)
"$game" >/dev/null 2>&1 &
pid=$!
choose_windowed 30
xdotool mousemove $((wx + 20)) $((wy + 20))
sleep 2
# TUTORIAL, clicked again until lesson 1's blue first line shows (a click the menu was not ready for is
# lost). The pointer then rests in the window, away from the tank, so that the keys go to it.
in_lesson=0
for _ in 1 2 3 4 5; do
  click_at $((wx + 400)) $((wy + 330)) 0.2
  xdotool mousemove $((wx + 790)) $((wy + 590))
  sleep 2
  width=$(import -window root -crop "800x25+$wx+$((wy + 100))" +repage png:- 2>/dev/null |
    convert png:- -fx 'b>0.4&&r<0.08&&g<0.08' -format '%@' info: 2>/dev/null | sed 's/x.*//')
  ((${width:-0} > 400)) && { in_lesson=1; break; }
done
((in_lesson)) || fail "lesson 1 did not show after TUTORIAL was clicked"
# The tank stands at (400, 500) at first; Left and Right in turn keep it about there.
"$probe" "$game_window" 320 460 160 70 "$presses" Left Right >"$game_times" || fail "the probe failed on the game"
kill "$pid"
wait "$pid" 2>/dev/null
pid=

BARE_WINDOW_KEYS=1 BARE_WINDOW_SIZE=800x600 "$bare" >/dev/null 2>&1 &
pid=$!
bare_window=
for _ in $(seq 300); do
  bare_window=$(xdotool search --onlyvisible --name '^bare window$' 2>/dev/null | head -n 1) && [[ -n $bare_window ]] &&
    break
  sleep 0.1
done
[[ -n $bare_window ]] || fail "the bare window did not appear"
origin "$bare_window"
xdotool mousemove $((wx + 790)) $((wy + 590))
sleep 1
"$probe" "$bare_window" 384 284 32 32 "$presses" Left Right >"$bare_times" || fail "the probe failed on the bare window"
kill "$pid"
wait "$pid" 2>/dev/null
pid=
load_end=$(cut -d' ' -f1 /proc/loadavg)
stop_xvfb

game=($(stats "$game_times"))
bare=($(stats "$bare_times"))
echo "load: $load_start at the start, $load_end at the end, on $(nproc) cores"
report "game (tutorial lesson 1)" "${game[*]}" "$game_times"
report "bare window             " "${bare[*]}" "$bare_times"
awk -v gm="${game[0]}" -v gp="${game[1]}" -v gl="${game[2]}" -v bm="${bare[0]}" -v bp="${bare[1]}" \
  -v bl="${bare[2]}" 'BEGIN { printf "game - bare: median %+.1f ms, p95 %+.1f, least %+.1f\n", gm - bm, gp - bp, gl - bl }'
