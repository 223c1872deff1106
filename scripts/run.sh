#!/usr/bin/env bash
# Installs what the project needs, builds Talqo and starts it on the current
# desktop (X11, or Wayland through XWayland). Extra arguments go to talqo.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
export CCACHE_BASEDIR="$PWD"
build=${TALQO_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja
cmake --build "$build" -j"$(nproc)" --target talqo
exec "$build/src/app/shell/talqo" "$@"
