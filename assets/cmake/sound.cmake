# Sound effects, the countdown tick and the music are synthesised by sfxgen, together with the
# sounds.xml table that lists them.
set(QUILLMERE_SOUND_DIR ${QUILLMERE_ASSET_OUT}/sound)
set(QUILLMERE_SOUND_OUTPUTS ${QUILLMERE_SOUND_DIR}/sounds.xml)
foreach(clip click hint hog_end item1 item2 item3 item4 item5 missclick tick music1 music2 music3)
  list(APPEND QUILLMERE_SOUND_OUTPUTS ${QUILLMERE_SOUND_DIR}/${clip}.wav)
endforeach()

add_custom_command(OUTPUT ${QUILLMERE_SOUND_OUTPUTS}
  COMMAND sfxgen ${QUILLMERE_SOUND_DIR}
  DEPENDS sfxgen
  COMMENT "Synthesising sound effects and music")
set_property(GLOBAL APPEND PROPERTY QUILLMERE_ASSET_OUTPUTS ${QUILLMERE_SOUND_OUTPUTS})
