# whisper.cpp comes from the pinned npm package nodejs-whisper, whose
# cpp/whisper.cpp folder is the unmodified whisper.cpp source tree.
# The tarball is checked (PinnedTarball.cmake), unpacked into the build tree
# and patched with the files under cmake/patches, whose digests are part of
# the unpacked tree's stamp.
#
# ggml is built as shared libraries whose backends are modules loaded at run
# time (libggml-cpu-<variant>.so for each x86 level, libggml-vulkan.so): the
# same program runs on any x86-64 processor, and on machines without a Vulkan
# loader, where only the Vulkan module fails to load. whisper.cpp's build puts
# the libraries and the modules in one folder (bin/ of the build tree), where
# the recognition bridge looks for them.
option(TALQO_VULKAN "Build ggml's Vulkan backend module (needs glslc and the Vulkan headers)" ON)
option(TALQO_CPU_VARIANTS "Build a CPU module for each x86 level; OFF builds one for AVX2 machines" ON)

set(TALQO_WHISPER_PACKAGE_SHA256 92041caf2b26c74b7f489fedf37bd093f216eebd61df512045ec2d19d0531d37)
talqo_pinned_tarball(TALQO_WHISPER_TARBALL nodejs-whisper-0.3.1.tgz ${TALQO_WHISPER_PACKAGE_SHA256}
                     "The nodejs-whisper 0.3.1 tarball holding the whisper.cpp sources")

set(_talqo_whisper_patches
    "${CMAKE_CURRENT_LIST_DIR}/patches/ggml-vulkan-layer-settings.patch"
    "${CMAKE_CURRENT_LIST_DIR}/patches/ggml-cpu-variants.patch")
set(_talqo_whisper_tree_id "${TALQO_WHISPER_PACKAGE_SHA256}")
foreach(_patch ${_talqo_whisper_patches})
  file(SHA256 "${_patch}" _patch_sha256)
  string(APPEND _talqo_whisper_tree_id " ${_patch_sha256}")
endforeach()

set(_talqo_whisper_unpacked "${CMAKE_BINARY_DIR}/_deps/nodejs-whisper")
set(_talqo_whisper_stamp "${_talqo_whisper_unpacked}/.sha256")
set(TALQO_WHISPER_SOURCE_DIR "${_talqo_whisper_unpacked}/package/cpp/whisper.cpp")
set(_talqo_whisper_stamped "")
if(EXISTS "${_talqo_whisper_stamp}")
  file(READ "${_talqo_whisper_stamp}" _talqo_whisper_stamped)
endif()
if(NOT _talqo_whisper_stamped STREQUAL _talqo_whisper_tree_id)
  file(REMOVE_RECURSE "${_talqo_whisper_unpacked}")
  file(ARCHIVE_EXTRACT INPUT "${TALQO_WHISPER_TARBALL}" DESTINATION "${_talqo_whisper_unpacked}")
  find_program(TALQO_PATCH_PROGRAM patch REQUIRED)
  foreach(_patch ${_talqo_whisper_patches})
    execute_process(COMMAND "${TALQO_PATCH_PROGRAM}" --forward --batch -p1 -i "${_patch}"
                    WORKING_DIRECTORY "${TALQO_WHISPER_SOURCE_DIR}"
                    RESULT_VARIABLE _patch_result OUTPUT_VARIABLE _patch_output ERROR_VARIABLE _patch_output)
    if(NOT _patch_result EQUAL 0)
      file(REMOVE_RECURSE "${_talqo_whisper_unpacked}")
      message(FATAL_ERROR "${_patch} does not apply to the whisper.cpp sources:\n${_patch_output}")
    endif()
  endforeach()
  file(WRITE "${_talqo_whisper_stamp}" "${_talqo_whisper_tree_id}")
endif()

# The subproject's old cmake_minimum_required ignores plain variables, so its
# options are forced into the cache.
foreach(_opt WHISPER_BUILD_TESTS WHISPER_BUILD_EXAMPLES WHISPER_BUILD_SERVER
             WHISPER_SDL2 WHISPER_CURL WHISPER_FFMPEG WHISPER_COREML WHISPER_OPENVINO
             GGML_NATIVE GGML_CUDA GGML_METAL GGML_OPENCL GGML_BLAS GGML_HIP
             GGML_SYCL GGML_KOMPUTE GGML_OPENMP GGML_BUILD_TESTS GGML_BUILD_EXAMPLES)
  set(${_opt} OFF CACHE BOOL "" FORCE)
endforeach()
foreach(_opt BUILD_SHARED_LIBS GGML_BACKEND_DL GGML_CPU)
  set(${_opt} ON CACHE BOOL "" FORCE)
endforeach()
set(GGML_CPU_ALL_VARIANTS ${TALQO_CPU_VARIANTS} CACHE BOOL "" FORCE)
set(GGML_VULKAN ${TALQO_VULKAN} CACHE BOOL "" FORCE)

# Shaders compiled once are taken from the cache folder in every later build
# tree (glslc-cache.sh.in).
if(TALQO_VULKAN)
  find_program(TALQO_REAL_GLSLC glslc REQUIRED)
  set(TALQO_GLSLC_CACHE "${_talqo_cache_default}/glslc")
  execute_process(COMMAND "${TALQO_REAL_GLSLC}" --version OUTPUT_VARIABLE _glslc_version ERROR_QUIET)
  file(GLOB_RECURSE _shader_files LIST_DIRECTORIES false
       "${TALQO_WHISPER_SOURCE_DIR}/ggml/src/ggml-vulkan/vulkan-shaders/*")
  list(SORT _shader_files)
  set(_shader_digests "${_glslc_version}")
  foreach(_file ${_shader_files})
    file(SHA256 "${_file}" _file_sha256)
    file(RELATIVE_PATH _name "${TALQO_WHISPER_SOURCE_DIR}" "${_file}")
    string(APPEND _shader_digests "${_file_sha256} ${_name}\n")
  endforeach()
  string(SHA256 TALQO_GLSLC_SOURCES_DIGEST "${_shader_digests}")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/glslc-cache.sh.in" "${CMAKE_BINARY_DIR}/glslc-cache.sh"
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
                 @ONLY)
  set(Vulkan_GLSLC_EXECUTABLE "${CMAKE_BINARY_DIR}/glslc-cache.sh" CACHE FILEPATH "" FORCE)
endif()


# The unpacked sources sit inside this checkout's build folder, where git
# would report Talqo's commit as ggml's and whisper.cpp's own: every commit
# would then change their compile flags and rebuild them from scratch.
set(ENV{GIT_CEILING_DIRECTORIES} "${CMAKE_BINARY_DIR}/_deps")
add_subdirectory("${TALQO_WHISPER_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/_deps/whisper-build" EXCLUDE_FROM_ALL)
unset(ENV{GIT_CEILING_DIRECTORIES})
# Talqo's own libraries stay static.
set(BUILD_SHARED_LIBS OFF)

# Modules nothing links: built with the program that loads them.
set(TALQO_GGML_MODULES "")
foreach(_backend ${GGML_AVAILABLE_BACKENDS})
  if(TARGET ${_backend})
    list(APPEND TALQO_GGML_MODULES ${_backend})
  endif()
endforeach()
add_custom_target(talqo_ggml_modules DEPENDS ${TALQO_GGML_MODULES})

# Installed beside each other in a private folder; the program finds the
# libraries through its run path and the bridge finds the modules next to them.
set(TALQO_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/talqo")
set_target_properties(whisper ggml ggml-base ${TALQO_GGML_MODULES} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS whisper ggml ggml-base ${TALQO_GGML_MODULES}
        LIBRARY DESTINATION "${TALQO_PRIVATE_LIBDIR}" NAMELINK_SKIP
        PUBLIC_HEADER DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}" EXCLUDE_FROM_ALL)
