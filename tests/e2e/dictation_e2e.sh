#!/usr/bin/env bash
# End to end: talqo as its own process on a private Xvfb with a private
# PulseAudio server, a focused Qt line edit as the receiver, the hotkey pressed
# with XTest and Uzbek speech played into the virtual microphone.
#   dictation_e2e.sh TALQO TEXT_PROBE CLIPBOARD_TEXT MAKE_TINY_MODEL WORK_DIR
# Needs TALQO_XVFB_STATE (the xvfb fixture's folder) and PULSE_SERVER.
# Screenshots and logs stay in WORK_DIR/artifacts.
set -uo pipefail

talqo=${1:?talqo}
probe_bin=${2:?text probe}
clipboard_bin=${3:?clipboard reader}
make_model=${4:?tiny model tool}
work=$(realpath -m "${5:?work folder}")

export DISPLAY=:$(cat "${TALQO_XVFB_STATE:?xvfb state folder}/display")
: "${PULSE_SERVER:?}"
export QT_QPA_PLATFORM=xcb
# Qt keeps off the machine's session bus.
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME WAYLAND_DISPLAY XDG_SESSION_TYPE

rm -rf "$work"
mkdir -p "$work/artifacts"
artifacts=$work/artifacts
. "$(dirname "$0")/e2e_common.sh"

finish() {
  local home
  for home in "$work"/dictation "$work"/cyrillic "$work"/slow "$work"/nomodel; do
    keep_logs "$home"
  done
  report
}

# Whether a window is a frameless panel (the overlay) rather than a framed window.
is_panel() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -qE 'NOTIFICATION|_KDE_NET_WM_WINDOW_TYPE_OVERRIDE'; }
# Whether the process shows its overlay.
overlay_visible() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    is_panel "$window" && return 0
  done
  return 1
}
overlay_hidden() { ! overlay_visible "$1"; }
# A visible window titled Talqo that is not the overlay (download or welcome window).
window_visible() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$1" --name '^Talqo$' 2>/dev/null); do
    is_panel "$window" || return 0
  done
  return 1
}

# Presses the hotkey until the log shows the press (talqo may still be grabbing it).
press_hotkey() {
  local home=$1
  local before
  before=$(log_lines "$home")
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    xdotool key --clearmodifiers ctrl+alt+d
    wait_for 2 log_has "$home" "toggle fired" "$before" && return 0
  done
  return 1
}

# The receiver: a focused line edit whose every change goes to probe.out;
# it has the focus in the X server's eyes, not only in its own.
start_probe() {
  "$probe_bin" >"$work/probe.out" 2>&1 &
  PROBE_PID=$!
  pids+=("$PROBE_PID")
  wait_for 60 grep -q '^ready$' "$work/probe.out" && wait_for 30 x11_focus_in "$PROBE_PID"
}
probe_text() { grep '^text:' "$work/probe.out" | tail -n 1 | cut -c6-; }
clipboard() { "$clipboard_bin" 2>/dev/null; }

screenshot() {
  ffmpeg -loglevel error -y -f x11grab -i "$DISPLAY" -frames:v 1 "$artifacts/$1.png"
}

log "display $DISPLAY, pulse $PULSE_SERVER"

# ---------------------------------------------------------------- dictation
start_user_with_model dictation scripted
talqo_pid=$TALQO_PID
# The welcome window of the first launch takes the focus; the receiver takes it after that.
must "the first launch showed no focused window" wait_for 60 x11_focus_in "$talqo_pid"
must "the receiver did not get the focus" start_probe

must "the hotkey press did not reach talqo" press_hotkey "$user"
must "recording did not start" wait_for 10 log_has "$user" "record start ok=true"
wait_for 5 overlay_visible "$talqo_pid" || fail "no overlay while recording"
screenshot overlay-recording || fail "no screenshot"
speak "Salom dunyo. Bugun havo juda yaxshi." || fail "speech was not played"
overlay_visible "$talqo_pid" || fail "the recording card went away during the take"
mark=$(log_lines "$user")
must "the second press did not reach talqo" press_hotkey "$user"
wait_for 30 log_has "$user" "natija: 'salom dunyo' len=11" "$mark" || fail "no result line"
wait_for 10 bash -c "grep -qx 'text:salom dunyo' '$work/probe.out'" || fail "the receiver got '$(probe_text)'"
[ "$(clipboard)" = "salom dunyo" ] || fail "the clipboard holds '$(clipboard)'"
wait_for 5 overlay_hidden "$talqo_pid" || fail "the overlay stayed after the text was inserted"
grep -E '^[0-9TZ:-]+ stopped, samples=[0-9]+ \([0-9]+\.[0-9]s\) peak=[0-9]\.[0-9]{5} rms=[0-9]\.[0-9]{5}$' \
  "$(log_file "$user")" >/dev/null || fail "no stop line in the log"
# The cycle's lines in order: the press, the stop (converting card, no
# silence warning), the result, the insertion.
sequence=$(tail -n +"$((mark + 1))" "$(log_file "$user")" | cut -d' ' -f2- |
  grep -E '^(toggle fired|record start|stopped|natija|insert: len|transcription|XATO)' | sed 's/[=:(].*//' | tr '\n' '|')
log "cycle after the second press: $sequence"
[ "$sequence" = "toggle fired, isRecording|stopped, samples|natija|insert|" ] || fail "unexpected cycle lines: $sequence"
grep -qF "toggle fired, isRecording=false" "$(log_file "$user")" || fail "no first toggle line"

# ---------------------------------------------------------------- silent take
probe_before=$(grep -c '^text:' "$work/probe.out")
mark=$(log_lines "$user")
must "silent take: press not seen" press_hotkey "$user"
wait_for 10 log_has "$user" "record start ok=true" "$mark" || fail "silent take: no recording"
# A second of silence is the take; no check hangs on its length.
sleep 1
press_hotkey "$user" || fail "silent take: second press not seen"
wait_for 10 log_has "$user" "XATO: mikrofondan ovoz kelmadi (peak=" "$mark" || fail "silent take: no warning line"
wait_for 2 overlay_visible "$talqo_pid" || fail "silent take: no warning on the overlay"
log_has "$user" "natija:" "$mark" && fail "silent take: the recognizer was called"
wait_for 10 overlay_hidden "$talqo_pid" || fail "silent take: the warning stayed"
[ "$(grep -c '^text:' "$work/probe.out")" = "$probe_before" ] || fail "silent take: text was inserted"

# ---------------------------------------------------------------- noise, then speech
# The scripted model "hears" words in any audio: speech detection must keep
# a take of noise from it, and let the next, spoken take through.
sox -n -r 16000 -c 1 "$work/noise.wav" synth 3 pinknoise vol 0.3 || fail "no noise file"
probe_before=$(grep -c '^text:' "$work/probe.out")
mark=$(log_lines "$user")
must "noise take: press not seen" press_hotkey "$user"
wait_for 10 log_has "$user" "record start ok=true" "$mark" || fail "noise take: no recording"
paplay -d talqo_speaker "$work/noise.wav" || fail "noise take: the noise was not played"
press_hotkey "$user" || fail "noise take: second press not seen"
wait_for 30 log_has "$user" "XATO: nutq eshitilmadi (vad peak=" "$mark" || fail "noise take: no warning line"
overlay_visible "$talqo_pid" || fail "noise take: no warning on the overlay"
screenshot overlay-no-speech || fail "no screenshot"
log_has "$user" "natija:" "$mark" && fail "noise take: the recognizer was called"
[ "$(grep -c '^text:' "$work/probe.out")" = "$probe_before" ] || fail "noise take: text was inserted"
mark=$(log_lines "$user")
must "speech take: press not seen" press_hotkey "$user"
wait_for 10 log_has "$user" "record start ok=true" "$mark" || fail "speech take: no recording"
speak "Salom dunyo. Bugun havo juda yaxshi." || fail "speech take: speech was not played"
press_hotkey "$user" || fail "speech take: second press not seen"
wait_for 30 log_has "$user" "natija: 'salom dunyo'" "$mark" || fail "speech take: no result after the noise"
wait_for 10 bash -c "[ \$(grep -c '^text:' '$work/probe.out') -gt $probe_before ]" || fail "speech take: nothing inserted"
wait_for 10 overlay_hidden "$talqo_pid" || fail "speech take: the overlay stayed"

# ---------------------------------------------------------------- talqo --toggle
mark=$(log_lines "$user")
must "--toggle: the second launch failed" talqo_again "$user" --toggle
wait_for 10 log_has "$user" "record start ok=true" "$mark" || fail "--toggle: no recording"
speak "Salom" || fail "--toggle: speech was not played"
talqo_again "$user" --toggle || fail "--toggle: the second launch failed"
wait_for 30 log_has "$user" "natija: 'salom dunyo'" "$mark" || fail "--toggle: no result"
kill -0 "$talqo_pid" 2>/dev/null || fail "--toggle: the first instance is gone"

# ---------------------------------------------------------------- talqo FILE
espeak-ng -v uz -w "$work/nutq.wav" "Salom dunyo" || fail "no speech file"
mark=$(log_lines "$user")
talqo_again "$user" "$work/nutq.wav" || fail "FILE: the second launch failed"
wait_for 30 log_has "$user" "fayl nutq.wav:" "$mark" || fail "FILE: the first instance did not take the file"

# ---------------------------------------------------------------- SIGTERM while idle
kill -TERM "$talqo_pid"
if wait_for 10 bash -c "! kill -0 $talqo_pid 2>/dev/null"; then
  wait "$talqo_pid"
  status=$?
  [ "$status" = 0 ] || fail "SIGTERM: exit status $status"
else
  fail "SIGTERM: still running after 10 s"
fi
kill "$PROBE_PID" 2>/dev/null

# ---------------------------------------------------------------- the Cyrillic script
# The setting as a hand-made configuration file; the text reaches the receiver in Cyrillic.
user=$(new_user cyrillic)
mkdir -p "$user/.config"
printf '[General]\ntext.script=cyrillic\n' >"$user/.config/Talqo.conf"
must "cyrillic: no scripted model" "$make_model" scripted "$user/.local/share/Talqo/models/ggml-tovrastt.bin"
start_talqo "$user"
cyrillic_pid=$TALQO_PID
must "cyrillic: talqo did not start" wait_for 30 log_started "$user"
must "cyrillic: the first launch showed no focused window" wait_for 60 x11_focus_in "$cyrillic_pid"
must "cyrillic: the receiver did not get the focus" start_probe
talqo_again "$user" --toggle || fail "cyrillic: --toggle failed"
wait_for 10 log_has "$user" "record start ok=true" || fail "cyrillic: no recording"
speak "Salom dunyo" || fail "cyrillic: speech was not played"
talqo_again "$user" --toggle || fail "cyrillic: --toggle failed"
wait_for 30 log_has "$user" "natija: 'салом дунё'" || fail "cyrillic: no result line"
wait_for 10 bash -c "grep -qx 'text:салом дунё' '$work/probe.out'" || fail "cyrillic: the receiver got '$(probe_text)'"
kill -TERM "$cyrillic_pid" "$PROBE_PID" 2>/dev/null
wait_for 10 bash -c "! kill -0 $cyrillic_pid 2>/dev/null" || fail "cyrillic: still running after SIGTERM"

# ---------------------------------------------------------------- SIGTERM during a recognition
# The signal must come while the take is being recognised: the log's abort
# line proves it did. A take recognised before the signal could be sent
# proves nothing, and the attempt is made again with another instance.
slow_home=
slow_checked=
for attempt in 1 2 3; do
  if [ -z "$slow_home" ]; then
    start_user_with_model slow scripted-tiny-width
    slow_home=$user
    must "slow: the first launch showed no focused window" wait_for 60 x11_focus_in "$TALQO_PID"
  else
    mark=$(log_lines "$user")
    start_talqo "$user"
    must "slow: talqo did not start again" wait_for 60 log_has "$user" "tray:" "$mark"
  fi
  slow_pid=$TALQO_PID
  mark=$(log_lines "$user")
  talqo_again "$user" --toggle || fail "slow: --toggle failed"
  wait_for 20 log_has "$user" "record start ok=true" "$mark" || fail "slow: no recording"
  speak "Salom dunyo. Bugun havo juda yaxshi. Ertaga ham havo yaxshi bo'ladi." || fail "slow: speech was not played"
  talqo_again "$user" --toggle || fail "slow: --toggle failed"
  wait_for 20 log_has "$user" "stopped, samples=" "$mark" || fail "slow: no stop"
  kill -TERM "$slow_pid"
  if ! wait_for 60 bash -c "! kill -0 $slow_pid 2>/dev/null"; then
    fail "SIGTERM during the recognition: still running 60 s after the signal"
    break
  fi
  wait "$slow_pid"
  status=$?
  if log_has "$user" "whisper: aborted at quit" "$mark"; then
    [ "$status" = 0 ] || fail "SIGTERM during the recognition: exit status $status"
    log_has "$user" "natija:" "$mark" && fail "SIGTERM during the recognition: a result after the abort"
    [ "$(ls "$user/.local/state/Talqo"/take-*.wav 2>/dev/null | wc -l)" -ge 1 ] ||
      fail "SIGTERM during the recognition: the take's audio is not kept"
    slow_checked=1
    break
  fi
  log "slow: attempt $attempt was recognised before the signal (status $status); again"
done
[ -n "$slow_checked" ] || fail "SIGTERM during the recognition: every take was recognised before the signal came"

# ---------------------------------------------------------------- no model
user=$(new_user nomodel)
start_talqo "$user"
nomodel_pid=$TALQO_PID
wait_for 30 window_visible "$nomodel_pid" || fail "no model: no download window"
screenshot download-window || true
mark=$(log_lines "$user")
press_hotkey "$user" || fail "no model: the hotkey press was not seen"
log_has "$user" "record start" "$mark" && fail "no model: a recording started"
window_visible "$nomodel_pid" || fail "no model: the download window is not shown after the press"

finish
