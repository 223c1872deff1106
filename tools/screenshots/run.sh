#!/usr/bin/env bash
# Renders every window and overlay card to PNG files on a private Xvfb with
# the xcompmgr compositor, so that the overlay's translucency and shadow show.
#   tools/screenshots/run.sh [BUILD_DIR] [NAME_PART]
# The pictures go to BUILD_DIR/screenshots (BUILD_DIR defaults to build).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
only=${2:-}
tool=$build/tools/screenshots/talqo_screenshots
state=$build/tools/screenshots/xvfb
output=$build/screenshots

cmake --build "$build" --target talqo_screenshots
"$root/tests/services/xvfb.sh" start "$state" >/dev/null
compositor=
cleanup() {
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null || true
  "$root/tests/services/xvfb.sh" stop "$state"
}
trap cleanup EXIT

export DISPLAY=:$(cat "$state/display")
# Shadows (-c) as a desktop compositor draws them.
xcompmgr -c >"$state/xcompmgr.log" 2>&1 &
compositor=$!
sleep 0.5

# Off any session bus of the machine; the xcb platform on the private server.
DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb "$tool" "$output" $only
