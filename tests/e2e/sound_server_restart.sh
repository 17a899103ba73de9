#!/usr/bin/env bash
# Sound that comes back: with a private PulseAudio server the menu music is heard; the server is killed
# and a fresh one started, and the music must be heard again within 10 s while the game runs on. Prints
# the music's RMS before the kill and after the restart, and how long it took to come back.
# Usage: sound_server_restart.sh <path to vextoron> <artifacts dir>
set -uo pipefail

game=${1:?path to vextoron}
out=${2:?artifacts dir}
mkdir -p "$out"

script_name=sound_server_restart
source "$(dirname "$0")/lib/common.sh"
need_tools xdotool Xvfb pulseaudio parec pactl sox
game_log=$out/sound-restart-stderr.log

# A server of our own: its runtime, its cookie and the clients' settings live in a private directory,
# so it never meets a user's server, and no client starts one by itself when it is gone.
pulse_home=$(mktemp -d)
chmod 700 "$pulse_home"
export XDG_RUNTIME_DIR=$pulse_home PULSE_RUNTIME_PATH=$pulse_home/pulse HOME=$pulse_home
export PULSE_SERVER=unix:$pulse_home/pulse/native PULSE_CLIENTCONFIG=$pulse_home/client.conf
echo "autospawn = no" >"$PULSE_CLIENTCONFIG"

start_pulse() {
  pulseaudio -n --daemonize=yes --exit-idle-time=-1 --log-target=file:"$pulse_home/server.log" \
    -L "module-null-sink sink_name=out rate=44100" -L module-native-protocol-unix 2>/dev/null
  local i
  for i in $(seq 50); do
    pactl info >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the PulseAudio server did not start"
}

stop_pulse() {
  pulseaudio --kill 2>/dev/null
  local i
  for i in $(seq 50); do
    pactl info >/dev/null 2>&1 || return 0
    sleep 0.1
  done
}

# Records what the server plays into $1 until stop_recording.
record() {
  parec -d out.monitor --rate=44100 --format=s16le --channels=2 --raw >"$1" 2>/dev/null &
  recorder=$!
}
stop_recording() {
  kill "$recorder" 2>/dev/null
  wait "$recorder" 2>/dev/null
}

# RMS amplitude of the last $2 seconds of the recording $1 (0 when there is nothing yet).
rms_of_last() {
  local bytes=$(awk -v s="$2" 'BEGIN { printf "%d", s * 44100 * 4 }') rms
  rms=$(tail -c "$bytes" "$1" | sox -t raw -r 44100 -e signed -b 16 -c 2 - -n stat 2>&1 |
    sed -n 's/^RMS *amplitude: *//p')
  echo "${rms:-0}"
}

finish() {
  [[ -n ${recorder:-} ]] && kill "$recorder" 2>/dev/null
  stop_pulse
  rm -rf "$pulse_home"
}
trap finish EXIT

step="start"
use_display_or_xvfb
[[ -n ${DISPLAY:-} ]] || fail "no free display number for Xvfb"
start_pulse
record "$out/sound-before.raw"
SDL_AUDIODRIVER=pulseaudio "$game" >/dev/null 2>"$game_log" &
pid=$!
choose_windowed 20

step="music before the restart"
sleep 3
before=$(rms_of_last "$out/sound-before.raw" 2)
awk -v r="$before" 'BEGIN { exit !(r > 0.01) }' || fail "the menu music is not heard (RMS $before)"
echo "menu music before the restart: RMS $before"

step="restart"
stop_recording
stop_pulse
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game ended when the sound server went away"
start_pulse
restarted=$(now_us)
record "$out/sound-after.raw"

step="music after the restart"
back=
while (($(now_us) - restarted < 10000000)); do
  sleep 0.25
  kill -0 "$pid" 2>/dev/null || fail "the game ended after the sound server came back"
  if awk -v r="$(rms_of_last "$out/sound-after.raw" 0.25)" 'BEGIN { exit !(r > 0.01) }'; then
    back=$(now_us)
    break
  fi
done
[[ -n $back ]] || fail "the music is not heard 10 s after the server came back (RMS $(rms_of_last "$out/sound-after.raw" 2))"
seconds=$(awk -v us=$((back - restarted)) 'BEGIN { printf "%.2f", us / 1e6 }')
sleep 2
after=$(rms_of_last "$out/sound-after.raw" 2)
echo "menu music after the restart: RMS $after, heard again $seconds s after the server came back"

step="end"
kill -s TERM "$pid"
await_exit 60 0.05 "still running 3 s after SIGTERM"
((code == 0)) || fail "exit code $code after SIGTERM"
stop_xvfb
echo "sound_server_restart: ok"
exit 0
