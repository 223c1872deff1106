#!/usr/bin/env bash
# End to end on GNOME or KDE Plasma: talqo as its own process in the private
# headless desktop session (mutter or kwin_wayland with the desktop portals),
# run as the session's user with its windows native on Wayland, recording
# from the private PulseAudio server; a GTK 3 field as the focused receiver,
# and Uzbek speech played into the virtual microphone. The keys go through
# the RemoteDesktop portal: the first take brings the desktop's consent
# (GNOME's dialog, answered as a user would; Plasma asks nothing of Talqo as
# installed), the second take of the run is not asked about. Dictation is
# started and stopped on GNOME 43 with `talqo --toggle`, as a desktop
# shortcut would, and on Plasma with the hotkey itself, pressed on the seat's
# keyboard and seen by the desktop through the GlobalShortcuts portal.
#   dictation_portal_e2e.sh gnome|kde TALQO MAKE_TINY_MODEL WORK_DIR
# Needs TALQO_DESKTOP_STATE (the desktop fixture's folder), PULSE_SERVER and
# TALQO_USER_PULSE_SERVER (the same server's socket other users reach).
set -uo pipefail

desktop=${1:?gnome or kde}
talqo=${2:?talqo}
make_model=${3:?tiny model tool}
work=$(realpath -m "${4:?work folder}")
here=$(dirname "$(realpath "$0")")
services=$here/../services
desktop_state=${TALQO_DESKTOP_STATE:?desktop state folder}
: "${PULSE_SERVER:?}" "${TALQO_USER_PULSE_SERVER:?}"

rm -rf "$work"
mkdir -p "$work/artifacts"
artifacts=$work/artifacts
. "$here/e2e_common.sh"

# Programs in the session, as its user. talqo's own runtime folder holds its
# single-instance socket, so it names the compositor's socket by its path;
# it is on the accessibility bus, where the test sees which window is active.
in_session() { "$services/$desktop.sh" run "$desktop_state" "$@"; }
display=$(cat "$desktop_state/runtime")/wayland-0
owner=$(in_session id -un)
as_user=("$services/$desktop.sh" run "$desktop_state" env -u PULSE_RUNTIME_PATH WAYLAND_DISPLAY="$display"
  PULSE_SERVER="$TALQO_USER_PULSE_SERVER" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)

finish() {
  keep_logs "$work/$desktop"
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

case $desktop in
  gnome)
    # GNOME 43's portal has no GlobalShortcuts: the desktop's shortcut runs --toggle.
    hotkey="hotkey: X11 grab (X windows only)"
    ;;
  kde)
    hotkey="hotkey: portal (GlobalShortcuts)"
    # The hotkey as the user presses it; the desktop, not Talqo, sees it.
    toggle() { in_session sh -c 'python3 "$1" press "$TALQO_SEAT_KEYS" ctrl+alt+d' - "$services/portal-keyboard.py"; }
    ;;
  *)
    fail "no such desktop: $desktop"
    ;;
esac
# Whether the desktop shows Talqo a consent dialog (Plasma names no
# application it cannot tie to a reverse-DNS id, and only lets it in).
consent=$(in_session sh -c 'echo "${TALQO_PORTAL_CONSENT:-dialog}"')

log "$desktop $display, pulse $TALQO_USER_PULSE_SERVER for $owner, consent by $consent"

must "the portal's Start calls cannot be watched" watch_start_calls
start_user_with_model "$desktop" scripted
talqo_pid=$TALQO_PID
wait_for 10 log_has "$user" "session: wayland; windows: wayland; insertion: portal (the desktop portal offers \
RemoteDesktop version 1 with a keyboard); clipboard: wl-copy; $hotkey" ||
  fail "talqo did not choose the portal for the keys and the expected hotkey in the $desktop session"
if [ "$desktop" = kde ]; then
  wait_for 20 log_has "$user" "hotkey: the desktop bound Ctrl+Alt+D (GlobalShortcuts portal)" ||
    fail "the desktop did not bind the hotkey"
fi
# The welcome window of the first launch has the focus until the receiver
# opens after it.
must "the welcome window did not get the focus" in_session python3 "$here/active_window.py" Talqo
must "the receiver did not get the focus" start_receiver

log "first take: the desktop's consent"
mark=$(log_lines "$user")
toggled_take "first take"
if [ "$consent" = dialog ]; then
  in_session python3 "$services/consent.py" share || fail "first take: no consent dialog was answered"
fi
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
