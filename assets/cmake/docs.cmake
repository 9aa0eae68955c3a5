# Documents the game shows itself (the privacy policy, rendered into a local page when the
# player opens it), staged as they are under docs/.
set(QUILLMERE_DOC_FILES privacy.md)
foreach(name ${QUILLMERE_DOC_FILES})
  set(source ${PROJECT_SOURCE_DIR}/docs/${name})
  set(out ${QUILLMERE_ASSET_OUT}/docs/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
    DEPENDS ${source}
    COMMENT "Staging docs/${name}")
  set_property(GLOBAL APPEND PROPERTY QUILLMERE_ASSET_OUTPUTS ${out})
endforeach()
