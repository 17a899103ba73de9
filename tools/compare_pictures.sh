#!/usr/bin/env bash
# Compares the full-screen pictures of two builds of the game (say, before and after a change to the
# drawing): each is run with its clock held (VEXTORON_HOLD_CLOCK, so both take the same input at the
# same frames) on a private Xvfb of each screen size given, switched to full screen with F11, and the
# menu and a frame of play are taken; prints how many pixels differ by more than 8 in any channel.
# The pictures are left in build/compare-pictures/.
# Usage: compare_pictures.sh <build dir a> <build dir b> [WxH ..., default 1600x1200 3840x2160]
set -uo pipefail
first=${1:?build dir a}
second=${2:?build dir b}
shift 2
sizes=("$@")
((${#sizes[@]})) || sizes=(1600x1200 3840x2160)
out=$(dirname "$0")/../build/compare-pictures
mkdir -p "$out"
script_name=compare_pictures
source "$(dirname "$0")/../tests/e2e/lib/common.sh"
need_tools Xvfb xdotool import convert

frames_per_stop=30

# The whole screen into $1.
screen_shot() { import -window root "$1" 2>/dev/null || fail "cannot take a screenshot"; }

# One run: build dir $1, screen size $2, pictures named $3-*.
run() {
  local game=$1/vextoron size=$2 name=$3
  [[ -x $game ]] || fail "no game in $1"
  xvfb_screen=$size
  start_xvfb 150 190
  [[ -n ${xvfb_pid:-} ]] || fail "no free display number for Xvfb"
  VEXTORON_HOLD_CLOCK=$frames_per_stop SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>&1 &
  pid=$!
  wait_stopped 20
  chooser=$(wait_window 340 5) || fail "the chooser window did not appear"
  origin "$chooser"
  xdotool mousemove $((wx + 60)) $((wy + 72)) click 1
  go_on 20
  game_window=$(wait_window 800 5) || fail "the game window did not appear after Windowed"
  xdotool key F11
  go_on 20
  go_on 20
  # The pointer parked in a corner of the title picture, away from the buttons.
  xdotool mousemove $(full_screen_point 20 20 "$size")
  go_on 20
  screen_shot "$out/$name-menu.png"
  xdotool mousemove $(full_screen_point 400 479 "$size") click 1
  go_on 20
  screen_shot "$out/$name-play.png"
  kill -s TERM "$pid"
  kill -s CONT "$pid"
  await_exit 60 0.05 "still running 3 s after SIGTERM"
  stop_xvfb
  wait "$xvfb_pid" 2>/dev/null
}

for size in "${sizes[@]}"; do
  run "$first" "$size" "a-$size"
  run "$second" "$size" "b-$size"
  for picture in menu play; do
    read -r diff all <<<"$(differing "$out/a-$size-$picture.png" "$out/b-$size-$picture.png")"
    awk -v s="$size" -v p="$picture" -v d="$diff" -v a="$all" \
      'BEGIN { printf "%-10s %-5s %8d of %9d pixels differ by more than 8 (%.3f %%)\n", s, p, d, a, 100 * d / a }'
  done
done
