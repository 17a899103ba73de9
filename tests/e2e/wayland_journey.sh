#!/usr/bin/env bash
# The game on a Wayland compositor (weston, nested in a private Xvfb), driven at the keyboard: the chooser
# and the game window with libdecor's title bars, Windowed, the menu, NEW GAME, play, F11 and Alt+Enter
# to full screen and back, Escape, QUIT and exit code 0; the game window's close box; and the compositor killed under a
# running game, which must end it within 1 s with one line on stderr and exit code 1.
# Usage: wayland_journey.sh <path to vextoron> <artifacts dir>
set -uo pipefail

game=${1:?path to vextoron}
out=${2:?artifacts dir}
here=$(cd "$(dirname "$0")" && pwd)
images=$here/../../assets/Images
mkdir -p "$out"

script_name=wayland_journey
source "$here/lib/common.sh"
source "$here/lib/wayland.sh"
need_tools Xvfb weston xdotool xwininfo import convert
compgen -G "/usr/lib/*/libdecor/plugins-1/libdecor-cairo.so" >/dev/null ||
  fail "libdecor's cairo plugin is not installed (libdecor-0-plugin-1-cairo)"

unset DISPLAY
start_xvfb 60 99
[[ -n ${xvfb_pid:-} ]] || fail "no free display for a private Xvfb"
cleanup() { stop_weston; }
trap cleanup EXIT

frames=$out/wayland-frames.log
game_log=$out/wayland-stderr.log
start_game() {
  rm -f "$frames"
  env "${wayland_env[@]}" SDL_AUDIODRIVER=dummy VEXTORON_FRAME_LOG="$frames" "$game" >/dev/null 2>"$game_log" &
  pid=$!
}

# Sets tw, th, tx, ty from the focused window's title bar in screenshot $1; fails unless it is $2 wide.
find_title_bar() {
  local bar
  bar=$(title_bar "$1")
  read -r tw th tx ty <<<"$bar"
  [[ ${tw:-} == "$2" && ${th:-} == "$title_h" ]] || fail "expected a ${2}-pixel title bar, found: ${bar:-none}"
}

# Screenshot $1 of weston's output with the focused window's title bar, $2 wide, wholly on it: the window
# is dragged down from ($3, $4), a point inside it, when the bar is cut off. Sets tw, th, tx, ty.
shot_with_title_bar() {
  output_shot "$1"
  read -r tw th tx ty <<<"$(title_bar "$1")"
  if [[ ${th:-0} != "$title_h" ]]; then
    drag_window_down "$3" "$4" $((title_h + 16))
    pointer_to $((weston_w - 4)) $((weston_h - 4))
    sleep 0.2
    output_shot "$1"
  fi
  find_title_bar "$1" "$2"
}

# Picks Windowed at the keyboard and waits for the menu in the game window: sets cx, cy (the chooser's
# origin on weston's output) and gx, gy (the game picture's).
windowed_to_menu() {
  local box
  wait_mark 20 "$frames" chooser_first_frame || fail "the chooser did not appear"
  sleep 0.5
  output_shot "$out/wayland-output-chooser.png"
  box=$(colour_box "$out/wayland-output-chooser.png" "215 215 215")
  read -r _ _ cx cy <<<"$box"
  [[ -n $box ]] || fail "no chooser on weston's output"
  shot_with_title_bar "$out/wayland-output-chooser.png" 340 $((cx + 170)) $((cy + 50))
  cx=$tx
  cy=$((ty + title_h))
  xdotool key Right
  sleep 0.2
  xdotool key Return
  wait_frame_state 20 "$frames" 1 || fail "the menu did not appear after Windowed"
  sleep 1
  # The 800 x 600 window always covers (250, 200) of the 1024 x 768 output, left of the menu's entries.
  shot_with_title_bar "$out/wayland-output-game.png" 800 250 200
  gx=$tx
  gy=$((ty + title_h))
}

# --- the journey at the keyboard
step="chooser"
start_weston
start_game
windowed_to_menu
convert "$out/wayland-output-chooser.png" -crop "340x$((100 + title_h))+$cx+$((cy - title_h))" +repage \
  "$out/wayland-chooser.png"
# The chooser's grey under the title bar, and its Windowed button's face.
same_colour "$(pixel "$out/wayland-output-chooser.png" $((cx + 5)) $((cy + 5)))" "215 215 215" ||
  fail "the chooser's grey is not under its title bar"
same_colour "$(pixel "$out/wayland-output-chooser.png" $((cx + 15)) $((cy + 65)))" "220 220 220" ||
  fail "no Windowed button in the chooser"

step="game window"
convert "$out/wayland-output-game.png" -crop "800x$((600 + title_h))+$gx+$((gy - title_h))" +repage \
  "$out/wayland-game.png"
face=$(pixel "$images/menubutton.png" 10 34)
for y in 235 307 376 445 514; do
  seen=$(pixel "$out/wayland-output-game.png" $((gx + 295)) $((gy + y + 34)))
  same_colour "$seen" "$face" || fail "menu button face at y $y: saw ($seen), expected ($face)"
done

step="NEW GAME at the keyboard"
# From no highlight, Down four times lands on NEW GAME.
xdotool key Down Down Down Down Return
wait_frame_state 5 "$frames" 2 || fail "Down x4 and Enter did not start a game"

# Switches with the keys $1 and checks the game covers weston's output in screenshot $2.
to_full_screen() {
  xdotool key "$1"
  sleep 1.5
  output_shot "$2"
  [[ -z $(title_bar "$2") ]] || fail "$1: a title bar is still shown in full screen"
  share=$(desktop_share "$2")
  # A window leaves a third of the output to the desktop; full screen, none (a line of the picture may
  # happen to share its colour).
  awk -v s="$share" 'BEGIN { exit !(s < 0.01) }' ||
    fail "$1: the game does not cover weston's output (desktop share $share)"
}
# Switches back with the keys $1 and checks for the 800-pixel window with its title bar in screenshot $2.
to_window() {
  xdotool key "$1"
  sleep 1.5
  output_shot "$2"
  find_title_bar "$2" 800
}

step="F11 and back"
to_full_screen F11 "$out/wayland-fullscreen.png"
to_window F11 "$out/wayland-window-again.png"
step="Alt+Enter and back"
to_full_screen alt+Return "$out/wayland-fullscreen-alt-enter.png"
to_window alt+Return "$out/wayland-window-again.png"
wait_frame_state 2 "$frames" 2 || fail "play did not go on after the switches"

step="Escape and QUIT"
xdotool key Escape
wait_frame_state 5 "$frames" 1 || fail "Escape did not lead to the menu"
# Up lands on QUIT from no highlight as from RESUME.
xdotool key Up Return
wait_frame_state 5 "$frames" 99 || fail "QUIT did not start the closing logo"
await_exit 60 0.1 "the game did not end after QUIT"
((code == 0)) || fail "exit code $code after QUIT"
[[ -s $game_log ]] && fail "the game wrote on stderr: $(cat "$game_log")"
echo "$step: exit 0"

step="close box"
start_game
windowed_to_menu
# libdecor's close box sits 16 pixels in from the title bar's right end.
pointer_to $((tx + tw - 16)) $((ty + title_h / 2))
click_at $((tx + tw - 16)) $((ty + title_h / 2)) 0.3
wait_frame_state 5 "$frames" 99 || fail "the close box did not start the closing logo"
await_exit 60 0.1 "the game did not end after its close box"
((code == 0)) || fail "exit code $code after the close box"
echo "$step: exit 0"

step="compositor lost"
start_game
windowed_to_menu
xdotool key Down Down Down Down Return
wait_frame_state 5 "$frames" 2 || fail "Down x4 and Enter did not start a game"
sleep 0.5
killed=$(now_us)
kill -9 "$weston_pid"
# The connection closes as weston's process ends, which takes it a while of its own.
wait "$weston_pid" 2>/dev/null
weston_pid=
lost=$(now_us)
while [[ ! -s $game_log ]] && kill -0 "$pid" 2>/dev/null && (($(now_us) - lost < 1000000)); do
  sleep 0.01
done
said=$(now_us)
# Ended means exited, not yet reaped by this shell (kill -0 still finds a child that is not reaped).
while [[ -e /proc/$pid && $(awk '/^State:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) != Z ]] &&
  (($(now_us) - lost < 1000000)); do
  sleep 0.01
done
ended=$(now_us)
((ended - lost < 1000000)) || fail "still running 1 s after the compositor went away"
wait "$pid"
code=$?
pid=
((code == 1)) || fail "exit code $code after losing the compositor"
[[ $(grep -c . "$game_log") == 1 && $(cat "$game_log") == "vextoron: lost the connection to the display" ]] ||
  fail "expected one line on stderr, got: $(cat "$game_log")"
echo "$step: weston ended $(((lost - killed) / 1000)) ms after SIGKILL; the game said so" \
  "$(((said - lost) / 1000)) ms later and had ended with exit code $code after $(((ended - lost) / 1000)) ms"

cleanup
stop_xvfb
echo "wayland_journey: ok"
exit 0
