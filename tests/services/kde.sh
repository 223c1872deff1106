#!/usr/bin/env bash
# Starts or stops a private headless KDE Plasma session (kwin_wayland with the
# desktop portals on a session bus of its own) for the kde tests, and runs
# their programs in it.
#   kde.sh start STATE_DIR   writes STATE_DIR/env (XDG_RUNTIME_DIR,
#                            WAYLAND_DISPLAY, DBUS_SESSION_BUS_ADDRESS)
#                            when the session and its portal are ready
#   kde.sh run STATE_DIR COMMAND...   runs COMMAND in the session, as its user
#                            and, under root, as the application Talqo
#   kde.sh key STATE_DIR CHORD   presses CHORD (ctrl+alt+space, shift+f5, ...)
#                            on the seat's keyboard and releases it, as a user
#                            at the desktop would; from a program it runs:
#                            portal-keyboard.py press "$TALQO_SEAT_KEYS" CHORD
#   kde.sh stop STATE_DIR
# The portal serves only clients of the bus's own user: under root the
# session runs as a system user made for it, and so do the tests' programs.
# Plasma's portal shows its consent dialog only to callers it can name (and
# lets the others in with a notification); it names them after their systemd
# unit (app-<desktop file id>-<n>.scope). Where no systemd keeps the cgroup
# tree, the fixture under root puts the programs in a cgroup of that name
# itself; the programs learn from TALQO_PORTAL_CONSENT (dialog or
# notification) what the portal will do. kwin_wayland --virtual has no
# keyboard of its own: the fixture holds a remote-desktop session as the
# seat's keyboard and presses key chords through it.
set -euo pipefail

action=${1:?start, run, key or stop}
state=$(realpath -m "${2:?state folder}")
self=$(realpath "$0")
here=$(dirname "$self")
user=talqo-kde
# The application id programs run under: Talqo's installed desktop file's,
# unless TALQO_KDE_APP_ID names another one (or none: empty).
app_id=${TALQO_KDE_APP_ID-$(basename "$(ls "$here"/../../data/*.desktop | head -1)" .desktop)}

desktop=kde
. "$here/desktop_session.sh"

stop() {
  desktop_stop
  if [ -f "$state/cgroups" ]; then
    # Deepest first. What the programs left in their scopes (a wl-copy still
    # serving the clipboard) ends with the session; a parent another
    # fixture's scopes still use stays.
    while read -r group; do
      [ -d "$group" ] || continue
      if [[ $group == *.scope ]]; then
        while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$group/cgroup.procs"
        for _ in $(seq 40); do
          rmdir "$group" 2>/dev/null && break
          sleep 0.05
        done
      else
        rmdir "$group" 2>/dev/null || true
      fi
    done < <(sort -ru "$state/cgroups")
    rm -f "$state/cgroups"
  fi
}

# The unified cgroup hierarchy: /sys/fs/cgroup itself, or beside the legacy
# controllers on a hybrid system.
unified_cgroup() {
  for root in /sys/fs/cgroup /sys/fs/cgroup/unified; do
    if [ "$(stat -f -c %T "$root" 2>/dev/null)" = cgroup2fs ]; then
      echo "$root"
      return 0
    fi
  done
  return 1
}

# Makes the cgroup systemd gives an application started from its desktop
# file, app-<id>-<n>.scope in the user's manager, and records it for stop.
app_scope() {
  local root uid slice scope
  root=$(unified_cgroup) || { echo "kde: no cgroup2 hierarchy to name the application by" >&2; return 1; }
  uid=$(id -u "$user")
  slice="$root/user.slice/user-$uid.slice/user@$uid.service/app.slice"
  scope="$slice/app-$app_id-$1.scope"
  mkdir -p "$scope" || return 1
  printf '%s\n' "$root/user.slice" "$root/user.slice/user-$uid.slice" "$root/user.slice/user-$uid.slice/user@$uid.service" \
    "$slice" "$scope" >>"$state/cgroups"
  echo "$scope"
}

case $action in
  start)
    desktop_runtime KDE
    # The packaged kwin_wayland carries a file capability that an
    # unprivileged user in a container may not take ("Operation not
    # permitted"); a plain copy runs. Its Qt platform plugin recognises it by
    # its name, so the copy keeps it.
    mkdir -m 755 "$runtime/bin"
    cp /usr/bin/kwin_wayland "$runtime/bin/kwin_wayland"
    cat >"$runtime/session" <<SESSION
#!/bin/sh
"$runtime/bin/kwin_wayland" --virtual --no-lockscreen --socket wayland-0 --width 1280 --height 720 &
while [ ! -S "$runtime/wayland-0" ]; do sleep 0.05; done
# The portal's dialogs speak to the accessibility bus, as with a screen reader.
dbus-update-activation-environment WAYLAND_DISPLAY=wayland-0 XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=wayland
echo "\$DBUS_SESSION_BUS_ADDRESS" >"$runtime/bus.tmp" && mv "$runtime/bus.tmp" "$runtime/bus"
wait
SESSION
    desktop_launch
    # The seat's keyboard: a program the portal cannot name, which Plasma
    # lets in with a notification rather than a dialog.
    TALQO_KDE_APP_ID='' setsid "$self" run "$state" python3 "$here/portal-keyboard.py" hold "$runtime/keyboard" \
      --keys "$runtime/keys" </dev/null >>"$state/session.log" 2>&1 &
    echo $! >"$state/keyboard.pid"
    desktop_ready
    echo "kde: kwin_wayland on $runtime/wayland-0"
    ;;
  session-as-user)
    runtime=${3:?}
    desktop_session_as_user KDE
    ;;
  run)
    shift 2
    desktop_environment
    # xdg-desktop-portal 1.16 reads an id from a unit name only in reverse-DNS
    # form with three parts or more, and Plasma 5.27 asks only programs it
    # has an id for; the tests learn which.
    consent=notification
    if [ "$(id -u)" -eq 0 ] && [ -n "$app_id" ] && [ ! -d /run/systemd/system ]; then
      if scope=$(app_scope $$) && echo $$ 2>/dev/null >"$scope/cgroup.procs"; then
        [[ $app_id == *.*.* ]] && consent=dialog
      else
        echo "kde: no cgroup names the program $app_id here; the portal sees no application id" >&2
      fi
    fi
    # TALQO_SEAT_KEYS: where portal-keyboard.py press asks for key chords.
    exec_env=(env HOME="$runtime" "${environment[@]}" XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland
      TALQO_KDE_SESSION=1 TALQO_PORTAL_CONSENT=$consent TALQO_SEAT_KEYS="$runtime/keys")
    desktop_exec "$@"
    ;;
  key)
    [ -f "$state/env" ] || { echo "kde: no session in $state" >&2; exit 1; }
    TALQO_KDE_APP_ID= exec "$self" run "$state" python3 "$here/portal-keyboard.py" press "$(cat "$state/runtime")/keys" "${3:?key chord}"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|run|key|stop STATE_DIR" >&2
    exit 2
    ;;
esac
