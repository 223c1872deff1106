#!/usr/bin/env bash
# The scripts on talqo's command line, through the real executable:
#   script_cli_e2e.sh convert TALQO          talqo --convert as a text filter
#   script_cli_e2e.sh transcribe TALQO MODEL talqo --transcribe with --script and the setting
set -euo pipefail
# Uzbek texts, whatever the machine's language.
export LANGUAGE= LC_ALL=C.UTF-8
mode=$1
talqo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
unset DISPLAY WAYLAND_DISPLAY

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# converted SCRIPT INPUT: what talqo --convert SCRIPT writes for INPUT (bytes as given).
converted() {
  printf '%b' "$2" | "$talqo" --convert "$1" 2>"$work/err" || fail "--convert $1: exit status $?"
  [ ! -s "$work/err" ] || fail "--convert $1: stderr: $(cat "$work/err")"
}

if [ "$mode" = convert ]; then
  [ "$(converted cyrillic "O'zbekiston Konstitutsiyasi\nSoat 10:30 da, kun.uz\n")" = \
    $'Ўзбекистон Конституцияси\nСоат 10:30 да, kun.uz' ] || fail "Latin to Cyrillic"
  [ "$(converted latin "Исҳоқ машҳур шоир\nma'no")" = $'Isʼhoq mashhur shoir\nmaʼno' ] || fail "Cyrillic to Latin"
  [ "$(converted latin2027 "Oʻzbekiston shaharlari\n")" = "Özbekiston şaharlari" ] || fail "Latin to 2027"
  # Line ends are kept as they come, a missing last one is not added.
  [ "$(converted cyrillic "bir\n\nikki" | od -An -c | tr -s ' ')" = "$(printf 'бир\n\nикки' | od -An -c | tr -s ' ')" ] ||
    fail "line ends"
  [ "$(converted cyrillic "bir\xff\n")" = "бир�" ] || fail "invalid UTF-8 is not replaced"
  [ -z "$(converted latin "")" ] || fail "empty input"
  status=0
  "$talqo" --convert kirill </dev/null >/dev/null 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "an unknown script: exit status $status"
  grep -q "latin, cyrillic yoki latin2027" "$work/err" || fail "an unknown script: $(cat "$work/err")"
  echo "script_cli_e2e convert: ok"
  exit 0
fi

model=$3
espeak-ng -v uz -w "$work/speech.wav" "salom dunyo"
transcribed() { "$talqo" --transcribe "$work/speech.wav" --model "$model" "$@" 2>"$work/err" </dev/null; }

[ "$(transcribed)" = "salom dunyo" ] || fail "default: $(cat "$work/err")"
[ "$(transcribed --script cyrillic)" = "салом дунё" ] || fail "--script cyrillic: $(cat "$work/err")"
printf '[General]\ntext.script=cyrillic\n' >"$XDG_CONFIG_HOME/Talqo.conf"
[ "$(transcribed)" = "салом дунё" ] || fail "the setting: $(cat "$work/err")"
[ "$(transcribed --script latin)" = "salom dunyo" ] || fail "--script over the setting: $(cat "$work/err")"
printf '[General]\ntext.script=Kirill\n' >"$XDG_CONFIG_HOME/Talqo.conf"
[ "$(transcribed)" = "salom dunyo" ] || fail "a hand-edited setting: $(cat "$work/err")"
echo "script_cli_e2e transcribe: ok"
