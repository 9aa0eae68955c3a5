# The browser build's page: quillmere.js and quillmere.wasm, the assets of a native build
# packed into quillmere.data (mounted at /assets, where the game looks beside its executable),
# and the page that starts them, all in ${QUILLMERE_WEB_OUT}.
set(QUILLMERE_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/assets" CACHE PATH
  "The built assets to pack (a native build's build/assets)")
set(QUILLMERE_WEB_OUT "${CMAKE_BINARY_DIR}/www")
set(web_dir ${PROJECT_SOURCE_DIR}/src/platform/web/page)
if(NOT EXISTS "${QUILLMERE_WEB_ASSETS}/config/metagame.xml")
  message(FATAL_ERROR "No built assets in ${QUILLMERE_WEB_ASSETS}: build the native assets first "
    "(cmake --build build --target assets)")
endif()

target_compile_definitions(quillmere PRIVATE QUILLMERE_INSTALLED_ASSETS="")
set_target_properties(quillmere PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUILLMERE_WEB_OUT}
  SUFFIX ".js")
target_link_options(quillmere PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV','ccall','addRunDependency','removeRunDependency']"
  --pre-js ${web_dir}/pre.js --js-library ${web_dir}/library.js)
set_property(TARGET quillmere APPEND PROPERTY LINK_DEPENDS ${web_dir}/pre.js ${web_dir}/library.js)

# The assets in two parts (scripts/web/pack.py): what the first frame needs, packed into
# quillmere.data, and packs fetched when needed (each level's pictures, the CJK font) in
# packs/. The music becomes Ogg Vorbis where the native build has made wav2ogg. A change to
# any asset packs them again. The native build keeps its own make files in that folder too;
# they stay out.
set(QUILLMERE_WEB_WAV2OGG "${PROJECT_SOURCE_DIR}/build/tools/wav2ogg/wav2ogg" CACHE FILEPATH
  "The native build's wav2ogg, which makes the browser's music Ogg Vorbis")
set(web_wav2ogg "")
if(EXISTS "${QUILLMERE_WEB_WAV2OGG}")
  set(web_wav2ogg --wav2ogg ${QUILLMERE_WEB_WAV2OGG})
else()
  message(WARNING "No ${QUILLMERE_WEB_WAV2OGG}: the browser's music stays WAV (12 MB more to load)")
endif()
file(GLOB_RECURSE web_asset_files CONFIGURE_DEPENDS ${QUILLMERE_WEB_ASSETS}/*)
list(FILTER web_asset_files EXCLUDE REGEX "/(CMakeFiles/|Makefile$|cmake_install\\.cmake$)")
set(web_stage ${CMAKE_BINARY_DIR}/stage)
add_custom_command(OUTPUT ${QUILLMERE_WEB_OUT}/quillmere.data ${QUILLMERE_WEB_OUT}/quillmere.data.js
    ${QUILLMERE_WEB_OUT}/packs/index.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLMERE_WEB_OUT}
  COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/web/pack.py ${QUILLMERE_WEB_ASSETS} ${web_stage}
    ${QUILLMERE_WEB_OUT}/packs ${web_wav2ogg}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
    python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${QUILLMERE_WEB_OUT}/quillmere.data
    --preload ${web_stage}@/assets --js-output=${QUILLMERE_WEB_OUT}/quillmere.data.js --no-node
  DEPENDS ${web_asset_files} ${PROJECT_SOURCE_DIR}/scripts/web/pack.py
  COMMENT "Packing the assets for the browser" VERBATIM)
add_custom_target(web_assets ALL DEPENDS ${QUILLMERE_WEB_OUT}/quillmere.data)

foreach(f index.html manifest.webmanifest sw.js)
  add_custom_command(OUTPUT ${QUILLMERE_WEB_OUT}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/${f} ${QUILLMERE_WEB_OUT}/${f}
    DEPENDS ${web_dir}/${f} COMMENT "Staging ${f}")
  add_custom_target(web_page_${f} ALL DEPENDS ${QUILLMERE_WEB_OUT}/${f})
endforeach()

# The home-screen icons, rendered from the desktop icon (the mascot's head from the interface
# art, drawn at 64 px) by the native build's svgrender.
set(QUILLMERE_WEB_SVGRENDER "${PROJECT_SOURCE_DIR}/build/tools/svgrender/svgrender" CACHE FILEPATH
  "The native build's svgrender, which draws the page's icons")
set(web_icons "")
foreach(size 192 512)
  math(EXPR scale "${size} / 64")
  set(png ${QUILLMERE_WEB_OUT}/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${QUILLMERE_WEB_SVGRENDER} ${PROJECT_SOURCE_DIR}/packaging/quillmere.svg ${png} ${scale}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/quillmere.svg ${QUILLMERE_WEB_SVGRENDER}
    COMMENT "Rendering the page's ${size} px icon" VERBATIM)
  list(APPEND web_icons ${png})
endforeach()
add_custom_target(web_icons ALL DEPENDS ${web_icons})

# Every file of the page also as NAME.gz and NAME.br, as a static host serves them: after
# everything else is built, every time (only what changed is compressed again).
add_custom_target(web_compressed ALL
  COMMAND node ${PROJECT_SOURCE_DIR}/scripts/web/compress.cjs ${QUILLMERE_WEB_OUT}
  COMMENT "Compressing the page's files" VERBATIM)
add_dependencies(web_compressed quillmere web_assets web_icons)
foreach(f index.html manifest.webmanifest sw.js)
  add_dependencies(web_compressed web_page_${f})
endforeach()
