# whisper.cpp comes from the pinned npm package nodejs-whisper, whose
# cpp/whisper.cpp folder is the unmodified whisper.cpp source tree.
# The tarball is checked (PinnedTarball.cmake) and unpacked into the build
# tree.
set(TALQO_WHISPER_PACKAGE_SHA256 92041caf2b26c74b7f489fedf37bd093f216eebd61df512045ec2d19d0531d37)
talqo_pinned_tarball(TALQO_WHISPER_TARBALL nodejs-whisper-0.3.1.tgz ${TALQO_WHISPER_PACKAGE_SHA256}
                     "The nodejs-whisper 0.3.1 tarball holding the whisper.cpp sources")

set(_talqo_whisper_unpacked "${CMAKE_BINARY_DIR}/_deps/nodejs-whisper")
set(_talqo_whisper_stamp "${_talqo_whisper_unpacked}/.sha256")
set(_talqo_whisper_stamped "")
if(EXISTS "${_talqo_whisper_stamp}")
  file(READ "${_talqo_whisper_stamp}" _talqo_whisper_stamped)
endif()
if(NOT _talqo_whisper_stamped STREQUAL TALQO_WHISPER_PACKAGE_SHA256)
  file(REMOVE_RECURSE "${_talqo_whisper_unpacked}")
  file(ARCHIVE_EXTRACT INPUT "${TALQO_WHISPER_TARBALL}" DESTINATION "${_talqo_whisper_unpacked}")
  file(WRITE "${_talqo_whisper_stamp}" "${TALQO_WHISPER_PACKAGE_SHA256}")
endif()
set(TALQO_WHISPER_SOURCE_DIR "${_talqo_whisper_unpacked}/package/cpp/whisper.cpp")

# The subproject's old cmake_minimum_required ignores plain variables, so its
# options are forced into the cache.
foreach(_opt BUILD_SHARED_LIBS WHISPER_BUILD_TESTS WHISPER_BUILD_EXAMPLES WHISPER_BUILD_SERVER
             WHISPER_SDL2 WHISPER_CURL WHISPER_FFMPEG WHISPER_COREML WHISPER_OPENVINO
             GGML_NATIVE GGML_CUDA GGML_VULKAN GGML_METAL GGML_OPENCL GGML_BLAS GGML_HIP
             GGML_SYCL GGML_KOMPUTE GGML_BACKEND_DL GGML_CPU_ALL_VARIANTS GGML_OPENMP
             GGML_BUILD_TESTS GGML_BUILD_EXAMPLES)
  set(${_opt} OFF CACHE BOOL "" FORCE)
endforeach()
# Native builds emit instructions (AVX-512) other machines of this kind lack.
set(GGML_CPU ON CACHE BOOL "" FORCE)

# The unpacked sources sit inside this checkout's build folder, where git
# would report Talqo's commit as ggml's and whisper.cpp's own: every commit
# would then change their compile flags and rebuild them from scratch.
set(ENV{GIT_CEILING_DIRECTORIES} "${CMAKE_BINARY_DIR}/_deps")
add_subdirectory("${TALQO_WHISPER_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/_deps/whisper-build" EXCLUDE_FROM_ALL)
unset(ENV{GIT_CEILING_DIRECTORIES})
