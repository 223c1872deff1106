#!/usr/bin/env bash
# End to end: no take is lost, and a take can be abandoned. talqo as its own
# process on a private Xvfb with a private PulseAudio server:
# - Escape reaches another X client while talqo is idle, and cancels a
#   recording (the client then sees nothing) or a recognition while one
#   runs; talqo --cancel does the same;
# - a delivered take lands in the history, a 0600 file in a 0700 folder,
#   and no audio is left behind;
# - talqo killed with SIGKILL during a recognition: the next start finds
#   the take, and talqo --retry puts its text in the history and on the
#   clipboard;
# - push-to-talk: holding the hotkey records until it comes up, and a tap
#   leaves the take on until the next press.
#   takes_e2e.sh TALQO CLIPBOARD_TEXT MAKE_TINY_MODEL WORK_DIR
# Needs TALQO_XVFB_STATE (the xvfb fixture's folder) and PULSE_SERVER.
set -uo pipefail

talqo=${1:?talqo}
clipboard_bin=${2:?clipboard reader}
make_model=${3:?tiny model tool}
work=$(realpath -m "${4:?work folder}")

export DISPLAY=:$(cat "${TALQO_XVFB_STATE:?xvfb state folder}/display")
: "${PULSE_SERVER:?}"
export QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME WAYLAND_DISPLAY XDG_SESSION_TYPE

rm -rf "$work"
mkdir -p "$work/artifacts"
artifacts=$work/artifacts
. "$(dirname "$0")/e2e_common.sh"

finish() {
  local home
  for home in "$work"/history "$work"/killed "$work"/hold; do
    keep_logs "$home"
  done
  cp "$work/xev.out" "$artifacts/" 2>/dev/null || true
  report
}

clipboard() { "$clipboard_bin" 2>/dev/null; }
state_folder() { echo "$1/.local/state/Talqo"; }
kept_takes() { ls "$(state_folder "$1")"/take-*.wav 2>/dev/null | wc -l; }
# The Escape presses the watcher got (each also comes up: only the presses count).
escapes_seen() { grep -A2 '^KeyPress event' "$work/xev.out" 2>/dev/null | grep -c 'keysym 0xff1b, Escape' || true; }
escapes_after() { [ "$(escapes_seen)" -gt "$1" ]; }

# Another X client with the focus: xev's window, which prints every key it gets.
start_key_watcher() {
  stdbuf -oL xev -name talqo-escape-watcher -geometry 300x100+0+0 >"$work/xev.out" 2>&1 &
  pids+=("$!")
  local window
  window=$(xdotool search --sync --name talqo-escape-watcher | head -n 1) || return 1
  xdotool windowfocus --sync "$window"
}

# Escape as the user presses it, to whichever client gets it.
press_escape() {
  xdotool key Escape
}

log "display $DISPLAY, pulse $PULSE_SERVER"

# ---------------------------------------------------------------- Escape while idle
start_user_with_model history scripted
talqo_pid=$TALQO_PID
# The welcome window of the first launch takes the focus; the watcher takes it after that.
must "the first launch showed no focused window" wait_for 60 x11_focus_in "$talqo_pid"
must "the key watcher did not get the focus" start_key_watcher
idle_mark=$(log_lines "$user")
before=$(escapes_seen)
press_escape
wait_for 10 escapes_after "$before" ||
  fail "idle: Escape did not reach the other client"

# ---------------------------------------------------------------- Escape while recording
mark=$(log_lines "$user")
must "escape: --toggle failed" talqo_again "$user" --toggle
must "escape: no recording" wait_for 10 log_has "$user" "record start ok=true" "$mark"
speak "Salom dunyo" || fail "escape: speech was not played"
before=$(escapes_seen)
press_escape
wait_for 10 log_has "$user" "bekor qilindi: yozuv tashlandi" "$mark" || fail "escape: the take was not cancelled"
[ "$(kept_takes "$user")" = 0 ] || fail "escape: the cancelled take's audio was kept"
# Released right after: the next Escape is the other client's again. The X
# server delivers keys in order, so once the watcher has this one, it would
# have had the first too.
press_escape
wait_for 10 escapes_after "$before" ||
  fail "escape: still grabbed after the cancel"
[ "$(escapes_seen)" = "$((before + 1))" ] || fail "escape: the other client got the Escape that cancelled"
# Only this take was cancelled: the idle Escape cancelled nothing.
[ "$(tail -n +"$((idle_mark + 1))" "$(log_file "$user")" | grep -c 'bekor qilindi')" = 1 ] ||
  fail "idle: talqo cancelled something"

# ---------------------------------------------------------------- talqo --cancel
mark=$(log_lines "$user")
must "--cancel: --toggle failed" talqo_again "$user" --toggle
must "--cancel: no recording" wait_for 10 log_has "$user" "record start ok=true" "$mark"
talqo_again "$user" --cancel || fail "--cancel: the second launch failed"
wait_for 10 log_has "$user" "bekor qilindi: yozuv tashlandi" "$mark" || fail "--cancel: the take was not cancelled"

# ---------------------------------------------------------------- a delivered take enters the history
mark=$(log_lines "$user")
must "history: --toggle failed" talqo_again "$user" --toggle
must "history: no recording" wait_for 10 log_has "$user" "record start ok=true" "$mark"
speak "Salom dunyo. Bugun havo juda yaxshi." || fail "history: speech was not played"
talqo_again "$user" --toggle || fail "history: --toggle failed"
wait_for 30 log_has "$user" "natija: 'salom dunyo'" "$mark" || fail "history: no result"
history_file=$(state_folder "$user")/history.tsv
wait_for 10 grep -q $'\tsalom dunyo$' "$history_file" || fail "history: the text is not in $history_file"
# Takes are recognised in order: a result of the cancelled takes would have come before this one's.
[ "$(tail -n +"$((idle_mark + 1))" "$(log_file "$user")" | grep -c 'natija:')" = 1 ] ||
  fail "escape: a cancelled take was recognised"
[ "$(stat -c %a "$history_file")" = 600 ] || fail "history: the file's mode is $(stat -c %a "$history_file")"
[ "$(stat -c %a "$(state_folder "$user")")" = 700 ] || fail "history: the folder's mode is not 700"
[ "$(kept_takes "$user")" = 0 ] || fail "history: the delivered take's audio was left behind"
kill -TERM "$talqo_pid"
wait_for 10 bash -c "! kill -0 $talqo_pid 2>/dev/null" || fail "history: still running after SIGTERM"

# ---------------------------------------------------------------- SIGKILL during a recognition
start_user_with_model killed scripted-tiny-width
killed_pid=$TALQO_PID
must "killed: the first launch showed no focused window" wait_for 60 x11_focus_in "$killed_pid"
talqo_again "$user" --toggle || fail "killed: --toggle failed"
must "killed: no recording" wait_for 10 log_has "$user" "record start ok=true"
speak "Salom dunyo. Bugun havo juda yaxshi. Ertaga ham havo yaxshi bo'ladi." || fail "killed: speech was not played"
talqo_again "$user" --toggle || fail "killed: --toggle failed"
# Killed as soon as the take is on disk, before its recognition can end.
for _ in $(seq 1000); do
  [ "$(kept_takes "$user")" != 0 ] && break
  sleep 0.01
done
kill -KILL "$killed_pid"
wait "$killed_pid" 2>/dev/null
log_has "$user" "natija:" && fail "killed: the recognition ended before the kill; nothing was left to recover"
[ "$(kept_takes "$user")" = 1 ] || fail "killed: the take's audio is not on disk after the kill"
[ "$(stat -c %a "$(ls "$(state_folder "$user")"/take-*.wav | head -n 1)")" = 600 ] ||
  fail "killed: the kept audio is readable by others"

mark=$(log_lines "$user")
start_talqo "$user"
killed_pid=$TALQO_PID
wait_for 30 log_has "$user" "1 ta tanilmagan yozuv topildi" "$mark" || fail "killed: the next start did not find the take"
talqo_again "$user" --retry || fail "killed: --retry failed"
wait_for 60 log_has "$user" "natija: 'salom dunyo'" "$mark" || fail "killed: the recovered take was not recognised"
wait_for 10 bash -c "[ \"\$('$clipboard_bin' 2>/dev/null)\" = 'salom dunyo' ]" ||
  fail "killed: the clipboard holds '$(clipboard)'"
# The history takes the text after a typing would have begun, and the audio goes after the history has it.
wait_for 10 grep -q $'\tsalom dunyo$' "$(state_folder "$user")/history.tsv" ||
  fail "killed: the recovered text is not in the history"
wait_for 10 bash -c "[ \$(ls '$(state_folder "$user")'/take-*.wav 2>/dev/null | wc -l) = 0 ]" ||
  fail "killed: the recovered take's audio was left behind"
log_has "$user" "insert:" "$mark" && fail "killed: the recovered text was typed into a window"

# ---------------------------------------------------------------- Escape while recognising
mark=$(log_lines "$user")
talqo_again "$user" --toggle || fail "escape recognising: --toggle failed"
wait_for 10 log_has "$user" "record start ok=true" "$mark" || fail "escape recognising: no recording"
speak "Salom dunyo. Bugun havo juda yaxshi. Ertaga ham havo yaxshi bo'ladi." ||
  fail "escape recognising: speech was not played"
talqo_again "$user" --toggle || fail "escape recognising: --toggle failed"
wait_for 10 log_has "$user" "stopped, samples=" "$mark" || fail "escape recognising: no stop"
press_escape
wait_for 10 log_has "$user" "bekor qilindi: 1 ta tanish to'xtatildi" "$mark" ||
  fail "escape recognising: the recognition was not abandoned"
log_has "$user" "whisper: yozuvlarni tanish to'xtatildi" "$mark" || fail "escape recognising: the service was not told"
[ "$(kept_takes "$user")" = 0 ] || fail "escape recognising: the abandoned take's audio was kept"
# The next take is recognised, and it is the only text delivered.
talqo_again "$user" --toggle || fail "escape recognising: --toggle failed"
wait_for 10 bash -c "[ \$(grep -c 'record start ok=true' '$(log_file "$user")') -ge 3 ]" ||
  fail "escape recognising: no second recording"
speak "Salom dunyo" || fail "escape recognising: speech was not played"
talqo_again "$user" --toggle || fail "escape recognising: --toggle failed"
wait_for 60 log_has "$user" "natija:" "$mark" || fail "escape recognising: the next take gave no result"
# Takes are recognised in order: an answer of the abandoned one would have come first.
[ "$(tail -n +"$((mark + 1))" "$(log_file "$user")" | grep -c 'natija:')" = 1 ] ||
  fail "escape recognising: the abandoned take was delivered too"
kill -TERM "$killed_pid"
wait_for 10 bash -c "! kill -0 $killed_pid 2>/dev/null" || fail "killed: still running after SIGTERM"

# ---------------------------------------------------------------- push-to-talk
user=$(new_user hold)
mkdir -p "$user/.config"
printf '[General]\ndictation.pushToTalk=true\n' >"$user/.config/Talqo.conf"
must "hold: no scripted model" "$make_model" scripted "$user/.local/share/Talqo/models/ggml-tovrastt.bin"
start_talqo "$user"
hold_pid=$TALQO_PID
must "hold: talqo did not start" wait_for 30 log_has "$user" "tray:"
# The welcome window comes after the hotkey is grabbed.
must "hold: the first launch showed no focused window" wait_for 60 x11_focus_in "$hold_pid"
# Held while the speech plays: the take ends when the keys come up.
xdotool keydown ctrl+alt+d
if wait_for 10 log_has "$user" "record start ok=true"; then
  speak "Salom dunyo. Bugun havo juda yaxshi." || fail "hold: speech was not played"
  log_has "$user" "stopped, samples=" && fail "hold: the take stopped while the hotkey was held"
  mark=$(log_lines "$user")
  xdotool keyup d alt ctrl
  wait_for 10 log_has "$user" "stopped, samples=" "$mark" || fail "hold: releasing the hotkey did not stop the take"
  wait_for 30 log_has "$user" "natija: 'salom dunyo'" "$mark" || fail "hold: no result"
else
  xdotool keyup d alt ctrl
  fail "hold: holding the hotkey did not start a take"
fi
# A tap: the take goes on until the next press.
mark=$(log_lines "$user")
xdotool key --clearmodifiers ctrl+alt+d
wait_for 10 log_has "$user" "record start ok=true" "$mark" || fail "tap: no recording"
wait_for 5 log_has "$user" "qisqa bosish" "$mark" || fail "tap: not taken for a tap"
speak "Salom dunyo" || fail "tap: speech was not played"
log_has "$user" "stopped, samples=" "$mark" && fail "tap: the tapped take stopped by itself"
xdotool key --clearmodifiers ctrl+alt+d
wait_for 30 log_has "$user" "natija: 'salom dunyo'" "$mark" || fail "tap: the next press gave no result"
kill -TERM "$hold_pid"

finish
