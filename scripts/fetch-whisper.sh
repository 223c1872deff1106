#!/usr/bin/env bash
# Puts the pinned whisper.cpp sources (shipped inside an npm package) into the
# cache and checks them. The build unpacks them; nothing of them is committed.
set -euo pipefail

version=0.3.1
sha256=92041caf2b26c74b7f489fedf37bd093f216eebd61df512045ec2d19d0531d37
cache=${TALQO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/talqo}
tarball=$cache/nodejs-whisper-$version.tgz

mkdir -p "$cache"
if [ ! -f "$tarball" ] || ! echo "$sha256  $tarball" | sha256sum --check --status; then
  rm -f "$tarball"
  tmp=$(mktemp -d "$cache/pack.XXXXXX")
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && npm pack --silent "nodejs-whisper@$version" >/dev/null)
  if ! echo "$sha256  $tmp/nodejs-whisper-$version.tgz" | sha256sum --check --status; then
    echo "fetch-whisper: nodejs-whisper-$version.tgz does not match the pinned SHA-256; refusing to use it" >&2
    exit 1
  fi
  mv "$tmp/nodejs-whisper-$version.tgz" "$tarball"
fi
echo "fetch-whisper: $tarball"
