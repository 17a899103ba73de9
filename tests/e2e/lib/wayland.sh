# Helpers for the scripts that drive the game on a Wayland compositor (sourced after common.sh, not run):
# weston with its X11 back end, nested in a private Xvfb, so that it has a real seat that xdotool reaches
# (X events to weston's window, which weston hands to its focused client), and screenshots of its output
# taken from the Xvfb. The sourcing script calls start_xvfb first.

# weston's output: its window's size on the Xvfb, at the top-left corner.
weston_w=1024
weston_h=768
# A solid desktop without the panel, so that only windows differ from it.
weston_desktop="51 102 153"
# libdecor's cairo title bar of the focused window is 24 rows high.
title_h=24

# Starts weston on the Xvfb and waits for its socket: sets weston_pid, and wayland_env (the environment
# a client needs: the socket and a private runtime directory, no X display).
start_weston() {
  local runtime config socket i
  runtime=$(mktemp -d) || fail "cannot make a runtime directory for weston"
  chmod 700 "$runtime"
  config=$runtime/weston.ini
  # weston's animations stay as they are by default: while a closed window fades out it still gets the
  # configure events that made SDL 2.26 read freed memory, so the journey meets that fault where it is.
  cat >"$config" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff336699
panel-position=none
locking=false
EOF
  socket=vextoron-$$
  # Its software renderer: the GL one (llvmpipe on the Xvfb) stops repainting after the first frames.
  XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --config="$config" \
    --socket="$socket" --width=$weston_w --height=$weston_h >"$out/weston-$socket.log" 2>&1 &
  weston_pid=$!
  weston_runtime=$runtime
  for i in $(seq 100); do
    [[ -S $runtime/$socket ]] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start (see $out/weston-$socket.log)"
    sleep 0.1
  done
  [[ -S $runtime/$socket ]] || fail "weston's socket did not appear"
  wayland_env=(-u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket")
  # Keys typed on the Xvfb go to weston's window whatever the pointer does.
  local window
  for i in $(seq 50); do
    window=$(xwininfo -root -children 2>/dev/null | awk '/"Weston Compositor/ { print $1; exit }')
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || fail "weston's window did not appear on the Xvfb"
  xdotool windowfocus --sync "$window" 2>/dev/null
  # The pointer waits in the output's corner, where it lights no menu entry.
  pointer_to $((weston_w - 4)) $((weston_h - 4))
}

stop_weston() {
  [[ -n ${weston_pid:-} ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  weston_pid=
  [[ -n ${weston_runtime:-} ]] && rm -rf "$weston_runtime"
  weston_runtime=
}

# weston's whole output into $1.
output_shot() {
  import -window root -crop "${weston_w}x${weston_h}+0+0" +repage "$1" 2>/dev/null ||
    fail "cannot take a screenshot"
}

# The box of colour $2 ("r g b") in screenshot $1: prints "width height x y", nothing when it is not there.
colour_box() {
  convert "$1" -fill black +opaque "rgb(${2// /,})" -fill white -opaque "rgb(${2// /,})" -trim \
    -format '%w %h %X %Y' info: 2>/dev/null | awk '$1 > 1 { sub(/^\+/, "", $3); sub(/^\+/, "", $4); print }'
}

# The focused window's title bar in screenshot $1 (libdecor's cairo plugin paints it in this one
# colour): prints "width height x y", nothing when there is none.
title_bar() {
  colour_box "$1" "8 7 6"
}

# Puts weston's pointer at ($1, $2) of its output. weston's nested pointer follows the X pointer's
# moves, not its place, and falls out of step after a drag or a switch of full screen; entering weston's
# window from outside puts it back in step.
pointer_to() {
  xdotool mousemove $((weston_w + 40)) $((weston_h + 40))
  sleep 0.1
  xdotool mousemove "$1" "$2"
  sleep 0.1
}

# weston places a new window at random, and may put its title bar above the top of the output. Drags
# the window under ($1, $2) down by $3 pixels with weston's Super + drag.
drag_window_down() {
  pointer_to "$1" "$2"
  sleep 0.1
  xdotool keydown super mousedown 1
  sleep 0.1
  xdotool mousemove "$1" $(($2 + $3 / 2))
  sleep 0.1
  xdotool mousemove "$1" $(($2 + $3))
  sleep 0.1
  xdotool mouseup 1 keyup super
  sleep 0.3
}

# Share (0..1) of screenshot $1 that shows the bare desktop.
desktop_share() {
  local colour="rgb(${weston_desktop// /,})"
  convert "$1" -fill white -opaque "$colour" -fill black +opaque white -format '%[fx:mean]' info:
}

# Waits up to $1 seconds until the frame log $2 has a line starting with $3.
wait_mark() {
  local deadline=$(($(date +%s) + $1))
  while (($(date +%s) < deadline)); do
    grep -q "^$3" "$2" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# Waits up to $1 seconds until the last frame in the frame log $2 was drawn in screen state $3.
wait_frame_state() {
  local deadline=$(($(date +%s) + $1))
  while (($(date +%s) < deadline)); do
    [[ $(tail -n 1 "$2" 2>/dev/null | awk '$1 == "frame" { print $4 }') == "$3" ]] && return 0
    sleep 0.05
  done
  return 1
}
