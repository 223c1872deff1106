#!/usr/bin/env bash
# A private PulseAudio server for the audio tests.
#   pulseaudio.sh start DIR   start it (socket unix:DIR/runtime/native, and
#                             unix:DIR/shared/native for the users the
#                             desktop fixtures make)
#   pulseaudio.sh stop DIR    stop it
# Devices: the null sink talqo_speaker, which the tests play into, and as
# microphones remapped sources on its monitor: talqo_mic (48 kHz mono, the
# default source), talqo_stereo_mic (44.1 kHz stereo) and three that imitate
# real kinds through their properties (usb, bluetooth, internal on PCI). The
# null sink talqo_quiet is played into by nobody; talqo_silent_mic records it.
set -euo pipefail

action=${1:?start or stop}
dir=$(realpath -m "${2:?runtime folder}")
pidfile=$dir/pulseaudio.pid
server=unix:$dir/runtime/native

stop_server() {
  [ -f "$pidfile" ] || return 0
  local pid
  pid=$(cat "$pidfile")
  rm -f "$pidfile"
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

write_script() {
  local remap="load-module module-remap-source master=talqo_speaker.monitor"
  cat <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/runtime/native
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/shared/native
load-module module-null-sink sink_name=talqo_speaker rate=48000 channels=2 sink_properties=device.description=Karnay
load-module module-null-sink sink_name=talqo_quiet rate=48000 channels=1 sink_properties=device.description=Jimlik
$remap source_name=talqo_mic rate=48000 channels=1 source_properties=device.description=Mikrofon
$remap source_name=talqo_stereo_mic rate=44100 channels=2 source_properties=device.description=Stereo
$remap source_name=talqo_usb_mic channels=1 source_properties='device.bus=usb device.description=USB'
$remap source_name=talqo_bt_mic channels=1 source_properties='device.bus=bluetooth device.description=Bluetooth'
$remap source_name=talqo_internal_mic channels=1 source_properties='device.bus=pci device.form_factor=internal device.description=Ichki'
load-module module-remap-source master=talqo_quiet.monitor source_name=talqo_silent_mic channels=1 source_properties=device.description=Jim
set-default-source talqo_mic
set-default-sink talqo_speaker
PA
}

case $action in
start)
  stop_server
  rm -rf "$dir"
  mkdir -p "$dir/runtime" "$dir/state" "$dir/shared"
  chmod 700 "$dir/runtime"
  chmod 755 "$dir/shared"
  write_script >"$dir/talqo.pa"
  # The tests run as root on CI; the server only warns about that.
  PULSE_RUNTIME_PATH=$dir/runtime PULSE_STATE_PATH=$dir/state \
    setsid pulseaudio --daemonize=no --exit-idle-time=-1 -n -F "$dir/talqo.pa" \
    --use-pid-file=no --realtime=no --high-priority=no --log-target=file:"$dir/pulseaudio.log" \
    </dev/null >/dev/null 2>&1 &
  echo $! >"$pidfile"
  for _ in $(seq 100); do
    if PULSE_SERVER=$server pactl info >/dev/null 2>&1; then
      echo "pulseaudio: ready at $server"
      exit 0
    fi
    if ! kill -0 "$(cat "$pidfile")" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  echo "pulseaudio: did not start" >&2
  cat "$dir/pulseaudio.log" >&2 || true
  stop_server
  exit 1
  ;;
stop)
  stop_server
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
