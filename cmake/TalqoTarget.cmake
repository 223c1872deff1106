# Common settings for Talqo's own targets: warnings on, include root at src/.
function(talqo_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra ${TALQO_SANITIZER_COMPILE_OPTIONS})
  if(TALQO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# talqo_add_library(name SOURCES... [LINK libs...]): a static library whose
# headers are included as "folder/File.h" from src/.
function(talqo_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  talqo_target_defaults(${name})
endfunction()
