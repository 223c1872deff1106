#!/usr/bin/env bash
# Starts or stops busy processes that keep every processor of the machine
# occupied, for the tests that must also pass on a busy machine.
#   cpuhog.sh start STATE_DIR   one more busy process than there are
#                               processors; each ends by itself after ten
#                               minutes at the latest
#   cpuhog.sh stop STATE_DIR
set -euo pipefail

action=${1:?start or stop}
state=$(realpath -m "${2:?state folder}")

stop() {
  if [ -f "$state/pids" ]; then
    while read -r pid; do
      kill "$pid" 2>/dev/null || true
    done <"$state/pids"
    rm -f "$state/pids"
  fi
}

case $action in
  start)
    stop
    mkdir -p "$state"
    for _ in $(seq $(($(nproc) + 1))); do
      # Closed pipes: CTest must not wait for them.
      timeout 600 yes </dev/null >/dev/null 2>&1 &
      echo $! >>"$state/pids"
    done
    echo "cpuhog: $(wc -l <"$state/pids") busy processes"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
