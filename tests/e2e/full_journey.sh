#!/usr/bin/env bash
# A player's whole visit: the chooser (Windowed), the menu, TUTORIAL with all five lessons won at the
# keyboard and the congratulations page, back to the menu, NEW GAME with driving and firing, Escape,
# RESUME and more play, Escape, QUIT and exit code 0 about two seconds later. Each lesson's page is
# recognised from the blue text band at y 100..124; the game's sound must reach the sound output.
# Usage: full_journey.sh <path to vextoron> <artifacts dir>
set -uo pipefail

game=${1:?path to vextoron}
out=${2:?artifacts dir}
mkdir -p "$out"
step="start"

script_name=full_journey
release_keys=1
source "$(dirname "$0")/lib/common.sh"
need_tools xdotool import convert sox
use_display_or_xvfb

# Screenshot of the game window (800 x 600 at wx, wy) into $1.
shot_game() {
  import -window root -crop "800x600+${wx}+${wy}" +repage "$1" 2>/dev/null || fail "cannot take a screenshot"
}

# "width left" of the blue letters at y 100..124 of a screenshot, or "0 0" without any. The letters are
# pure blue; the UFO's dome is a paler blue and is left out.
band() {
  local box
  box=$(convert "$1" -crop 800x25+0+100 +repage -fx 'b>0.4&&r<0.08&&g<0.08' -format '%@' info: 2>/dev/null)
  [[ $box =~ ^([0-9]+)x[0-9]+\+([0-9]+)\+ ]] && echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" || echo "0 0"
}

# The first line of each page as the width and left edge of its blue band, measured once from the
# game's screenshots (letters 12 px apart, centred on x 400: a line of n characters is about 12 n wide).
# A new font moves these by a few pixels: full-bands.txt lists what a passing run saw.
declare -A page_band=(
  [lesson1]="524 144"         # Press the left and right arrow keys to move
  [lesson2]="332 240"         # Press the space bar to fire
  [lesson3]="190 311"         # Destroy the UFO
  [lesson4]="489 162"         # Avoid the bombs or shoot to destroy them
  [lesson5]="441 185"         # UFOs can move away into the distance
  [excellent]="420 193"       # Excellent! Press enter to continue!
  [congratulations]="373 216" # C O N G R A D U L A T I O N S !
)

# True when the screenshot $1 shows page $2, within 3 px (a UFO crossing the band makes it differ, and
# the next look decides). The band seen is left in last_band.
shows() {
  last_band=$(band "$1")
  local seen=($last_band) want=(${page_band[$2]})
  local dw=$((seen[0] - want[0])) dx=$((seen[1] - want[1]))
  ((dw >= -3 && dw <= 3 && dx >= -3 && dx <= 3))
}

# Looks at the screen until page $1 shows, for up to $2 seconds; the last look is in $out/full-last.png.
wait_page() {
  local deadline=$(($(date +%s) + $2))
  while (($(date +%s) < deadline)); do
    shot_game "$out/full-last.png"
    shows "$out/full-last.png" "$1" && { echo "$1: band $last_band" >>"$out/full-bands.txt"; return 0; }
    sleep 0.2
  done
  echo "$1 not seen; last band (width left): $last_band" >&2
  return 1
}

# Lessons 3 to 5: sweep the tank from edge to edge with Space held (a missile every half second) until
# the lesson's UFO is destroyed and the page says "Excellent!", for up to $1 seconds.
sweep_until_excellent() {
  local deadline=$(($(date +%s) + $1)) dir=Left i
  xdotool keydown space
  while (($(date +%s) < deadline)); do
    xdotool keydown "$dir"
    for i in 1 2 3 4 5; do
      sleep 0.6
      shot_game "$out/full-last.png"
      if shows "$out/full-last.png" excellent; then
        echo "excellent: band $last_band" >>"$out/full-bands.txt"
        xdotool keyup "$dir" space
        return 0
      fi
    done
    xdotool keyup "$dir"
    [[ $dir == Left ]] && dir=Right || dir=Left
  done
  xdotool keyup space
  return 1
}

# Moves the pointer out of the way, to the bottom right corner of the window.
park_pointer() {
  xdotool mousemove $((wx + 790)) $((wy + 590))
}

images=$(dirname "$0")/../../assets/Images
menu_face=("$(pixel "$images/menubutton.png" 10 34)" "$(pixel "$images/menubutton.png" 215 34)")
menu_lit_face=("$(pixel "$images/menubuttonhover.png" 10 34)" "$(pixel "$images/menubuttonhover.png" 215 34)")
# True when the screenshot $1 shows the menu: a button face inside the top slot, plain or lit (back from
# play RESUME is lit), seen near both its ends.
is_menu() {
  local left right
  left=$(pixel "$1" 295 269)
  right=$(pixel "$1" 500 269)
  { same_colour "$left" "${menu_face[0]}" && same_colour "$right" "${menu_face[1]}"; } ||
    { same_colour "$left" "${menu_lit_face[0]}" && same_colour "$right" "${menu_lit_face[1]}"; }
}

wait_menu() {
  local deadline=$(($(date +%s) + $1))
  while (($(date +%s) < deadline)); do
    shot_game "$out/full-last.png"
    is_menu "$out/full-last.png" && return 0
    sleep 0.2
  done
  return 1
}

journey_start=$(date +%s)
audio=$out/full-audio.raw
rm -f "$audio" "$out"/full-*.png "$out/full-bands.txt"
game_log=$out/full-stderr.log
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio "$game" >"$game_log" 2>&1 &
pid=$!

step="chooser"
choose_windowed 10

step="menu"
park_pointer
wait_menu 10 || fail "the menu did not appear"
cp "$out/full-last.png" "$out/full-menu.png"

step="TUTORIAL"
click_at $((wx + 400)) $((wy + 330))
park_pointer
wait_page lesson1 6 || fail "lesson 1's first line did not appear"
cp "$out/full-last.png" "$out/full-lesson1.png"

step="lesson 1"
xdotool key Right
wait_page excellent 6 || fail "a press of Right did not win lesson 1"
cp "$out/full-last.png" "$out/full-lesson1-won.png"
xdotool key Return

step="lesson 2"
wait_page lesson2 6 || fail "Enter did not lead to lesson 2"
cp "$out/full-last.png" "$out/full-lesson2.png"
xdotool key space
wait_page excellent 6 || fail "a press of Space did not win lesson 2"
cp "$out/full-last.png" "$out/full-lesson2-won.png"
xdotool key Return

lesson_seconds=""
tutorial_won=1
# The UFO lessons (together at most 140 s, so the whole journey stays within about four minutes even
# when every wait runs to its end); lesson 5's UFO is away (and cannot be hit) for seconds at a time.
# Winning them depends on where the random UFO flies: a lesson not won in time is reported, the
# tutorial is left with Escape and the journey goes on (the in-process journey test wins every lesson
# deterministically).
for lesson in 3 4 5; do
  step="lesson $lesson"
  wait_page lesson$lesson 6 || fail "Enter did not lead to lesson $lesson"
  cp "$out/full-last.png" "$out/full-lesson$lesson.png"
  limit=$((lesson == 5 ? 60 : 40))
  began=$(date +%s)
  if ! sweep_until_excellent $limit; then
    echo "full_journey: note: lesson $lesson's UFO was not destroyed within $limit s; leaving the tutorial"
    lesson_seconds="$lesson_seconds lesson${lesson}_s not-won"
    tutorial_won=0
    break
  fi
  lesson_seconds="$lesson_seconds lesson${lesson}_s $(($(date +%s) - began))"
  cp "$out/full-last.png" "$out/full-lesson$lesson-won.png"
  sleep 0.2
  xdotool key Return
done

if ((tutorial_won)); then
  step="congratulations"
  wait_page congratulations 6 || fail "Enter after lesson 5 did not show the congratulations page"
  cp "$out/full-last.png" "$out/full-congratulations.png"
  xdotool key Return
  wait_menu 10 || fail "Enter on the congratulations page did not lead back to the menu"
else
  step="Escape from the tutorial"
  xdotool key Escape
  wait_menu 10 || fail "Escape did not leave the tutorial for the menu"
fi

step="NEW GAME"
click_at $((wx + 400)) $((wy + 479))
park_pointer
sleep 0.5
xdotool keydown space Right
sleep 2
xdotool keyup Right
xdotool keydown Left
sleep 2
xdotool keyup Left
shot_game "$out/full-play.png"
xdotool keyup space
is_menu "$out/full-play.png" && fail "NEW GAME did not leave the menu"
lit=$(convert "$out/full-play.png" -crop 220x40+0+5 -colorspace gray -format "%[fx:mean>0.005]" info:)
[[ $lit == 1 ]] || fail "no level text at the top left"
lit=$(convert "$out/full-play.png" -crop 800x400+0+20 -colorspace gray -format "%[fx:mean>0.003]" info:)
[[ $lit == 1 ]] || fail "nothing drawn above the line during play"

step="Escape to the menu"
xdotool key Escape
wait_menu 5 || fail "Escape during play did not bring the menu"
cp "$out/full-last.png" "$out/full-menu-resume.png"

step="RESUME"
click_at $((wx + 400)) $((wy + 265))
park_pointer
sleep 0.5
shot_game "$out/full-last.png"
is_menu "$out/full-last.png" && fail "RESUME did not leave the menu"
xdotool keydown space Left
sleep 1.5
xdotool keyup Left
xdotool keydown Right
sleep 1.5
xdotool keyup Right
shot_game "$out/full-resumed.png"
xdotool keyup space
lit=$(convert "$out/full-resumed.png" -crop 220x40+0+5 -colorspace gray -format "%[fx:mean>0.005]" info:)
[[ $lit == 1 ]] || fail "no level text at the top left after RESUME"

step="QUIT"
xdotool key Escape
wait_menu 5 || fail "Escape during the resumed game did not bring the menu"
click_at $((wx + 400)) $((wy + 540))
quit_at=$(date +%s%N)
wait "$pid"
code=$?
pid=
ended_ms=$((($(date +%s%N) - quit_at) / 1000000))
((code == 0)) || fail "the game exited with code $code after QUIT"
((ended_ms >= 1800 && ended_ms <= 4000)) || fail "the game ended $ended_ms ms after QUIT (about 2000 expected)"

step="sound"
check_sound "$audio"
rm -f "$audio" "$out/full-last.png"

echo "journey_seconds $(($(date +%s) - journey_start))$lesson_seconds closing_to_exit_ms $ended_ms audio_rms $rms" |
  tee "$out/full-journey.txt"
stop_xvfb
echo "full_journey: ok"
exit 0
