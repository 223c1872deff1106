#!/usr/bin/env bash
# Builds Talqo's Debian package for one Debian release in a clean root made
# from Debian's archive, tests it there, and installs it in a second fresh
# root of the same release, where `talqo --transcribe` must transcribe a take:
#   scripts/package.sh bookworm|trixie
# The package lands in build-packages/ as talqo_<version>~deb12_amd64.deb or
# ~deb13. Runs as root (mmdebstrap, chroot, mount namespaces). Kept between
# runs under ~/.cache/talqo ($TALQO_CACHE_DIR): the base root of each release
# (roots/<release>-base.tar), the same with the build packages installed, and
# per release the compiler cache and ggml's shader cache.
set -euo pipefail
cd "$(dirname "$0")/.."

release=${1:-}
case $release in
  bookworm) suffix=deb12 ;;
  trixie) suffix=deb13 ;;
  *)
    echo "usage: scripts/package.sh bookworm|trixie" >&2
    exit 2
    ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "package: run as root (mmdebstrap and chroot)" >&2; exit 1; }
for tool in mmdebstrap unshare chroot; do
  command -v "$tool" >/dev/null || { echo "package: $tool is missing (apt-get install mmdebstrap)" >&2; exit 1; }
done

say() { echo "== package $release: $*"; }

# The archive this machine's apt uses, for the other release too.
mirror=${TALQO_MIRROR:-$(apt-get indextargets --format '$(REPO_URI)' 2>/dev/null | grep -m1 '/debian/$' || true)}
mirror=${mirror:-http://deb.debian.org/debian/}
security=${TALQO_SECURITY_MIRROR:-${mirror%/debian/}/debian-security/}
jobs=${TALQO_JOBS:-$(nproc)}

cache=${TALQO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/talqo}
roots=$cache/roots
release_cache=$cache/$release
out=$PWD/build-packages
mkdir -p "$roots" "$release_cache/ccache" "$release_cache/talqo" "$out"

work=$(mktemp -d /var/tmp/talqo-package.XXXXXX)
# The roots' mounts live in namespaces that end with their commands, so
# nothing is mounted under $work when it is removed.
trap 'rm -rf --one-file-system "$work"' EXIT

# whisper.cpp's and Silero's pinned tarballs, fetched here (npm stays out of
# the roots) into the cache the build root sees.
TALQO_CACHE_DIR=$release_cache/talqo scripts/setup.sh --fetch >/dev/null

base=$roots/$release-base.tar
if [ ! -f "$base" ]; then
  say "making the base root from $mirror"
  mmdebstrap --variant=apt --format=tar --include=ca-certificates "$release" "$base.part" \
    "deb $mirror $release main" "deb $mirror $release-updates main" \
    "deb $security $release-security main" >"$work/mmdebstrap.log" 2>&1 || {
    tail -n 30 "$work/mmdebstrap.log" >&2
    rm -f "$base.part"
    echo "package: mmdebstrap could not make the $release root" >&2
    exit 1
  }
  mv "$base.part" "$base"
fi

# unpack TARBALL DIR
unpack() {
  mkdir -p "$2"
  tar -xf "$1" -C "$2" --numeric-owner
  cp /etc/resolv.conf "$2/etc/resolv.conf"
}

# in_root DIR [--bind HOST:INSIDE]... -- COMMAND...: runs COMMAND as root
# in the root DIR, with /dev, /proc and /sys, and the folders given bound in.
in_root() {
  local dir=$1
  shift
  local binds=()
  while [ "$1" != -- ]; do
    binds+=("$2")
    shift 2
  done
  shift
  unshare --mount --propagation private -- bash -euc '
    dir=$1 count=$2
    shift 2
    # The root is a mount point of its own, so namespaces made inside work.
    mount --bind "$dir" "$dir"
    mount --rbind /dev "$dir/dev"
    mount -t proc proc "$dir/proc"
    mount --rbind /sys "$dir/sys"
    mount -t tmpfs tmpfs "$dir/tmp"
    for ((i = 0; i < count; i++)); do
      mkdir -p "$dir${1#*:}"
      mount --bind "${1%%:*}" "$dir${1#*:}"
      shift
    done
    exec chroot "$dir" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
  ' _ "$dir" "${#binds[@]}" "${binds[@]}" "$@"
}

# The sources as they are in this checkout, committed or not, without what
# git ignores (build folders).
copy_sources() {
  mkdir -p "$1"
  git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$1"
}

# The build root: the base with the build packages, kept as a tarball named
# after setup.sh, so a second run installs nothing.
packages_digest=$(sha256sum <scripts/setup.sh | cut -c1-16)
build_tar=$roots/$release-build-$packages_digest.tar
root=$work/build-root
if [ -f "$build_tar" ]; then
  unpack "$build_tar" "$root"
else
  say "installing the build packages"
  unpack "$base" "$root"
  copy_sources "$root/src"
  in_root "$root" --bind "$release_cache/talqo:/cache/talqo" -- \
    bash -c 'cd /src && TALQO_CACHE_DIR=/cache/talqo scripts/setup.sh --build && apt-get clean'
  rm -rf "$root/src"
  rm -f "$roots/$release"-build-*.tar
  tar -cf "$build_tar.part" -C "$root" --numeric-owner --exclude=./etc/resolv.conf . && mv "$build_tar.part" "$build_tar"
fi
rm -rf "$root/src"
copy_sources "$root/src"
mkdir -p "$work/result"

say "building and testing in a clean $release root"
in_root "$root" --bind "$release_cache/talqo:/cache/talqo" --bind "$release_cache/ccache:/cache/ccache" \
  --bind "$work/result:/result" -- bash -euo pipefail -c '
  suffix=$1 jobs=$2
  export TALQO_CACHE_DIR=/cache/talqo CCACHE_DIR=/cache/ccache CCACHE_BASEDIR=/src CCACHE_NOHASHDIR=1
  cd /src
  scripts/setup.sh --build
  # Every package the whole suite needs exists under this release'\''s name.
  apt-get update -qq
  apt-get install -s --no-install-recommends $(scripts/setup.sh --list) >/dev/null
  cmake -S . -B /src/build -G Ninja -DTALQO_WERROR=ON -DTALQO_BUILD_BENCH=OFF -DTALQO_VULKAN=ON -DTALQO_CPU_VARIANTS=ON
  # Talqo'\''s own files first, so an error in them shows before ggml'\''s long
  # build; -k 0: one run shows every compile error, and the caches keep the rest.
  ninja -C /src/build -j"$jobs" -k 0 $(ninja -C /src/build -t targets all | sed -n "s#^\(\(src\|tests\|tools\)/[^:]*\.o\): .*#\1#p")
  cmake --build /src/build -j"$jobs" -- -k 0
  # The tests that need no display or sound server.
  ctest --test-dir /src/build --output-on-failure -j"$jobs" -LE "audio|pipewire|x11|wayland|gnome|kde|busy|bench"
  version=$(sed -n "s/^set(CPACK_PACKAGE_VERSION \"\(.*\)\")$/\1/p" /src/build/CPackConfig.cmake)
  cpack -G DEB --config /src/build/CPackConfig.cmake -B /src/build/package -D "CPACK_DEBIAN_PACKAGE_VERSION=$version~$suffix"
  deb=$(ls /src/build/package/talqo_*.deb)
  lintian --fail-on error "$deb"
  cp "$deb" /result/
  # A take and a tiny model for the installed program.
  cp /src/build/tests/recognition/models/scripted.bin /result/
  espeak-ng -v uz -w /tmp/take.wav "salom dunyo, bugun havo juda yaxshi"
  ffmpeg -nostdin -v error -i /tmp/take.wav -c:a libmp3lame /result/take.mp3
  ccache --show-stats | grep -E "Hits|Misses" || true
' _ "$suffix" "$jobs"
rm -rf "$root"

deb=$(cd "$work/result" && ls talqo_*.deb)
say "installing $deb in a fresh $release root"
root=$work/install-root
unpack "$base" "$root"
mkdir -p "$root/check"
cp "$work/result/$deb" "$work/result/scripted.bin" "$work/result/take.mp3" "$root/check/"
in_root "$root" -- bash -euo pipefail -c '
  deb=$1
  apt-get update -qq
  apt-get install -y -qq "/check/$deb" >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; exit 1; }
  export HOME=/tmp/home
  mkdir -p "$HOME"
  talqo --version
  text=$(talqo --transcribe /check/take.mp3 --model /check/scripted.bin </dev/null)
  if [ "$text" != "salom dunyo" ]; then
    echo "package: talqo --transcribe gave \"$text\"" >&2
    exit 1
  fi
  echo "talqo --transcribe: $text"
  dpkg-query -W -f="Depends: \${Depends}\n" talqo
' _ "$deb"

cp "$work/result/$deb" "$out/"
say "ok: $out/$deb ($(du -k "$out/$deb" | cut -f1) KiB)"
