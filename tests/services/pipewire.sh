#!/usr/bin/env bash
# A private PipeWire with its PulseAudio server (pipewire-pulse), for running
# the audio tests against what most desktops record through.
#   pipewire.sh start DIR   start it (socket unix:DIR/runtime/pulse/native)
#   pipewire.sh stop DIR    stop it
# The same devices as pulseaudio.sh, made the PipeWire way: the null sinks
# talqo_speaker and talqo_quiet; remapped mono sources on the speaker's
# monitor (talqo_mic, the default, and the usb, bluetooth and internal ones);
# talqo_stereo_mic a 44.1 kHz stereo virtual source (a null sink's rate is
# not kept there, a media.class=Audio/Source/Virtual one's is); talqo_silent_mic
# on talqo_quiet's monitor. WirePlumber sets the defaults and looks at no
# hardware; everything talks on a session bus of its own.
set -euo pipefail

action=${1:?start or stop}
dir=$(realpath -m "${2:?runtime folder}")
server=unix:$dir/runtime/pulse/native
services=(pipewire-pulse wireplumber pipewire dbus)

# A stopped service may stay a zombie until init reaps it: that counts as gone.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

stop_all() {
  local pids=() pidfile
  for service in "${services[@]}"; do
    pidfile=$dir/$service.pid
    [ -f "$pidfile" ] || continue
    pids+=("$(cat "$pidfile")")
    rm -f "$pidfile"
  done
  ((${#pids[@]})) || return 0
  kill "${pids[@]}" 2>/dev/null || true
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do
      running "$pid" || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  done
}

# Keeps WirePlumber off the machine's sound cards, cameras and Bluetooth.
write_wireplumber_config() {
  local config=$dir/config/wireplumber
  mkdir -p "$config/main.lua.d" "$config/bluetooth.lua.d"
  cat >"$config/main.lua.d/51-talqo-headless.lua" <<'LUA'
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
LUA
  echo 'bluez_monitor.enabled = false' >"$config/bluetooth.lua.d/51-talqo-headless.lua"
}

load() {
  pactl load-module "$@" >/dev/null || {
    echo "pipewire: load-module $* failed" >&2
    return 1
  }
}

# The two-channel speaker's left channel is the mono mics' signal: a
# stereo-to-mono remap would add the channels and raise it by 3 dB.
load_devices() {
  local remap=(module-remap-source master=talqo_speaker.monitor master_channel_map=front-left channel_map=mono)
  load module-null-sink sink_name=talqo_speaker channels=2 sink_properties=device.description=Karnay &&
    load module-null-sink sink_name=talqo_quiet channels=1 sink_properties=device.description=Jimlik &&
    load "${remap[@]}" source_name=talqo_mic source_properties=device.description=Mikrofon &&
    load module-null-sink sink_name=talqo_stereo_mic media.class=Audio/Source/Virtual rate=44100 channels=2 \
      sink_properties=device.description=Stereo &&
    load "${remap[@]}" source_name=talqo_usb_mic "source_properties='device.bus=usb device.description=USB'" &&
    load "${remap[@]}" source_name=talqo_bt_mic \
      "source_properties='device.bus=bluetooth device.description=Bluetooth'" &&
    load "${remap[@]}" source_name=talqo_internal_mic \
      "source_properties='device.bus=pci device.form_factor=internal device.description=Ichki'" &&
    load module-remap-source master=talqo_quiet.monitor source_name=talqo_silent_mic channels=1 \
      source_properties=device.description=Jim &&
    pactl set-default-sink talqo_speaker &&
    pactl set-default-source talqo_mic
}

start_service() {
  local name=$1
  shift
  setsid "$@" </dev/null >"$dir/$name.log" 2>&1 &
  echo $! >"$dir/$name.pid"
}

# Waits up to ten seconds until the command succeeds.
wait_until() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

wireplumber_connected() { pw-cli ls Client 2>/dev/null | grep -q 'application.name = "WirePlumber"'; }
default_source_set() { [ "$(pactl get-default-source 2>/dev/null)" = talqo_mic ]; }

fail() {
  echo "pipewire: $1" >&2
  for service in "${services[@]}"; do
    [ -s "$dir/$service.log" ] && tail -n 20 "$dir/$service.log" >&2
  done
  stop_all
  exit 1
}

case $action in
start)
  stop_all
  rm -rf "$dir"
  mkdir -p "$dir/runtime" "$dir/state" "$dir/config"
  chmod 700 "$dir/runtime"
  write_wireplumber_config
  unset PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR PULSE_RUNTIME_PATH
  export XDG_RUNTIME_DIR=$dir/runtime XDG_STATE_HOME=$dir/state XDG_CONFIG_HOME=$dir/config
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$dir/runtime/bus PULSE_SERVER=$server
  dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --fork --print-pid=1 >"$dir/dbus.pid" \
    || fail "no session bus"
  # The tests run as root on CI; all three start so without extra settings.
  # Each connects to the one before it, which must be listening by then.
  start_service pipewire pipewire
  wait_until test -S "$XDG_RUNTIME_DIR/pipewire-0" || fail "pipewire did not start"
  start_service wireplumber wireplumber
  wait_until wireplumber_connected || fail "WirePlumber did not connect"
  start_service pipewire-pulse pipewire-pulse
  wait_until pactl info >/dev/null 2>&1 || fail "pipewire-pulse did not answer"
  load_devices || fail "the devices could not be made"
  # WirePlumber turns the configured default into the default.
  wait_until default_source_set || fail "no default source"
  echo "pipewire: ready at $server"
  ;;
stop)
  stop_all
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
