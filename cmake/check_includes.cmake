# Fails when a source of one layer includes a header it must not see. Run at build time by the
# layer's check target:
#   cmake -DLAYER=name -DROOT=dir -DFORBIDDEN=regex -DSTAMP=file -P check_includes.cmake
file(GLOB_RECURSE sources ${ROOT}/*.cpp ${ROOT}/*.hpp)
set(bad "")
foreach(src ${sources})
  file(STRINGS ${src} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "${FORBIDDEN}")
      file(RELATIVE_PATH rel ${ROOT} ${src})
      string(APPEND bad "\n  ${rel}: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "The ${LAYER} layer may not include these:${bad}")
endif()
file(TOUCH ${STAMP})
