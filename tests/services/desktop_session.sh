# The steps the private desktop sessions (gnome.sh, kde.sh) share, sourced by
# them. They set desktop (the name: gnome, kde), user (the system user the
# session runs as under root), state (the fixture's folder) and self (the
# script's path) first; a script's own stop() may add to desktop_stop.

# How long a session and its keyboard may take to come up before the start
# counts as hung.
desktop_start_limit=300

# Ends the session and its keyboard, and removes its runtime folder.
desktop_stop() {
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
  echo "$desktop: $1" >&2
  [ -f "$state/session.log" ] && tail -20 "$state/session.log" >&2
  stop
  exit 1
}

# A fresh runtime folder for the session, its user's alone; sets runtime.
# Only the desktop's own portal backends are linked into runtime/portals, as
# its installation has them: xdg-desktop-portal 1.16 would otherwise serve an
# interface the desktop lacks from another desktop's backend installed beside
# it. $1: the pattern of the backends' UseIn line.
desktop_runtime() {
  stop
  mkdir -p "$state"
  runtime=$(mktemp -d "/tmp/talqo-$desktop.XXXXXX")
  echo "$runtime" >"$state/runtime"
  if [ "$(id -u)" -eq 0 ]; then
    id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    chown "$user" "$runtime"
  fi
  chmod 700 "$runtime"
  mkdir "$runtime/portals"
  for portal in $(grep -l "^UseIn=.*$1" /usr/share/xdg-desktop-portal/portals/*.portal); do
    ln -s "$portal" "$runtime/portals/"
  done
}

# Starts the session whose script is $runtime/session (it writes the bus
# address to $runtime/bus once the compositor is up), and writes the
# programs' environment to $state/env.tmp once it is.
desktop_launch() {
  chmod 755 "$runtime/session"
  # setsid and closed pipes: CTest must not wait for the session to end.
  cd "$runtime"
  setsid "$self" session-as-user "$state" "$runtime" </dev/null >"$state/session.log" 2>&1 &
  echo $! >"$state/pid"
  # The limit only bounds a hang: on a loaded machine a compositor may take a
  # minute to come up, and a session that died is seen at once.
  local end=$((SECONDS + desktop_start_limit))
  until [ -s "$runtime/bus" ]; do
    kill -0 "$(cat "$state/pid")" 2>/dev/null || fail "the session did not start"
    [ "$SECONDS" -lt "$end" ] || fail "the session did not become ready within $desktop_start_limit s"
    sleep 0.05
  done
  {
    echo "XDG_RUNTIME_DIR=$runtime"
    echo "WAYLAND_DISPLAY=wayland-0"
    echo "DBUS_SESSION_BUS_ADDRESS=$(cat "$runtime/bus")"
  } >"$state/env.tmp"
}

# Waits until the seat's keyboard (started by the script) is there; then the
# session is ready and its environment final.
desktop_ready() {
  local end=$((SECONDS + desktop_start_limit))
  until [ -e "$runtime/keyboard" ]; do
    kill -0 "$(cat "$state/keyboard.pid")" 2>/dev/null || fail "the seat's keyboard ended before it was there"
    [ "$SECONDS" -lt "$end" ] || fail "the seat got no keyboard within $desktop_start_limit s"
    sleep 0.05
  done
  mv "$state/env.tmp" "$state/env"
}

# The session as its user: a private bus, the desktop named $1, its own
# portal backends.
desktop_session_as_user() {
  local as_user=()
  [ "$(id -u)" -eq 0 ] && as_user=(runuser -u "$user" --)
  exec "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    XDG_CURRENT_DESKTOP="$1" XDG_SESSION_TYPE=wayland XDG_DESKTOP_PORTAL_DIR="$runtime/portals" \
    dbus-run-session -- "$runtime/session"
}

# The session's environment for its programs (final or, while it starts,
# the one so far) in the array environment; sets runtime.
desktop_environment() {
  environment=()
  [ -f "$state/env" ] && mapfile -t environment <"$state/env"
  [ -f "$state/env.tmp" ] && mapfile -t environment <"$state/env.tmp"
  runtime=$(cat "$state/runtime")
}

# Runs a program as the session's user under root; exec_env is its environment.
desktop_exec() {
  if [ "$(id -u)" -eq 0 ]; then
    exec runuser -u "$user" -- "${exec_env[@]}" "$@"
  fi
  exec "${exec_env[@]}" "$@"
}
