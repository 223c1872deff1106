#!/usr/bin/env bash
# talqo on a machine without a Vulkan loader: the Vulkan module does not
# load and the processor recognises.
#   no_vulkan_loader.sh MODEL TALQO
# The loader is hidden from this process alone, in a mount namespace of its
# own (root only; skipped elsewhere).
set -euo pipefail
# Uzbek texts, whatever the machine's language.
export LANGUAGE= LC_ALL=C.UTF-8
model=$1
talqo=$2
loader=$(ldconfig -p | awk '/libvulkan\.so\.1 / && !found { print $NF; found = 1 }')
if [ -z "${TALQO_LOADER_HIDDEN:-}" ]; then
  # With the loader in place, the driver the test names is used: hiding the
  # loader is what takes it away.
  if [ -n "$loader" ] && [ -n "${VK_ICD_FILENAMES:-}" ] && ! "$talqo" --devices | grep -q '^Tanish: llvmpipe'; then
    echo "FAIL: with the loader, talqo --devices does not choose the forced driver" >&2
    exit 1
  fi
  if [ -z "$loader" ]; then
    echo "no Vulkan loader on this machine: the test is its own case"
  elif ! unshare --mount true 2>/dev/null; then
    echo "SKIP: cannot make a mount namespace here"
    exit 77
  else
    exec unshare --mount --propagation private env TALQO_LOADER_HIDDEN=1 "$0" "$@"
  fi
else
  mount --bind /dev/null "$(readlink -f "$loader")"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$talqo" --devices >"$work/devices" 2>&1 || fail "talqo --devices: $(cat "$work/devices")"
grep -q '^GPU topilmadi' "$work/devices" && grep -q '^Tanish: CPU ' "$work/devices" || fail "talqo --devices: $(cat "$work/devices")"

espeak-ng -v uz -w "$work/speech.wav" "salom dunyo"
"$talqo" --transcribe "$work/speech.wav" --model "$model" >"$work/out" 2>"$work/err" </dev/null \
  || fail "talqo --transcribe: $(cat "$work/err")"
[ "$(cat "$work/out")" = "salom dunyo" ] || fail "stdout: $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "stderr: $(cat "$work/err")"
echo "no_vulkan_loader: ok"
