# Fonts come from the system packages fonts-dejavu-core and fonts-wqy-microhei (installed by
# scripts/setup.sh); each licence is staged beside its font.
set(QUILLMERE_FONT_DIR ${QUILLMERE_ASSET_OUT}/fonts)
set(QUILLMERE_FONT_COPIES
  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf|DejaVuSans.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf|DejaVuSans-Bold.ttf"
  "/usr/share/doc/fonts-dejavu-core/copyright|DejaVuSans-LICENSE.txt"
  "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc|wqy-microhei.ttc"
  "/usr/share/doc/fonts-wqy-microhei/copyright|wqy-microhei-LICENSE.txt")

# An install links to the system's files instead of copying them (cmake/packaging.cmake).
set_property(GLOBAL PROPERTY QUILLMERE_FONT_COPIES ${QUILLMERE_FONT_COPIES})

foreach(entry ${QUILLMERE_FONT_COPIES})
  string(REPLACE "|" ";" pair ${entry})
  list(GET pair 0 source)
  list(GET pair 1 name)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "Font file ${source} is missing; run scripts/setup.sh to install the font packages.")
  endif()
  add_custom_command(OUTPUT ${QUILLMERE_FONT_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${QUILLMERE_FONT_DIR}/${name}
    DEPENDS ${source}
    COMMENT "Staging fonts/${name}")
  set_property(GLOBAL APPEND PROPERTY QUILLMERE_ASSET_OUTPUTS ${QUILLMERE_FONT_DIR}/${name})
endforeach()
