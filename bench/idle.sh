#!/usr/bin/env bash
# The running application's idle cost, measured on the real process on a
# private Xvfb and PulseAudio server with a generated scripted model:
# wake-ups per second with no window open, and the resident memory (all of it
# and its private part) before the model loads, after one dictation, after the
# idle unload (three minutes later), and after a second take and unload.
# Prints the figures; judges nothing.
#   bench/idle.sh [BUILD_DIR] [SECONDS_PER_SAMPLE]
# BUILD_DIR needs the targets talqo and talqo_make_tiny_model.
# TALQO_IDLE_UNLOAD_WAIT (seconds, default 190) shortens the unload waits.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
window=${2:-10}
unload_wait=${TALQO_IDLE_UNLOAD_WAIT:-190}
talqo=$build/src/app/shell/talqo
maker=$build/tools/tinymodel/talqo_make_tiny_model
[ -x "$talqo" ] && [ -x "$maker" ] || {
  echo "idle: build talqo and talqo_make_tiny_model in $build first" >&2
  exit 2
}

work=$(mktemp -d)
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  tests/services/pulseaudio.sh stop "$work/pulse" >/dev/null 2>&1 || true
  tests/services/xvfb.sh stop "$work/xvfb" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

tests/services/xvfb.sh start "$work/xvfb" >/dev/null
tests/services/pulseaudio.sh start "$work/pulse" >/dev/null
export DISPLAY=:$(cat "$work/xvfb/display")
export PULSE_SERVER=unix:$work/pulse/runtime/native
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime DBUS_SESSION_BUS_ADDRESS=disabled:
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/Talqo/models" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$maker" scripted "$XDG_DATA_HOME/Talqo/models/ggml-tovrastt.bin"
# Onboarded already: no welcome window (and its permission poll) at start.
printf '[General]\ndidOnboard=true\n' >"$XDG_CONFIG_HOME/Talqo.conf"

"$talqo" >"$work/talqo.out" 2>&1 &
pid=$!
sleep 3

# Context switches of every thread of the process: each one is a wake-up.
switches() {
  cat /proc/"$pid"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
rss_kb() { awk '/^VmRSS/ { print $2 }' /proc/"$pid"/status; }
# What no other process shares and the kernel cannot drop without swap; the
# rest of the RSS is clean pages of libraries and caches mapped from files.
private_kb() { awk '/^Private_Dirty/ { print $2 }' /proc/"$pid"/smaps_rollup; }
# Pages of libraries and fonts read in from their files: clean, shared with
# other programs, dropped by the kernel under pressure.
file_kb() { awk '/^VmRSS/ { r = $2 } /^RssAnon/ { a = $2 } /^RssShmem/ { s = $2 } END { print r - a - s }' /proc/"$pid"/status; }
threads() { ls /proc/"$pid"/task | wc -l; }

wakeups() {
  local before after
  before=$(switches)
  sleep "$window"
  after=$(switches)
  awk -v d=$((after - before)) -v s="$window" 'BEGIN { printf "%.1f", d / s }'
}

echo "idle, no window open:    $(wakeups) wake-ups/s over ${window}s, $(threads) threads"
echo "RSS before model load:   $(rss_kb) kB, $(private_kb) kB private, $(file_kb) kB from files"

# One dictation: the hotkey's action twice, with speech into the microphone between.
espeak-ng -v tr -s 140 -w "$work/speech.wav" "salom dunyo bugun havo juda yaxshi" 2>/dev/null
dictate() {
  "$talqo" --toggle
  sleep 0.5
  paplay -d talqo_speaker "$work/speech.wav"
  "$talqo" --toggle
  sleep 5
}

dictate
echo "RSS after one dictation: $(rss_kb) kB, $(private_kb) kB private, $(file_kb) kB from files"
echo "idle after a dictation:  $(wakeups) wake-ups/s over ${window}s, $(threads) threads"

sleep "$unload_wait"
echo "RSS after idle unload:   $(rss_kb) kB, $(private_kb) kB private, $(file_kb) kB from files (after ${unload_wait}s)"
echo "idle after the unload:   $(wakeups) wake-ups/s over ${window}s"

# The first dictation also sets up what stays for the process's life (fonts
# for the overlay's text, code paged in); a second one shows what each take
# leaves behind.
dictate
sleep "$unload_wait"
echo "RSS after a second take: $(rss_kb) kB, $(private_kb) kB private, $(file_kb) kB from files (unloaded again)"
grep -E "stopped, samples|natija|transcription XATO|XATO" "$HOME/tovra-stt/dictation.log" | sed 's/^/log: /' || true
