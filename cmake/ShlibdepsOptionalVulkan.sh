#!/bin/sh
# dpkg-shlibdeps for the package: ggml's Vulkan module is loaded only when
# the system has a Vulkan loader, so the loader it links is recommended
# (Packaging.cmake), not a dependency.
exec dpkg-shlibdeps -xlibvulkan1 "$@"
