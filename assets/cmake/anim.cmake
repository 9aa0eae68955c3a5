# Skeletal animation data (found marks, hint and tutorial pointers, the rabbit) is authored XML,
# staged as it is; the game reads it from anim/ at run time.
file(GLOB QUILLMERE_ANIM_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/anim/*.xml)
foreach(source ${QUILLMERE_ANIM_FILES})
  get_filename_component(name ${source} NAME)
  set(out ${QUILLMERE_ASSET_OUT}/anim/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
    DEPENDS ${source}
    COMMENT "Staging anim/${name}")
  set_property(GLOBAL APPEND PROPERTY QUILLMERE_ASSET_OUTPUTS ${out})
endforeach()
