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

# The assets as one package; a change to any of them repacks it. The native build keeps its
# own make files in that folder too; they stay out.
file(GLOB_RECURSE web_asset_files CONFIGURE_DEPENDS ${QUILLMERE_WEB_ASSETS}/*)
list(FILTER web_asset_files EXCLUDE REGEX "/(CMakeFiles/|Makefile$|cmake_install\\.cmake$)")
add_custom_command(OUTPUT ${QUILLMERE_WEB_OUT}/quillmere.data ${QUILLMERE_WEB_OUT}/quillmere.data.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLMERE_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
    python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${QUILLMERE_WEB_OUT}/quillmere.data
    --preload ${QUILLMERE_WEB_ASSETS}@/assets --js-output=${QUILLMERE_WEB_OUT}/quillmere.data.js
    --exclude */CMakeFiles */CMakeFiles/* */Makefile */cmake_install.cmake
    --no-node
  DEPENDS ${web_asset_files}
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
