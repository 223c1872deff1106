#!/usr/bin/env bash
# End to end in a Wayland session: talqo as its own process on a private
# headless sway (its windows on XWayland) with a private PulseAudio server,
# foot as the focused native Wayland receiver, dictation started and stopped
# with `talqo --toggle` as a desktop shortcut would, and Uzbek speech played
# into the virtual microphone.
#   dictation_wayland_e2e.sh TALQO MAKE_TINY_MODEL WORK_DIR
# Needs TALQO_SWAY_STATE (the sway fixture's folder) and PULSE_SERVER.
set -uo pipefail

talqo=${1:?talqo}
make_model=${2:?tiny model tool}
work=$(realpath -m "${3:?work folder}")

: "${PULSE_SERVER:?}"
while IFS='=' read -r name value; do
  export "$name=$value"
done <"${TALQO_SWAY_STATE:?sway state folder}/env"
# Each user below has a runtime folder of its own, so the compositor's
# sockets are named by their full paths.
export WAYLAND_DISPLAY=$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME QT_QPA_PLATFORM

rm -rf "$work"
mkdir -p "$work/artifacts"
artifacts=$work/artifacts
. "$(dirname "$0")/e2e_common.sh"

finish() {
  keep_logs "$work/wayland"
  cp "$work/received" "$artifacts/received.txt" 2>/dev/null || true
  report
}

# The receiver: foot running `cat > received` in raw mode, with the focus.
start_foot() {
  printf '#!/bin/sh\nstty raw -echo\nexec cat > "%s"\n' "$work/received" >"$work/receive.sh"
  chmod +x "$work/receive.sh"
  XDG_RUNTIME_DIR=$work/wayland/runtime foot --config=/dev/null "$work/receive.sh" >"$work/foot.out" 2>&1 &
  FOOT_PID=$!
  pids+=("$FOOT_PID")
  wait_for 60 test -e "$work/received" && wait_for 30 swaymsg -q '[app_id="foot"] focus' &&
    wait_for 30 sway_focus_in "$FOOT_PID"
}
received() { cat "$work/received" 2>/dev/null; }

log "wayland $WAYLAND_DISPLAY, XWayland $DISPLAY, pulse $PULSE_SERVER"

start_user_with_model wayland scripted
talqo_pid=$TALQO_PID
wait_for 10 log_has "$user" "session: wayland; windows: xcb; insertion: wtype" ||
  fail "talqo did not choose wtype in the sway session"
# The welcome window of the first launch takes the focus; foot takes it after that.
must "the first launch showed no focused window" wait_for 60 sway_focus_in "$talqo_pid"
must "foot did not get the focus" start_foot

mark=$(log_lines "$user")
toggled_take "take"
wait_for 10 bash -c "[ \"\$(cat '$work/received' 2>/dev/null)\" = 'salom dunyo' ]" ||
  fail "foot received '$(received)'"
log_has "$user" "insert: method=Ctrl+Shift+V (window class foot is a terminal)" "$mark" ||
  fail "the paste keys did not follow the focused terminal"
[ "$(wl-paste --no-newline 2>/dev/null)" = "salom dunyo" ] || fail "the clipboard holds '$(wl-paste --no-newline 2>&1)'"
kill -0 "$talqo_pid" 2>/dev/null || fail "talqo is gone"

finish
