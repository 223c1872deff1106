# cpack -G DEB: a Debian package of the installation, its library
# dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME talqo)
set(CPACK_PACKAGE_VENDOR "Talqo")
set(CPACK_PACKAGE_CONTACT "Talqo maintainers <maintainers@talqo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "offline dictation for Uzbek")
set(CPACK_PACKAGE_DESCRIPTION
  "Talqo lives in the system tray. Press a global hotkey, speak, press it again:\n\
the speech is recognised on this machine by a whisper-family model and the\n\
text is pasted or typed into the focused application. Audio and video files\n\
can be transcribed too. The model is downloaded once at first start.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY talqo)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the SVG icon engine, xdg-open for
# the log file, and the sound server.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, xdg-utils")
# The Vulkan loader and Mesa's drivers let recognition run on the GPU; without
# them the Vulkan module does not load and the processor recognises.
# The sound server listed first is the one a machine without any gets: the
# default of the release's desktops, PulseAudio on Debian 12 (KDE's) and
# PipeWire from Debian 13 on.
cmake_host_system_information(RESULT _talqo_codename QUERY DISTRIB_VERSION_CODENAME)
if(_talqo_codename STREQUAL "bookworm")
  set(_talqo_sound_server "pulseaudio | pipewire-pulse")
else()
  set(_talqo_sound_server "pipewire-pulse | pulseaudio")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${_talqo_sound_server}, libvulkan1, mesa-vulkan-drivers, qt6-translations-l10n")
# Typing and pasting into native windows of wlroots Wayland compositors.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wtype, wl-clipboard")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake")
include(CPack)
