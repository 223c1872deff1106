#!/usr/bin/env bash
# talqo's command line in the user's language, through the real executable:
#   language_cli_e2e.sh TALQO
# The environment picks the language, the ui.language setting overrides it,
# and a junk setting or an unsupported locale leaves Uzbek Latin.
set -euo pipefail
talqo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
unset DISPLAY WAYLAND_DISPLAY LANGUAGE LC_ALL LC_MESSAGES LANG

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# first_line ENV...: the first line of talqo --help under the given environment.
first_line() {
  env "$@" "$talqo" --help 2>&1 | head -n 1
}

setting() {
  printf '[General]\nui.language=%s\n' "$1" >"$XDG_CONFIG_HOME/Talqo.conf"
}

check_help() {
  local expected=$1
  shift
  local got
  got=$(first_line "$@")
  [ "$got" = "$expected" ] || fail "$* --help: \"$got\", not \"$expected\""
}

rm -f "$XDG_CONFIG_HOME/Talqo.conf"
check_help "Foydalanish:" LANG=C
check_help "Foydalanish:" LANG=de_DE.UTF-8
check_help "Foydalanish:" LANG=uz_UZ.UTF-8
check_help "Использование:" LANGUAGE=ru
check_help "Использование:" LANG=ru_RU.UTF-8
check_help "Usage:" LANGUAGE=en_US LANG=ru_RU.UTF-8
check_help "Usage:" LANGUAGE=de:en:ru
check_help "Foydalanish:" LC_ALL=C.UTF-8 LANG=ru_RU.UTF-8
check_help "Фойдаланиш:" LANG=uz_UZ@cyrillic
check_help "Фойдаланиш:" LANGUAGE=uz_Cyrl

setting en
check_help "Usage:" LANGUAGE=ru
setting uz
check_help "Foydalanish:" LANGUAGE=ru
setting uz_Cyrl
check_help "Фойдаланиш:" LANG=en_US.UTF-8
setting ""
check_help "Использование:" LANGUAGE=ru
setting klingon
check_help "Использование:" LANGUAGE=ru
rm -f "$XDG_CONFIG_HOME/Talqo.conf"

# A command-line error follows the language too, the option's name kept.
status=0
env LANGUAGE=ru "$talqo" --bogus >/dev/null 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "--bogus: exit status $status"
[ "$(cat "$work/err")" = "talqo: неизвестный параметр: --bogus (talqo --help)" ] || fail "--bogus in Russian: $(cat "$work/err")"
env LANGUAGE=en "$talqo" --transcribe --toggle >/dev/null 2>"$work/err" || true
[ "$(cat "$work/err")" = "talqo: --transcribe and --toggle cannot be used together" ] ||
  fail "two actions in English: $(cat "$work/err")"
env LANG=C "$talqo" --output >/dev/null 2>"$work/err" || true
[ "$(cat "$work/err")" = "talqo: --output uchun yo'l berilmagan" ] || fail "Uzbek by default: $(cat "$work/err")"

[ "$failures" = 0 ] || exit 1
echo "language_cli_e2e: ok"
