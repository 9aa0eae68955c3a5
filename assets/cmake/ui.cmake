# Interface art: every assets/ui/*.svg becomes a PNG of the same name at its drawn size, and
# the nine-slice borders travel with it.
set(QUILLMERE_UI_SOURCE ${PROJECT_SOURCE_DIR}/assets/ui)
set(QUILLMERE_UI_DIR ${QUILLMERE_ASSET_OUT}/ui)
file(GLOB QUILLMERE_UI_SVGS CONFIGURE_DEPENDS ${QUILLMERE_UI_SOURCE}/*.svg)

foreach(svg ${QUILLMERE_UI_SVGS})
  get_filename_component(name ${svg} NAME_WE)
  set(png ${QUILLMERE_UI_DIR}/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLMERE_UI_DIR}
    COMMAND svgrender ${svg} ${png}
    DEPENDS svgrender ${svg}
    COMMENT "Rendering ui/${name}.png")
  set_property(GLOBAL APPEND PROPERTY QUILLMERE_ASSET_OUTPUTS ${png})
endforeach()

add_custom_command(OUTPUT ${QUILLMERE_UI_DIR}/slices.xml
  COMMAND ${CMAKE_COMMAND} -E copy ${QUILLMERE_UI_SOURCE}/slices.xml ${QUILLMERE_UI_DIR}/slices.xml
  DEPENDS ${QUILLMERE_UI_SOURCE}/slices.xml
  COMMENT "Staging ui/slices.xml")
set_property(GLOBAL APPEND PROPERTY QUILLMERE_ASSET_OUTPUTS ${QUILLMERE_UI_DIR}/slices.xml)

# The window icon: the application icon (the mascot's head) at 128 px.
set(window_icon ${QUILLMERE_UI_DIR}/window_icon.png)
add_custom_command(OUTPUT ${window_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLMERE_UI_DIR}
  COMMAND svgrender ${PROJECT_SOURCE_DIR}/packaging/quillmere.svg ${window_icon} 2
  DEPENDS svgrender ${PROJECT_SOURCE_DIR}/packaging/quillmere.svg
  COMMENT "Rendering ui/window_icon.png")
set_property(GLOBAL APPEND PROPERTY QUILLMERE_ASSET_OUTPUTS ${window_icon})
