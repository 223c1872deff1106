# Pinned source tarballs: scripts/fetch-npm.sh puts them into the cache
# folder; the build checks each again before it unpacks anything from it.
if(DEFINED ENV{TALQO_CACHE_DIR})
  set(_talqo_cache_default "$ENV{TALQO_CACHE_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_talqo_cache_default "$ENV{XDG_CACHE_HOME}/talqo")
else()
  set(_talqo_cache_default "$ENV{HOME}/.cache/talqo")
endif()

# talqo_pinned_tarball(VAR FILE SHA256 DESCRIPTION): VAR (a cache entry,
# FILE in the cache folder by default) must exist and have the digest, or
# configuring stops with what to do.
function(talqo_pinned_tarball var file sha256 description)
  set(${var} "${_talqo_cache_default}/${file}" CACHE FILEPATH "${description}")
  set(path "${${var}}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${description} not found at ${path}; run scripts/setup.sh first")
  endif()
  file(SHA256 "${path}" actual)
  if(NOT actual STREQUAL sha256)
    message(FATAL_ERROR "${path} has SHA-256 ${actual}, expected ${sha256}; refusing to build with it. "
                        "Delete it and run scripts/setup.sh again.")
  endif()
endfunction()
