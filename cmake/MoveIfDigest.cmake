# cmake -DINPUT=file -DOUTPUT=file -DSHA256=hex -P MoveIfDigest.cmake
# Renames INPUT to OUTPUT when its SHA-256 is SHA256; else deletes it and fails.
file(SHA256 "${INPUT}" _digest)
if(NOT _digest STREQUAL SHA256)
  file(REMOVE "${INPUT}")
  message(FATAL_ERROR "${INPUT} has SHA-256 ${_digest}, expected ${SHA256}; the conversion is not faithful")
endif()
file(RENAME "${INPUT}" "${OUTPUT}")
