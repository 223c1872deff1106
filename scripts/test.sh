#!/usr/bin/env bash
# Installs what the project needs, then builds and runs every test three
# times: a plain build with warnings as errors, an AddressSanitizer + UBSan
# build, and a ThreadSanitizer build. The tests start their own services
# (Xvfb, PulseAudio, HTTPS server) through CTest fixtures. Extra arguments go
# to every ctest run (-L unit, -R name); TALQO_SANITIZE=0 skips the sanitizer
# builds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# Paths relative to the checkout, and no build folder in the hash, let ccache
# reuse objects across clones and build types (whisper.cpp is built alike in
# all three).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=${TALQO_BUILD_DIR:-build}

run_pass() {
  local dir=$1
  shift
  local ctest_filter=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do ctest_filter+=("$1"); shift; done
  shift
  echo "== $dir"
  local started=$SECONDS
  cmake -S . -B "$dir" -G Ninja -DTALQO_WERROR=ON "$@"
  cmake --build "$dir" -j"$(nproc)"
  local built=$SECONDS status=0
  ctest --test-dir "$dir" --output-on-failure "${ctest_filter[@]}" "${ctest_args[@]}" || status=$?
  timings+=("$(printf '%-14s build %4d s, tests %4d s' "$dir" $((built - started)) $((SECONDS - built)))")
  return $status
}

# Each pass's time, printed at the end, also when a pass fails.
timings=()
print_timings() {
  echo "== times (whole run $((SECONDS / 60)) min)"
  printf '%s\n' "${timings[@]}"
}
trap print_timings EXIT

ctest_args=("$@")
run_pass "$build" --
if [ "${TALQO_SANITIZE:-1}" != 0 ]; then
  # The package is checked once, in the plain pass; so is recording through
  # PipeWire, which repeats the audio tests with the same client code, and
  # the GNOME and KDE sessions, whose tests run as another user; and the
  # benchmarks' single runs, whose figures only the plain build means.
  # ggml's Vulkan module and its CPU modules for every x86 level are built
  # and tested in the plain pass only: the sanitizers instrument Talqo's
  # code, not ggml's, and one CPU module serves them both.
  run_pass "$build-asan" -LE 'install|pipewire|busy|gnome|kde|bench|gpu' -- -DTALQO_ASAN=ON -DTALQO_BUILD_BENCH=OFF -DTALQO_VULKAN=OFF -DTALQO_CPU_VARIANTS=OFF
  # The X11, Wayland and PulseAudio tests drive uninstrumented Qt, xcb and
  # libpulse threads, whose internal synchronisation ThreadSanitizer cannot
  # see: that pass does not build them.
  run_pass "$build-tsan" -LE 'bench|gpu' -- -DTALQO_TSAN=ON -DTALQO_BUILD_BENCH=OFF -DTALQO_DESKTOP_TESTS=OFF -DTALQO_VULKAN=OFF -DTALQO_CPU_VARIANTS=OFF
fi
