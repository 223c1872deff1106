#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a desktop needs
# from it:
#   check-install.sh layout BUILD_DIR   the files, the desktop entry, the program runs
#   check-install.sh deb BUILD_DIR      the Debian package, its dependencies and lintian
set -euo pipefail
# Uzbek texts, whatever the machine's language.
export LANGUAGE= LC_ALL=C.UTF-8

mode=${1:?layout or deb}
build=${2:?build folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "install: $*" >&2
  exit 1
}

root=$work/root
cmake --install "$build" --prefix "$root/usr" --strip >"$work/install.log" || {
  cat "$work/install.log" >&2
  fail "cmake --install failed"
}

case $mode in
  layout)
    for file in bin/talqo share/applications/talqo.desktop share/icons/hicolor/scalable/apps/talqo.svg \
      share/man/man1/talqo.1.gz share/doc/talqo/copyright; do
      [ -f "$root/usr/$file" ] || fail "missing $file"
    done
    [ -x "$root/usr/bin/talqo" ] || fail "bin/talqo is not executable"
    [ -d "$root/usr/share/talqo" ] || fail "missing the model folder share/talqo"

    desktop=$root/usr/share/applications/talqo.desktop
    desktop-file-validate "$desktop" || fail "desktop-file-validate refused the desktop entry"
    grep -qx 'Exec=talqo %F' "$desktop" || fail "the desktop entry does not hand files over (%F)"
    grep -q '^MimeType=.*audio/mpeg;.*video/mp4;' "$desktop" || fail "the desktop entry lacks audio/video types"
    grep -qx 'Icon=talqo' "$desktop" || fail "the desktop entry does not name the icon"
    head -c 200 "$root/usr/share/icons/hicolor/scalable/apps/talqo.svg" | grep -q '<svg' || fail "the icon is no SVG"
    gzip -t "$root/usr/share/man/man1/talqo.1.gz" || fail "the manual page is not gzip"

    # whisper.cpp's libraries and ggml's modules are private, beside each
    # other, found through the program's run path.
    private=$(find "$root/usr/lib" -type d -name talqo | head -n 1)
    [ -n "$private" ] || fail "missing the private library folder lib/<triplet>/talqo"
    for file in libwhisper.so.1 libggml.so.0 libggml-base.so.0; do
      [ -e "$private/$file" ] || fail "missing lib/.../talqo/$file"
    done
    ls "$private"/libggml-cpu*.so >/dev/null 2>&1 || fail "no CPU module in lib/.../talqo"
    if [ -e "$build/bin/libggml-vulkan.so" ] && [ ! -e "$private/libggml-vulkan.so" ]; then
      fail "the Vulkan module was built but not installed"
    fi
    if ldd "$root/usr/bin/talqo" | grep -q 'not found'; then
      fail "bin/talqo does not find its libraries: $(ldd "$root/usr/bin/talqo" | grep 'not found')"
    fi

    # The installed program runs without a display for what needs none.
    "$root/usr/bin/talqo" --version | grep -q '^talqo [0-9]' || fail "talqo --version"
    "$root/usr/bin/talqo" --help | grep -q -- '--toggle' || fail "talqo --help"
    "$root/usr/bin/talqo" --devices | grep -q '^Tanish: ' || fail "talqo --devices"
    if "$root/usr/bin/talqo" --no-such-option 2>"$work/err"; then
      fail "an unknown option was accepted"
    fi
    grep -q "noma'lum parametr" "$work/err" || fail "an unknown option gives no message"
    echo "install: layout ok"
    ;;
  deb)
    # Packages the installation made above, so cpack builds nothing itself.
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" \
      -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=$root/usr;/usr" \
      >"$work/cpack.log" 2>&1 || {
      cat "$work/cpack.log" >&2
      fail "cpack failed"
    }
    deb=$(find "$work/package" -maxdepth 1 -name 'talqo_*.deb' | head -n 1)
    [ -n "$deb" ] || fail "cpack made no .deb"
    dpkg-deb --field "$deb" Depends | tee "$work/depends"
    grep -q 'libqt6widgets6' "$work/depends" || fail "the dependencies do not come from dpkg-shlibdeps"
    dpkg-deb --field "$deb" Recommends | grep -q 'mesa-vulkan-drivers' || fail "the package does not recommend the Vulkan drivers"
    if dpkg-deb --field "$deb" Depends | grep -q 'libvulkan'; then
      fail "the package depends on the Vulkan loader; it must run without one"
    fi
    dpkg-deb --contents "$deb" >"$work/contents"
    for file in ./usr/bin/talqo ./usr/share/applications/talqo.desktop ./usr/share/icons/hicolor/scalable/apps/talqo.svg; do
      grep -q " $file\$" "$work/contents" || fail "the package lacks $file"
    done
    # Only errors fail the package; lintian's warnings are printed.
    if ! lintian --fail-on error "$deb" >"$work/lintian" 2>&1; then
      cat "$work/lintian" >&2
      fail "lintian found errors"
    fi
    cat "$work/lintian"
    echo "install: package $(basename "$deb") ok"
    ;;
  *)
    fail "usage: $0 layout|deb BUILD_DIR"
    ;;
esac
