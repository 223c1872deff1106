#!/usr/bin/env bash
# End to end on GNOME: talqo as its own process in the private headless GNOME
# session (mutter and the desktop portals), run as the session's user with
# its windows native on Wayland, recording from the private PulseAudio
# server; a GTK 3 field as the focused receiver, dictation started and
# stopped with `talqo --toggle` as a desktop shortcut would, and Uzbek speech
# played into the virtual microphone. The keys go through the RemoteDesktop
# portal: the first take brings its consent dialog, answered as a user would;
# the second take of the run is not asked about.
#   dictation_gnome_e2e.sh TALQO MAKE_TINY_MODEL WORK_DIR
# Needs TALQO_GNOME_STATE (the gnome fixture's folder), PULSE_SERVER and
# TALQO_USER_PULSE_SERVER (the same server's socket other users reach).
set -uo pipefail

talqo=${1:?talqo}
make_model=${2:?tiny model tool}
work=$(realpath -m "${3:?work folder}")
here=$(dirname "$(realpath "$0")")
services=$here/../services
gnome_state=${TALQO_GNOME_STATE:?gnome state folder}
: "${PULSE_SERVER:?}" "${TALQO_USER_PULSE_SERVER:?}"

rm -rf "$work"
mkdir -p "$work/artifacts"
artifacts=$work/artifacts
. "$here/e2e_common.sh"

# Programs in the session, as its user. talqo's own runtime folder holds its
# single-instance socket, so it names the compositor's socket by its path;
# it is on the accessibility bus, where the test sees which window is active.
in_session() { "$services/gnome.sh" run "$gnome_state" "$@"; }
display=$(cat "$gnome_state/runtime")/wayland-0
owner=$(in_session id -un)
as_user=("$services/gnome.sh" run "$gnome_state" env -u PULSE_RUNTIME_PATH WAYLAND_DISPLAY="$display"
  PULSE_SERVER="$TALQO_USER_PULSE_SERVER" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)

finish() {
  keep_logs "$work/gnome"
  cp "$work/receiver.out" "$work/start-calls.out" "$artifacts/" 2>/dev/null || true
  report
}

# Every Start the desktop's RemoteDesktop portal is asked for: each one shows
# the consent dialog (GNOME's portal cannot remember the answer).
watch_start_calls() {
  in_session dbus-monitor --session \
    "type='method_call',interface='org.freedesktop.portal.RemoteDesktop',member='Start'" \
    >"$work/start-calls.out" 2>&1 &
  pids+=($!)
  # Told once it has become a monitor.
  wait_for 20 grep -q 'member=NameLost' "$work/start-calls.out"
}
start_calls() { grep -c 'member=Start' "$work/start-calls.out"; }

# The receiver: one GTK 3 field, native on Wayland, which reports its whole
# text after every change and "ready" whenever it gets the focus.
start_receiver() {
  in_session env GDK_BACKEND=wayland python3 "$here/../gnome/gtk_receiver.py" >"$work/receiver.out" 2>&1 &
  pids+=($!)
  wait_for 30 grep -qx ready "$work/receiver.out"
}
received() { sed -n 's/^text://p' "$work/receiver.out" | tail -1; }
receiver_has() { [ "$(received)" = "$1" ]; }
clipboard() { in_session wl-paste --no-newline 2>&1; }

log "gnome $display, pulse $TALQO_USER_PULSE_SERVER for $owner"

must "the portal's Start calls cannot be watched" watch_start_calls
start_user_with_model gnome scripted
talqo_pid=$TALQO_PID
# GNOME 43's portal has no GlobalShortcuts: the desktop's shortcut runs --toggle.
wait_for 10 log_has "$user" "session: wayland; windows: wayland; insertion: portal (the desktop portal offers \
RemoteDesktop version 1 with a keyboard); clipboard: wl-copy; hotkey: X11 grab (X windows only)" ||
  fail "talqo did not choose the portal for the keys in the GNOME session"
# The welcome window of the first launch has the focus until the receiver
# opens after it.
must "the welcome window did not get the focus" in_session python3 "$here/active_window.py" Talqo
must "the receiver did not get the focus" start_receiver

log "first take: the consent dialog comes"
mark=$(log_lines "$user")
toggled_take "first take"
in_session python3 "$services/consent.py" share || fail "first take: no consent dialog was answered"
wait_for 30 receiver_has "salom dunyo" || fail "first take: the field holds '$(received)'"
log_has "$user" "insert: len=11 mode=fast inputTrusted=false" "$mark" ||
  fail "first take: the keys were trusted before the user consented"
log_has "$user" "insert: method=Ctrl+V (focused window unknown)" "$mark" ||
  fail "first take: not pasted with Ctrl+V"
[ "$(clipboard)" = "salom dunyo" ] || fail "first take: the clipboard holds '$(clipboard)'"

log "second take: no dialog"
mark=$(log_lines "$user")
toggled_take "second take"
wait_for 30 receiver_has "salom dunyosalom dunyo" || fail "second take: the field holds '$(received)'"
log_has "$user" "insert: len=11 mode=fast inputTrusted=true" "$mark" ||
  fail "second take: the portal's session did not last"
[ "$(clipboard)" = "salom dunyo" ] || fail "second take: the clipboard holds '$(clipboard)'"
[ "$(start_calls)" = 1 ] || fail "consent was asked $(start_calls) times in one run"
kill -0 "$talqo_pid" 2>/dev/null || fail "talqo is gone"

finish
