#!/usr/bin/env bash
# talqo --import-model end to end on a generated checkpoint folder:
#   import_cli_e2e.sh TALQO CHECKPOINT
# The installed file's path is the last line of standard output and whisper.cpp
# recognises with it through talqo --transcribe; a folder that is no
# checkpoint fails with its reason and installs nothing.
set -euo pipefail
# Uzbek texts, whatever the machine's language.
export LANGUAGE= LC_ALL=C.UTF-8
talqo=$1
checkpoint=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cp -r "$checkpoint" "$work/o'zbek fine-tune"
"$talqo" --import-model "$work/o'zbek fine-tune" --quantize q8_0 >"$work/out" 2>"$work/err" </dev/null \
  || fail "exit status $?: $(cat "$work/err")"
model="$work/data/Talqo/models/ggml-o-zbek-fine-tune-q8_0.bin"
[ "$(tail -n 1 "$work/out")" = "$model" ] || fail "stdout: $(cat "$work/out")"
[ -f "$model" ] || fail "no model at $model"
[ ! -e "$work/data/Talqo/models/.import" ] || fail "the staging folder was left"
grep -q "whisper: yangi model sinovi o'tdi" "$HOME/tovra-stt/dictation.log" || fail "no trial in the log"

espeak-ng -v uz -w "$work/speech.wav" "salom dunyo"
[ "$("$talqo" --transcribe "$work/speech.wav" --model "$model" 2>/dev/null </dev/null)" = "salom dunyo" ] \
  || fail "the imported model does not answer"

mkdir "$work/empty"
status=0
"$talqo" --import-model "$work/empty" >"$work/out" 2>"$work/err" </dev/null || status=$?
[ "$status" = 1 ] || fail "exit status $status for an empty folder"
[ "$(cat "$work/err")" = "talqo: Bu papkada Whisper modeli topilmadi: config.json yo'q." ] || fail "stderr: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "stdout for an empty folder: $(cat "$work/out")"
[ ! -e "$work/data/Talqo/models/ggml-empty-q5_0.bin" ] || fail "a model was installed from nothing"
echo "import_cli_e2e: ok"
