#!/usr/bin/env bash
# The command-line transcriber end to end, on files made here:
#   transcribe_cli_e2e.sh MODEL COMMAND...   (COMMAND: talqo --transcribe)
# Checks the texts on standard output, the messages on standard error, the
# exit status and the --output folder.
set -euo pipefail
model=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

espeak-ng -v uz -w "$work/speech.wav" "salom dunyo, bugun havo juda yaxshi"
ffmpeg -nostdin -v error -i "$work/speech.wav" -c:a libmp3lame "$work/ma'ruza.mp3"
ffmpeg -nostdin -v error -f lavfi -i color=c=blue:s=64x64:r=10:d=2 -i "$work/speech.wav" \
  -c:v libx264 -c:a aac -shortest "$work/talk.final.mp4"
printf 'ovoz emas\n' >"$work/matn.mp3"

status=0
"$@" "$work/ma'ruza.mp3" "$work/matn.mp3" "$work/talk.final.mp4" --model "$model" \
  >"$work/out" 2>"$work/err" </dev/null || status=$?
[ "$status" = 1 ] || fail "exit status $status, expected 1"
[ "$(cat "$work/out")" = $'salom dunyo\nsalom dunyo' ] || fail "stdout: $(cat "$work/out")"
[ "$(cat "$work/err")" = "⚠️ matn.mp3: audio track topilmadi" ] || fail "stderr: $(cat "$work/err")"

"$@" "$work/ma'ruza.mp3" "$work/talk.final.mp4" --output "$work/matnlar" --model "$model" \
  >"$work/out" 2>"$work/err" </dev/null || fail "exit status $? with --output: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "stdout with --output: $(cat "$work/out")"
[ "$(cat "$work/matnlar/ma'ruza_tovra.txt")" = "salom dunyo" ] || fail "ma'ruza_tovra.txt"
[ "$(cat "$work/matnlar/talk.final_tovra.txt")" = "salom dunyo" ] || fail "talk.final_tovra.txt"
grep -q "fayl ma'ruza.mp3: [0-9]* samples" "$HOME/tovra-stt/dictation.log" || fail "no log line"

# Zeros named as media: a sparse file, given up after its first megabytes.
truncate -s 300M "$work/nol.mp3"
status=0
"$@" "$work/nol.mp3" --model "$model" >"$work/out" 2>"$work/err" </dev/null || status=$?
[ "$status" = 1 ] || fail "exit status $status for zeros, expected 1"
[ "$(cat "$work/err")" = "⚠️ nol.mp3: audio track topilmadi" ] || fail "stderr for zeros: $(cat "$work/err")"
echo "transcribe_cli_e2e: ok"
