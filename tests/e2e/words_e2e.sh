#!/usr/bin/env bash
# End to end: the user's words on a private Xvfb with a private PulseAudio
# server. A take the scripted model hears as "TATU talabasi vergul salom
# nuqta", with the replacement TATU -> "Toshkent axborot texnologiyalari
# universiteti" and spoken punctuation on, arrives in a focused Qt line edit
# as one written sentence; the dictionary is the model's prompt on the way.
#   words_e2e.sh TALQO TEXT_PROBE CLIPBOARD_TEXT MAKE_TINY_MODEL WORK_DIR
# Needs TALQO_XVFB_STATE (the xvfb fixture's folder) and PULSE_SERVER.
set -uo pipefail

talqo=${1:?talqo}
probe_bin=${2:?text probe}
clipboard_bin=${3:?clipboard reader}
make_model=${4:?tiny model tool}
work=$(realpath -m "${5:?work folder}")

export DISPLAY=:$(cat "${TALQO_XVFB_STATE:?xvfb state folder}/display")
: "${PULSE_SERVER:?}"
export QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME WAYLAND_DISPLAY XDG_SESSION_TYPE

rm -rf "$work"
mkdir -p "$work/artifacts"
artifacts=$work/artifacts
. "$(dirname "$0")/e2e_common.sh"

finish() {
  keep_logs "$work/words"
  report
}

start_probe() {
  "$probe_bin" >"$work/probe.out" 2>&1 &
  PROBE_PID=$!
  pids+=("$PROBE_PID")
  wait_for 20 grep -q '^ready$' "$work/probe.out"
}
probe_text() { grep '^text:' "$work/probe.out" | tail -n 1 | cut -c6-; }

expected="Toshkent axborot texnologiyalari universiteti talabasi, salom."

user=$(new_user words)
mkdir -p "$user/.config/Talqo"
printf '[General]\ntext.spokenCommands=true\n' >"$user/.config/Talqo.conf"
printf 'TATU\tToshkent axborot texnologiyalari universiteti\nno tab on this line\n' >"$user/.config/Talqo/replacements.tsv"
printf 'TATU\nToshkent\n' >"$user/.config/Talqo/dictionary.txt"
must "no words model" "$make_model" words "$user/.local/share/Talqo/models/ggml-tovrastt.bin"
start_talqo "$user"
must "talqo did not start" wait_for 30 log_started "$user"
sleep 1
must "the receiver did not get the focus" start_probe

talqo_again "$user" --toggle || fail "--toggle failed"
wait_for 10 log_has "$user" "record start ok=true" || fail "no recording"
speak "Toshkent axborot texnologiyalari universiteti talabasi, salom." || fail "speech was not played"
talqo_again "$user" --toggle || fail "--toggle failed"
wait_for 60 log_has "$user" "natija: '$expected'" || fail "no result line"
wait_for 10 bash -c "grep -qxF 'text:$expected' '$work/probe.out'" || fail "the receiver got '$(probe_text)'"
[ "$("$clipboard_bin" 2>/dev/null)" = "$expected" ] || fail "the clipboard holds '$("$clipboard_bin" 2>/dev/null)'"
log_has "$user" "replacements.tsv: 2-qator" || fail "the bad line of the replacements was not logged"

kill -TERM "$TALQO_PID" "$PROBE_PID" 2>/dev/null
wait_for 10 bash -c "! kill -0 $TALQO_PID 2>/dev/null" || fail "still running after SIGTERM"
finish
