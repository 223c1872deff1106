#!/usr/bin/env bash
# Starts or stops a private headless sway for the wayland tests.
#   sway.sh start STATE_DIR   writes STATE_DIR/env (XDG_RUNTIME_DIR,
#                             WAYLAND_DISPLAY, SWAYSOCK, DISPLAY of its
#                             XWayland) when the compositor is ready
#   sway.sh stop STATE_DIR
# sway refuses to run as root, so under root it runs as a system user made
# for it, in a runtime folder of its own; root clients still reach its socket.
set -euo pipefail

action=${1:?start or stop}
state=$(realpath -m "${2:?state folder}")
user=talqo-wayland

stop() {
  if [ -f "$state/pid" ]; then
    kill -- "-$(cat "$state/pid")" 2>/dev/null || true
    rm -f "$state/pid" "$state/env"
  fi
  if [ -f "$state/runtime" ]; then
    rm -rf "$(cat "$state/runtime")"
    rm -f "$state/runtime"
  fi
}

fail() {
  echo "sway: $1" >&2
  [ -f "$state/sway.log" ] && tail -20 "$state/sway.log" >&2
  stop
  exit 1
}

case $action in
  start)
    stop
    mkdir -p "$state"
    runtime=$(mktemp -d /tmp/talqo-wayland.XXXXXX)
    echo "$runtime" >"$state/runtime"
    run_as=()
    if [ "$(id -u)" -eq 0 ]; then
      id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
      chown "$user" "$runtime"
      run_as=(runuser -u "$user" --)
    fi
    chmod 700 "$runtime"
    # The output is small; XWayland starts at once so that X clients (Talqo's
    # own windows) find it, and lets in the user running the tests; the
    # marker says the session is up.
    cat >"$runtime/config" <<CONFIG
output HEADLESS-1 resolution 1024x600
default_border none
xwayland force
exec sh -c 'xhost +si:localuser:$(id -un) >/dev/null && echo "\$DISPLAY" > "$runtime/display.tmp" && mv "$runtime/display.tmp" "$runtime/display"'
CONFIG
    chmod 644 "$runtime/config"
    # setsid and closed pipes: CTest must not wait for the compositor to exit.
    cd "$runtime"
    setsid "${run_as[@]}" env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
      WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
      sway -c "$runtime/config" </dev/null >"$state/sway.log" 2>&1 &
    echo $! >"$state/pid"
    for _ in $(seq 200); do
      [ -s "$runtime/display" ] && break
      kill -0 "$(cat "$state/pid")" 2>/dev/null || fail "the compositor did not start"
      sleep 0.05
    done
    [ -s "$runtime/display" ] || fail "the compositor did not become ready"
    socket=$(ls wayland-[0-9]* | grep -v '\.lock$' | head -1)
    swaysock=$(ls "$runtime"/sway-ipc.*.sock | head -1)
    {
      echo "XDG_RUNTIME_DIR=$runtime"
      echo "WAYLAND_DISPLAY=$socket"
      echo "SWAYSOCK=$swaysock"
      echo "DISPLAY=$(cat "$runtime/display")"
    } >"$state/env"
    echo "sway: $socket, XWayland $(cat "$runtime/display")"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
