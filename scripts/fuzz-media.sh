#!/usr/bin/env bash
# Maintenance, not CI: fuzzes the media reader with libFuzzer for a bounded
# time over a corpus of small media files made here with ffmpeg and espeak-ng.
#   scripts/fuzz-media.sh [SECONDS]        (default 600)
# One input may take a while on a busy machine under the sanitizers: an input
# counts as hung only after two minutes.
# Needs clang. Builds into build-fuzz (AddressSanitizer + UBSan + libFuzzer);
# crashing inputs land in build-fuzz/fuzz-artifacts/, the grown corpus stays in
# build-fuzz/fuzz-corpus/ for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build=${TALQO_FUZZ_BUILD_DIR:-build-fuzz}
export CCACHE_BASEDIR="$PWD"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DTALQO_FUZZ=ON -DTALQO_ASAN=ON -DTALQO_WERROR=ON >/dev/null
cmake --build "$build" --target fuzz_media_reader

corpus="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"
if [ -z "$(ls -A "$corpus")" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  espeak-ng -v uz -w "$work/speech.wav" "salom dunyo, bu sinov" 2>/dev/null \
    || ffmpeg -v error -f lavfi -i "sine=f=440:d=2" "$work/speech.wav"
  encode() { ffmpeg -v error -y "$@"; }
  encode -i "$work/speech.wav" -t 2 -ar 8000 "$corpus/a.wav"
  encode -i "$work/speech.wav" -t 2 -c:a libmp3lame -b:a 32k "$corpus/a.mp3"
  encode -i "$work/speech.wav" -t 2 -c:a aac -b:a 32k "$corpus/a.m4a"
  encode -i "$work/speech.wav" -t 2 -c:a aac -b:a 32k -f adts "$corpus/a.aac"
  encode -i "$work/speech.wav" -t 2 -c:a libvorbis "$corpus/a.ogg"
  encode -i "$work/speech.wav" -t 2 -c:a libopus -b:a 12k "$corpus/a.opus"
  encode -i "$work/speech.wav" -t 2 -c:a flac "$corpus/a.flac"
  encode -f lavfi -i "color=c=black:s=32x32:d=1" -i "$work/speech.wav" -t 1 -c:v libx264 -c:a aac \
    -shortest "$corpus/a.mp4"
  encode -i "$work/speech.wav" -f lavfi -i "sine=f=300:d=1" -map 0:a -map 1:a -t 1 -c:a libopus \
    "$corpus/two.mkv"
  encode -f lavfi -i "color=c=black:s=32x32:d=1" -c:v libx264 "$corpus/silent.mp4"
  head -c 3000 "$corpus/a.mp3" >"$corpus/truncated.mp3"
  printf 'not a sound file\n' >"$corpus/text.mp3"
  # Keep the seeds small: libFuzzer mutates better and faster.
  find "$corpus" -size +64k -delete
fi

ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} "$build/tests/fuzz/fuzz_media_reader" \
  -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus"
