#!/usr/bin/env bash
# Drawing through OpenGL ES 3.0 where desktop OpenGL 3.3 is missing: the game is run twice with its
# clock held (VEXTORON_HOLD_CLOCK: the clock stands still and the game stops itself every few frames,
# so that both runs take the same input at the same frames), once as it comes and once with Mesa
# offering only desktop OpenGL 3.1, so that the drawing goes through ES. The menu and a frame of play
# are compared: at most 0.5 % of the pixels may differ by more than 8 in any channel. Prints the
# figures.
# Usage: gles_journey.sh <path to vextoron> <artifacts dir>
set -uo pipefail

game=${1:?path to vextoron}
out=${2:?artifacts dir}
mkdir -p "$out"

script_name=gles_journey
source "$(dirname "$0")/lib/common.sh"
need_tools xdotool import convert
use_display_or_xvfb

# Frames between the game's stops.
frames_per_stop=30

# One run ($1: its name, then environment settings): screenshots of the menu and of play.
run() {
  local name=$1
  shift
  step="$name run"
  game_log=$out/gles-$name-stderr.log
  env "$@" VEXTORON_HOLD_CLOCK=$frames_per_stop SDL_AUDIODRIVER=dummy "$game" >"$game_log" 2>&1 &
  pid=$!
  # The chooser: Windowed (its button spans (10, 60) - (110, 84)).
  wait_stopped
  chooser=$(wait_window 340 5) || fail "the chooser window did not appear"
  origin "$chooser"
  xdotool mousemove $((wx + 60)) $((wy + 72)) click 1
  # The menu, with the pointer parked in a corner of the title picture, away from the buttons.
  go_on
  game_window=$(wait_window 800 5) || fail "the 800 x 600 game window did not appear after Windowed"
  origin "$game_window"
  xdotool mousemove $((wx + 20)) $((wy + 20))
  go_on
  shot "$game_window" "$out/gles-$name-menu.png"
  # NEW GAME (the button at y 445), and a frame of play.
  xdotool mousemove $((wx + 400)) $((wy + 479)) click 1
  go_on
  shot "$game_window" "$out/gles-$name-play.png"
  # With the clock held the closing logo would never end: a stop signal ends the game.
  kill -s TERM "$pid"
  kill -s CONT "$pid"
  await_exit 60 0.05 "still running 3 s after SIGTERM"
  ((code == 0)) || fail "exit code $code after SIGTERM"
}

run gl33
# Mesa then makes no desktop OpenGL 3.3 context (the real GL tests check that the drawing goes through
# ES under this setting).
run es30 MESA_GL_VERSION_OVERRIDE=3.1
step=compare
for picture in menu play; do
  for api in gl33 es30; do
    lit=$(convert "$out/gles-$api-$picture.png" -colorspace gray -format "%[fx:mean>0.002]" info:)
    [[ $lit == 1 ]] || fail "the $picture drawn in the $api run is blank"
  done
  read -r bad all <<<"$(differing "$out/gles-gl33-$picture.png" "$out/gles-es30-$picture.png")"
  [[ -n $bad && -n $all ]] || fail "cannot compare the $picture pictures"
  percent=$(awk -v b="$bad" -v a="$all" 'BEGIN { printf "%.3f", 100 * b / a }')
  echo "gles_journey: $picture: $bad of $all pixels ($percent %) differ by more than 8 in a channel"
  awk -v b="$bad" -v a="$all" 'BEGIN { exit !(b <= 0.005 * a) }' ||
    fail "the $picture drawn through ES differs from OpenGL 3.3 in $percent % of its pixels"
done

stop_xvfb
echo "gles_journey: ok"
exit 0
