#!/usr/bin/env bash
# Processor time of the game on its screens, beside bare programs in the same run, under a private Xvfb:
# the game at the mode chooser, at the menu (the pointer resting off the buttons) and in play (driving
# with fire held); then bare_picture drawing the title picture every frame in an 800 x 600 window and
# bare_window clearing an 800 x 600 window every frame, both paced at 60 frames a second as the game is.
# Each figure is the share of one core the whole process used (all its threads) over `seconds`.
# Usage: measure_cpu.sh <build dir> [seconds, default 10] [rounds, default 1]
set -uo pipefail
build=${1:?build dir}
seconds=${2:-10}
rounds=${3:-1}
script_name=measure_cpu
release_keys=1
source "$(dirname "$0")/lib/measure.sh"
begin_measuring "$build" xdotool
picture_program=$build/bench/bare_picture
title=$(dirname "$0")/../assets/Images/title3.png
[[ -x $picture_program ]] || fail "build bare_picture in $build first"
ticks=$(getconf CLK_TCK)

# Share of a core (per cent) process $1 uses over the next $seconds seconds.
cpu_share() {
  local before after
  before=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
  sleep "$seconds"
  after=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
  awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / t / s }'
}

# Runs a bare program ($@) for a second to settle, then measures it.
bare_share() {
  "$@" >/dev/null 2>&1 &
  local bare_pid=$!
  sleep 2
  cpu_share "$bare_pid"
  kill "$bare_pid" 2>/dev/null
  wait "$bare_pid" 2>/dev/null
}

declare -a chooser_c menu_c play_c picture_c clear_c
for ((round = 0; round < rounds; ++round)); do
  "$game" >/dev/null 2>&1 &
  pid=$!
  chooser=$(wait_window 340 30) || fail "the chooser window did not appear"
  sleep 2
  chooser_c+=("$(cpu_share "$pid")")
  choose_windowed 30
  xdotool mousemove $((wx + 20)) $((wy + 20))
  sleep 3
  menu_c+=("$(cpu_share "$pid")")
  click_at $((wx + 400)) $((wy + 470)) 0.2  # NEW GAME
  xdotool mousemove $((wx + 20)) $((wy + 20))
  sleep 1
  start_driving "$seconds"
  sleep 1
  play_c+=("$(cpu_share "$pid")")
  stop_driving
  kill "$pid"
  wait "$pid" 2>/dev/null
  pid=
  picture_c+=("$(bare_share "$picture_program" "$title")")
  clear_c+=("$(BARE_WINDOW_SIZE=800x600 bare_share "$bare")")
done
stop_xvfb

middle() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
picture=$(middle "${picture_c[@]}")
echo "load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; share of one core over $seconds s, median of $rounds"
printf '%-44s %6s %s\n' "what" "cpu %" "against bare_picture (the title drawn every frame)"
for row in "game at the menu:menu_c" "game at the mode chooser:chooser_c" "game in play, driving and firing:play_c" \
  "bare_picture, the title every frame:picture_c" "bare_window, 800 x 600 cleared:clear_c"; do
  label=${row%%:*}
  declare -n values=${row##*:}
  value=$(middle "${values[@]}")
  printf '%-44s %6s %s\n' "$label" "$value" "$(awk -v a="$value" -v b="$picture" 'BEGIN { if (b > 0) printf "%.2f", a / b }')"
done
