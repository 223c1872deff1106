#!/usr/bin/env bash
# Runs talqo_accessible_windows on a private Xvfb and a private session bus
# with the accessibility bus and registry, as a desktop starts them, and
# reads its windows with accessible_names.py.
#   accessible_names.sh PROGRAM STATE_DIR
set -euo pipefail

program=${1:?program}
state=${2:?state folder}
here=$(cd "$(dirname "$0")" && pwd)
services=$here/../services
mkdir -p "$state"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  "$services/xvfb.sh" stop "$state/xvfb"
}
trap cleanup EXIT

"$services/xvfb.sh" start "$state/xvfb" >/dev/null
export DISPLAY=:$(cat "$state/xvfb/display")

dbus-daemon --session --nofork --print-address=3 3>"$state/bus" >"$state/dbus.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$state/bus" ] && break; sleep 0.05; done
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$state/bus")
export DBUS_SESSION_BUS_ADDRESS

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$state/at-spi-bus.log" 2>&1 &
pids+=($!)
/usr/libexec/at-spi2-registryd --use-gnome-session=false >"$state/registryd.log" 2>&1 &
pids+=($!)

# The program stays until its standard input closes.
exec 4> >(QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$program" >"$state/program.log" 2>&1)
pids+=($!)
status=0
/usr/bin/python3 "$here/accessible_names.py" "$(basename "$program")" || status=$?
exec 4>&-
exit $status
