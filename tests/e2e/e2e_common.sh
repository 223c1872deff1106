# Shared by the end-to-end scripts: checks and failures, users with their own
# home, talqo started in the background or again as a second launch, the
# diagnostic log, and speech into the private PulseAudio server's microphone.
# The sourcing script sets work, artifacts, talqo, make_model, and defines
# finish; where talqo runs as another user (a desktop fixture's), it also
# sets as_user, the command that runs a program as that user, and owner,
# the user's name.

# The texts the scripts look for are Uzbek, whatever the machine's language.
export LANGUAGE= LC_ALL=C.UTF-8

failures=0
pids=()
as_user=()
owner=

log() { printf '%s %s\n' "$(date -u +%H:%M:%S.%N | cut -c1-12)" "$*"; }
fail() {
  log "FAIL: $*"
  failures=$((failures + 1))
}
# A step that the rest depends on: without it the test ends here.
must() {
  local message=$1
  shift
  "$@" && return 0
  fail "$message"
  finish
}

# Prints the logs kept in $artifacts and exits with the outcome.
report() {
  local f
  if [ "$failures" != 0 ]; then
    log "$failures check(s) failed; logs in $artifacts"
    for f in "$artifacts"/*.log "$artifacts"/*.out; do
      [ -f "$f" ] || continue
      echo "==== $f"
      cat "$f"
    done
    exit 1
  fi
  log "all checks passed; screenshots in $artifacts"
  exit 0
}

# Keeps a user's diagnostic log and talqo's output in $artifacts.
keep_logs() {
  local home=$1
  cp "$home/tovra-stt/dictation.log" "$artifacts/$(basename "$home").log" 2>/dev/null || true
  cp "$home/talqo.out" "$artifacts/$(basename "$home").out" 2>/dev/null || true
}

cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

# A fresh user: home, runtime folder for the single-instance socket.
new_user() {
  local name=$1
  local home=$work/$name
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  echo "$home"
}

# Runs talqo for a user in the background; sets TALQO_PID.
start_talqo() {
  local home=$1
  shift
  "${as_user[@]}" env HOME="$home" XDG_RUNTIME_DIR="$home/runtime" LANGUAGE= LC_ALL=C.UTF-8 "$talqo" "$@" >"$home/talqo.out" 2>&1 &
  TALQO_PID=$!
  pids+=("$TALQO_PID")
}

# A new user $1 with the tiny model of kind $2 in place (made by
# $make_model), and talqo started for them; sets user and TALQO_PID.
start_user_with_model() {
  user=$(new_user "$1")
  must "$1: no $2 model" "$make_model" "$2" "$user/.local/share/Talqo/models/ggml-tovrastt.bin"
  [ -z "$owner" ] || must "$1: the home was not handed over" chown -R "$owner" "$user"
  start_talqo "$user"
  must "$1: talqo did not start" wait_for 30 log_started "$user"
}

# talqo for a user in the foreground, as a second launch; its exit status.
talqo_again() {
  local home=$1
  shift
  timeout 30 "${as_user[@]}" env HOME="$home" XDG_RUNTIME_DIR="$home/runtime" LANGUAGE= LC_ALL=C.UTF-8 "$talqo" "$@" >>"$home/second.out" 2>&1
}

# Waits up to $1 seconds until the command in $2... succeeds.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 10))
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# X11: whether the window with the keyboard focus is one of process $1's.
# On its first launch talqo shows the welcome window, which takes the focus:
# a receiver started before that has lost it by the time the keys come.
x11_focus_in() {
  local focused
  focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
  xdotool search --pid "$1" 2>/dev/null | grep -qx "$focused"
}

# Sway: the process id of the window with the focus, empty when none has it.
sway_focused_pid() {
  swaymsg -t get_tree 2>/dev/null | jq -r '[.. | objects | select(.focused? == true) | .pid // empty] | first // empty'
}
sway_focus_in() { [ "$(sway_focused_pid)" = "$1" ]; }

log_file() { echo "$1/tovra-stt/dictation.log"; }
# Whether the user's diagnostic log has a line containing the text, after line $3.
log_has() { tail -n +"$((${3:-0} + 1))" "$(log_file "$1")" 2>/dev/null | grep -qF -- "$2"; }
# talqo has written its first line.
log_started() { [ -s "$(log_file "$1")" ]; }
log_lines() { wc -l <"$(log_file "$1")" 2>/dev/null || echo 0; }

speak() {
  espeak-ng -v uz -s 140 -w "$work/speech.wav" "$1" && paplay -d talqo_speaker "$work/speech.wav"
}

# Starts or stops a take as a desktop shortcut would, by `talqo --toggle`;
# a script whose desktop sees the hotkey itself presses it instead.
toggle() { talqo_again "$user" --toggle; }

# One take driven by toggle: the first starts the recording, speech is
# played, the second stops it; waits for the scripted model's result after
# line $mark of the user's log.
toggled_take() {
  local label=$1
  must "$label: the toggle failed" toggle
  must "$label: no recording" wait_for 20 log_has "$user" "record start ok=true" "$mark"
  speak "Salom dunyo. Bugun havo juda yaxshi." || fail "$label: speech was not played"
  toggle || fail "$label: the toggle failed"
  must "$label: no result line" wait_for 60 log_has "$user" "natija: 'salom dunyo' len=11" "$mark"
}
