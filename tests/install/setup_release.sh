#!/usr/bin/env bash
# scripts/setup.sh chooses the package names by the Debian release named in
# os-release: each case is a release, what its list must hold and lack.
#   setup_release.sh SOURCE_DIR
set -euo pipefail
setup=${1:?source folder}/scripts/setup.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# list CODENAME [ARGS...]: the names setup.sh prints for that release.
list() {
  local codename=$1
  shift
  printf 'ID=debian\nVERSION_CODENAME=%s\n' "$codename" >"$work/os-release-$codename"
  TALQO_OS_RELEASE="$work/os-release-$codename" "$setup" --list "$@"
}

# release | names the full list holds | names it lacks
cases=(
  "bookworm|qt6-base-dev libavcodec-dev sway qtwayland5 qml-module-qtquick-controls2 qml-module-org-kde-kirigami2|qml6-module-org-kde-kirigami qml6-module-qtquick-controls"
  "trixie|qt6-base-dev libavcodec-dev sway qml6-module-qtquick-controls qml6-module-org-kde-kirigami|qtwayland5 qml-module-org-kde-kirigami2 qml-module-qtquick-controls2"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r release holds lacks <<<"$entry"
  names=$(list "$release") || { fail "$release: setup.sh --list failed"; continue; }
  for name in $holds; do
    grep -qx "$name" <<<"$names" || fail "$release: the list lacks $name"
  done
  for name in $lacks; do
    ! grep -qx "$name" <<<"$names" || fail "$release: the list holds $name, another release's name"
  done
  [ "$(sort <<<"$names" | uniq -d)" = "" ] || fail "$release: a name is listed twice"

  # --build: what building and the tests without display or sound server
  # need, none of the desktops.
  build=$(list "$release" --build) || { fail "$release: setup.sh --list --build failed"; continue; }
  for name in cmake lintian glslc espeak-ng ffmpeg; do
    grep -qx "$name" <<<"$build" || fail "$release: --build lacks $name"
  done
  for name in sway mutter pulseaudio xvfb; do
    ! grep -qx "$name" <<<"$build" || fail "$release: --build installs $name"
  done
done

# The build packages are the same on both releases.
[ "$(list bookworm --build)" = "$(list trixie --build)" ] || fail "the build packages differ between the releases"

# A release it does not know, or no os-release: refused with a message that
# names it, nothing listed.
for codename in forky ""; do
  status=0
  list "$codename" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 1 ] || fail "release '$codename': exit status $status, expected 1"
  [ ! -s "$work/out" ] || fail "release '$codename': names listed"
  grep -q "bookworm" "$work/err" || fail "release '$codename': the message does not say what is expected"
done
status=0
TALQO_OS_RELEASE=$work/none "$setup" --list >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "without os-release: exit status $status, expected 1"

status=0
"$setup" --bogus >/dev/null 2>"$work/err" || status=$?
[ "$status" = 2 ] && grep -q -- '--bogus' "$work/err" || fail "an unknown argument is not refused by name"

[ "$failures" = 0 ] || exit 1
echo "setup_release: ok"
