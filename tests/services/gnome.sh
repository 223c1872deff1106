#!/usr/bin/env bash
# Starts or stops a private headless GNOME session (mutter with the desktop
# portals on a session bus of its own) for the gnome tests, and runs their
# programs in it.
#   gnome.sh start STATE_DIR   writes STATE_DIR/env (XDG_RUNTIME_DIR,
#                              WAYLAND_DISPLAY, DBUS_SESSION_BUS_ADDRESS)
#                              when the session and its portal are ready
#   gnome.sh run STATE_DIR COMMAND...   runs COMMAND in the session, as its user
#   gnome.sh stop STATE_DIR
# The portal serves only clients of the bus's own user: under root the
# session runs as a system user made for it, and so do the tests' programs.
# A headless mutter has no keyboard until a remote-desktop session gives it
# one, and a seat without one has no clipboard: the fixture holds such a
# session of its own, as a real desktop has a keyboard.
set -euo pipefail

action=${1:?start, run or stop}
state=$(realpath -m "${2:?state folder}")
self=$(realpath "$0")
here=$(dirname "$self")
user=talqo-gnome

desktop=gnome
. "$here/desktop_session.sh"

stop() { desktop_stop; }

case $action in
  start)
    desktop_runtime gnome
    cat >"$runtime/session" <<SESSION
#!/bin/sh
mutter --headless --wayland --no-x11 --sm-disable --virtual-monitor 1280x720 &
while [ ! -S "$runtime/wayland-0" ]; do sleep 0.05; done
dbus-update-activation-environment WAYLAND_DISPLAY=wayland-0 XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
echo "\$DBUS_SESSION_BUS_ADDRESS" >"$runtime/bus.tmp" && mv "$runtime/bus.tmp" "$runtime/bus"
wait
SESSION
    desktop_launch
    # The seat's keyboard, its consent given as a user would.
    setsid "$self" run "$state" python3 "$here/portal-keyboard.py" hold "$runtime/keyboard" </dev/null >>"$state/session.log" 2>&1 &
    echo $! >"$state/keyboard.pid"
    "$self" run "$state" python3 "$here/consent.py" share >>"$state/session.log" 2>&1 || fail "the consent dialog was not answered"
    desktop_ready
    echo "gnome: mutter on $runtime/wayland-0"
    ;;
  session-as-user)
    runtime=${3:?}
    desktop_session_as_user GNOME
    ;;
  run)
    shift 2
    desktop_environment
    exec_env=(env HOME="$runtime" "${environment[@]}" XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
      TALQO_GNOME_SESSION=1)
    desktop_exec "$@"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|run|stop STATE_DIR" >&2
    exit 2
    ;;
esac
