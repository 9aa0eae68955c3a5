# The browser build's libraries (configured by emcmake; scripts/web.sh does it all): the static
# WebAssembly libraries that scripts/web/libs.sh builds from Debian's sources into one prefix,
# as imported targets named as the desktop build's pkg-config and package targets, so the
# layers link them the same way.
set(QUILLMERE_WEB_PREFIX "${CMAKE_BINARY_DIR}/../prefix" CACHE PATH
  "Install prefix of the browser build's libraries (scripts/web/libs.sh)")
get_filename_component(QUILLMERE_WEB_PREFIX "${QUILLMERE_WEB_PREFIX}" ABSOLUTE)
if(NOT EXISTS "${QUILLMERE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${QUILLMERE_WEB_PREFIX}: run scripts/web/libs.sh")
endif()

# quill_web_library(TARGET [ARCHIVE...] [USES TARGET...])
function(quill_web_library target)
  cmake_parse_arguments(L "" "" "USES" ${ARGN})
  set(libs "")
  foreach(a ${L_UNPARSED_ARGUMENTS})
    set(file "${QUILLMERE_WEB_PREFIX}/lib/lib${a}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "Missing ${file}: run scripts/web/libs.sh")
    endif()
    list(APPEND libs "${file}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${QUILLMERE_WEB_PREFIX}/include;${QUILLMERE_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${libs};${L_USES}")
endfunction()

quill_web_library(PkgConfig::SDL2 SDL2)
quill_web_library(PkgConfig::SDL2_IMAGE SDL2_image png16 z USES PkgConfig::SDL2)
quill_web_library(PkgConfig::SDL2_TTF SDL2_ttf harfbuzz freetype z USES PkgConfig::SDL2)
quill_web_library(PkgConfig::SDL2_MIXER SDL2_mixer vorbisfile vorbis ogg USES PkgConfig::SDL2)
quill_web_library(pugixml::pugixml pugixml)
quill_web_library(nlohmann_json::nlohmann_json)
# One thread, the browser's.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Every file that throws or catches does so as on the desktop (a broken file is an exception
# where it is loaded); WebAssembly SIMD carries the blitter's SSE2 code; tail calls carry the
# sequences' hand-over from one coroutine to the next. The coroutines come from libc++'s
# experimental header here, which clang 14 warns about on every use.
add_compile_options(-fexceptions -msimd128 -msse2 -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -mtail-call)
