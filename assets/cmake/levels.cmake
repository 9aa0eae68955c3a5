# Level pictures: every assets/levels/<LocationID>.svg is exported (layer PNGs and the picture
# description) and imported (the level file with its masks and looks, and the recoloured copies
# it makes) into levels/<LocationID>/. Each
# level is its own pair of steps, so a changed picture redoes only that level.
#
# The tools link the whole game library, so a step depends on the tool's own sources and the
# few game sources it runs (level file, picture description, XML records) instead of on the tool
# binary: editing unrelated game code relinks the tools without redoing every level.
set(QUILLMERE_LEVEL_SOURCE ${PROJECT_SOURCE_DIR}/assets/levels)
set(QUILLMERE_LEVEL_DIR ${QUILLMERE_ASSET_OUT}/levels)
set(QUILLMERE_TAP_MARGIN 12 CACHE STRING "Pixels every item's tap area reaches beyond its ink")
# Written only when the value changes, so changing the margin redoes every import and nothing else.
set(QUILLMERE_TAP_MARGIN_STAMP ${CMAKE_CURRENT_BINARY_DIR}/tap_margin.txt)
file(CONFIGURE OUTPUT ${QUILLMERE_TAP_MARGIN_STAMP} CONTENT "${QUILLMERE_TAP_MARGIN}\n")
file(GLOB QUILLMERE_LEVEL_SVGS CONFIGURE_DEPENDS ${QUILLMERE_LEVEL_SOURCE}/*.svg)
list(SORT QUILLMERE_LEVEL_SVGS)

file(GLOB QUILLMERE_LEVEL_RECORD_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/differences/photoshop_hog.*
  ${PROJECT_SOURCE_DIR}/src/differences/difference_kind.*
  ${PROJECT_SOURCE_DIR}/src/platform/engine/xml/*)
file(GLOB QUILLMERE_HOGEXPORT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/hogexport/*)
file(GLOB QUILLMERE_HOGIMPORT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/hogimport/*
  ${PROJECT_SOURCE_DIR}/src/differences/level_file.*)

set(level_outputs "")
foreach(svg ${QUILLMERE_LEVEL_SVGS})
  get_filename_component(name ${svg} NAME_WE)
  set(dir ${QUILLMERE_LEVEL_DIR}/${name})
  add_custom_command(OUTPUT ${dir}/${name}.xml
    COMMAND $<TARGET_FILE:hogexport> ${svg} -o ${dir}
    DEPENDS ${svg} ${QUILLMERE_HOGEXPORT_SOURCES} ${QUILLMERE_LEVEL_RECORD_SOURCES}
    COMMENT "Exporting levels/${name} layers"
    VERBATIM)
  add_custom_command(OUTPUT ${dir}/${name}.level
    COMMAND $<TARGET_FILE:hogimport> ${dir}/${name}.xml -o ${dir}/${name}.level
            --margin ${QUILLMERE_TAP_MARGIN}
    DEPENDS ${dir}/${name}.xml ${QUILLMERE_HOGIMPORT_SOURCES} ${QUILLMERE_LEVEL_RECORD_SOURCES}
            ${QUILLMERE_TAP_MARGIN_STAMP}
    COMMENT "Importing levels/${name}"
    VERBATIM)
  list(APPEND level_outputs ${dir}/${name}.xml ${dir}/${name}.level)
endforeach()

# The steps live in a target of their own that waits for both tools; the staged assets wait for
# it once the assets target exists (it is made after every step file is read).
add_custom_target(levels DEPENDS ${level_outputs})
add_dependencies(levels hogexport hogimport)
cmake_language(DEFER CALL add_dependencies assets levels)
