# Clips of the clip player (controls, dialog panels) are authored XML in anim/clips/, staged as
# they are; the game reads them from anim/clips/ at run time.
file(GLOB QUILLMERE_CLIP_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/anim/clips/*.xml)
foreach(source ${QUILLMERE_CLIP_FILES})
  get_filename_component(name ${source} NAME)
  set(out ${QUILLMERE_ASSET_OUT}/anim/clips/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
    DEPENDS ${source}
    COMMENT "Staging anim/clips/${name}")
  set_property(GLOBAL APPEND PROPERTY QUILLMERE_ASSET_OUTPUTS ${out})
endforeach()
