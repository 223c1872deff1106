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

stop() {
  if [ -f "$state/keyboard.pid" ]; then
    kill -- "-$(cat "$state/keyboard.pid")" 2>/dev/null || true
    rm -f "$state/keyboard.pid"
  fi
  if [ -f "$state/pid" ]; then
    kill -- "-$(cat "$state/pid")" 2>/dev/null || true
    rm -f "$state/pid" "$state/env"
  fi
  if [ -f "$state/runtime" ]; then
    # The document portal's file system may outlive its process a moment.
    umount -l "$(cat "$state/runtime")/doc" 2>/dev/null || fusermount -uz "$(cat "$state/runtime")/doc" 2>/dev/null || true
    rm -rf "$(cat "$state/runtime")"
    rm -f "$state/runtime"
  fi
}

fail() {
  echo "gnome: $1" >&2
  [ -f "$state/session.log" ] && tail -20 "$state/session.log" >&2
  stop
  exit 1
}

as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$user" -- "$@"
  else
    "$@"
  fi
}

case $action in
  start)
    stop
    mkdir -p "$state"
    runtime=$(mktemp -d /tmp/talqo-gnome.XXXXXX)
    echo "$runtime" >"$state/runtime"
    if [ "$(id -u)" -eq 0 ]; then
      id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
      chown "$user" "$runtime"
    fi
    chmod 700 "$runtime"
    # GNOME's own portal backends only, as a GNOME installation has them:
    # xdg-desktop-portal 1.16 serves an interface GNOME lacks (GlobalShortcuts)
    # from another desktop's backend installed beside it (KDE's, for its tests).
    mkdir "$runtime/portals"
    for portal in $(grep -l '^UseIn=.*gnome' /usr/share/xdg-desktop-portal/portals/*.portal); do
      ln -s "$portal" "$runtime/portals/"
    done
    cat >"$runtime/session" <<SESSION
#!/bin/sh
mutter --headless --wayland --no-x11 --sm-disable --virtual-monitor 1280x720 &
while [ ! -S "$runtime/wayland-0" ]; do sleep 0.05; done
dbus-update-activation-environment WAYLAND_DISPLAY=wayland-0 XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
echo "\$DBUS_SESSION_BUS_ADDRESS" >"$runtime/bus.tmp" && mv "$runtime/bus.tmp" "$runtime/bus"
wait
SESSION
    chmod 755 "$runtime/session"
    # setsid and closed pipes: CTest must not wait for the session to end.
    cd "$runtime"
    setsid "$self" session-as-user "$state" "$runtime" </dev/null >"$state/session.log" 2>&1 &
    echo $! >"$state/pid"
    for _ in $(seq 300); do
      [ -s "$runtime/bus" ] && break
      kill -0 "$(cat "$state/pid")" 2>/dev/null || fail "the session did not start"
      sleep 0.05
    done
    [ -s "$runtime/bus" ] || fail "the session did not become ready"
    {
      echo "XDG_RUNTIME_DIR=$runtime"
      echo "WAYLAND_DISPLAY=wayland-0"
      echo "DBUS_SESSION_BUS_ADDRESS=$(cat "$runtime/bus")"
    } >"$state/env.tmp"
    # The seat's keyboard, its consent given as a user would.
    setsid "$self" run "$state" python3 "$here/portal-keyboard.py" hold "$runtime/keyboard" </dev/null >>"$state/session.log" 2>&1 &
    echo $! >"$state/keyboard.pid"
    "$self" run "$state" python3 "$here/consent.py" share >>"$state/session.log" 2>&1 || fail "the consent dialog was not answered"
    for _ in $(seq 200); do
      [ -e "$runtime/keyboard" ] && break
      sleep 0.05
    done
    [ -e "$runtime/keyboard" ] || fail "the seat got no keyboard"
    mv "$state/env.tmp" "$state/env"
    echo "gnome: mutter on $runtime/wayland-0"
    ;;
  session-as-user)
    runtime=${3:?}
    as_user env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
      XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland XDG_DESKTOP_PORTAL_DIR="$runtime/portals" \
      dbus-run-session -- "$runtime/session"
    ;;
  run)
    shift 2
    environment=()
    [ -f "$state/env" ] && mapfile -t environment <"$state/env"
    [ -f "$state/env.tmp" ] && mapfile -t environment <"$state/env.tmp"
    runtime=$(cat "$state/runtime")
    exec_env=(env HOME="$runtime" "${environment[@]}" XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
      TALQO_GNOME_SESSION=1)
    if [ "$(id -u)" -eq 0 ]; then
      exec runuser -u "$user" -- "${exec_env[@]}" "$@"
    fi
    exec "${exec_env[@]}" "$@"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|run|stop STATE_DIR" >&2
    exit 2
    ;;
esac
