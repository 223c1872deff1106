#!/usr/bin/env bash
# Installs what the project needs, builds it with warnings as errors and runs
# every test. The tests start their own services (Xvfb, PulseAudio, HTTPS
# server) through CTest fixtures. Extra arguments go to ctest (-L unit, -R name).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
build=${TALQO_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DTALQO_WERROR=ON
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure "$@"
