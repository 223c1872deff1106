#!/usr/bin/env bash
# Starts or stops a private Xvfb for the x11 tests.
#   xvfb.sh start STATE_DIR   Xvfb takes the first free display number and
#                             writes it to STATE_DIR/display when it is ready
#   xvfb.sh stop STATE_DIR
set -euo pipefail

action=${1:?start or stop}
state=${2:?state folder}

stop() {
  if [ -f "$state/pid" ]; then
    kill "$(cat "$state/pid")" 2>/dev/null || true
    rm -f "$state/pid" "$state/display"
  fi
}

case $action in
  start)
    stop
    mkdir -p "$state"
    # setsid and closed pipes: CTest must not wait for the server to exit.
    setsid Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x800x24 \
      3>"$state/display" </dev/null >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/pid"
    for _ in $(seq 200); do
      if grep -q '^[0-9]' "$state/display" 2>/dev/null; then
        echo "xvfb: display :$(cat "$state/display")"
        exit 0
      fi
      kill -0 "$(cat "$state/pid")" 2>/dev/null || break
      sleep 0.05
    done
    echo "xvfb: the server did not start" >&2
    cat "$state/xvfb.log" >&2
    stop
    exit 1
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
