# Installing and packaging: `cmake --install` lays the game out as Debian lays out a game,
#   PREFIX/games/quillmere                the game
#   PREFIX/games/quillmere-hogexport,     the level tools, which put a player's own level into
#          quillmere-hogimport            the data folder the game looks in
#   PREFIX/share/games/quillmere/         its built assets (what build/assets holds for a build),
#                                         fonts/ holding links into the system's font packages
#   PREFIX/share/applications/            the desktop entry
#   PREFIX/share/icons/hicolor/NxN/apps/  the icon at 64, 128 and 256 px
#   PREFIX/share/metainfo/                the AppStream metainfo
#   PREFIX/share/man/man6/quillmere.6.gz  the manual page, written from --help, and the tools'
#   PREFIX/share/doc/quillmere/           copyright, changelog and levels.md (adding a level)
# and `cpack -G DEB` (or the `package` target) wraps the same tree in a .deb for Debian 12.
#
# The installed binary finds its assets from its own location (games/../share/games/quillmere),
# so the prefix can be anything, and a build keeps running from build/ with build/assets beside
# it.

set(QUILLMERE_APP_ID com.quillmere.game)
set(QUILLMERE_INSTALL_BINDIR games CACHE STRING "Where the game is installed, under the prefix")
set(QUILLMERE_INSTALL_DATADIR share/games/quillmere
  CACHE STRING "Where the game's assets are installed, under the prefix")
set(QUILLMERE_PACKAGING_SOURCE ${PROJECT_SOURCE_DIR}/packaging)
set(QUILLMERE_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
# dpkg and lintian expect 755 folders whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Where the installed binary looks for its assets, relative to its own folder.
file(RELATIVE_PATH QUILLMERE_INSTALLED_ASSETS /${QUILLMERE_INSTALL_BINDIR}
  /${QUILLMERE_INSTALL_DATADIR})
target_compile_definitions(quillmere PRIVATE
  QUILLMERE_INSTALLED_ASSETS="${QUILLMERE_INSTALLED_ASSETS}")

install(TARGETS quillmere quillmere-hogexport quillmere-hogimport
  RUNTIME DESTINATION ${QUILLMERE_INSTALL_BINDIR})

# build/assets is also the CMake folder of assets/, so its build files are left out, and so are
# the picture descriptions the levels were imported from (the game reads only the level files
# and their layer pictures). The fonts staged in build/assets/fonts are copies of the system's;
# an install links to the system's files instead (the font packages are the .deb's
# dependencies), and their licences stay with those packages.
install(DIRECTORY ${QUILLMERE_ASSET_OUT}/ DESTINATION ${QUILLMERE_INSTALL_DATADIR}
  REGEX "/CMakeFiles$" EXCLUDE
  PATTERN "Makefile" EXCLUDE
  PATTERN "*.cmake" EXCLUDE
  PATTERN "*.ninja" EXCLUDE
  REGEX "/assets/tap_margin\\.txt$" EXCLUDE
  REGEX "/levels/[^/]+/[^/]+\\.xml$" EXCLUDE
  REGEX "/assets/fonts$" EXCLUDE)
# Under /usr (the .deb, whose staging folder also ends in /usr) the links are relative, as
# Debian wants them inside a package; under any other prefix they name the system's files.
get_property(font_copies GLOBAL PROPERTY QUILLMERE_FONT_COPIES)
set(font_targets "")
foreach(entry ${font_copies})
  string(REPLACE "|" ";" pair ${entry})
  list(GET pair 0 source)
  list(GET pair 1 name)
  if(name MATCHES "\\.tt[fc]$")
    list(APPEND font_targets "${source}|${name}")
  endif()
endforeach()
install(CODE "
  set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUILLMERE_INSTALL_DATADIR}/fonts\")
  file(MAKE_DIRECTORY \"\${fonts}\")
  foreach(entry ${font_targets})
    string(REPLACE \"|\" \";\" pair \"\${entry}\")
    list(GET pair 0 target)
    list(GET pair 1 name)
    if(CMAKE_INSTALL_PREFIX MATCHES \"/usr$\" AND target MATCHES \"^/usr/(.*)\")
      file(RELATIVE_PATH target \"/usr/${QUILLMERE_INSTALL_DATADIR}/fonts\" \"\${target}\")
    endif()
    message(STATUS \"Installing: \${fonts}/\${name} -> \${target}\")
    file(REMOVE \"\${fonts}/\${name}\")
    file(CREATE_LINK \"\${target}\" \"\${fonts}/\${name}\" SYMBOLIC)
  endforeach()
")

# The manual page, written from the built game's --help.
set(manpage ${QUILLMERE_PACKAGING_OUT}/quillmere.6)
add_custom_command(OUTPUT ${manpage}.gz
  COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:quillmere> -DOUT=${manpage}
          -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake
  COMMAND gzip -9nf ${manpage}
  DEPENDS quillmere ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake
  COMMENT "Writing the manual page quillmere.6"
  VERBATIM)
# The Debian changelog of a native package is changelog.gz.
set(changelog ${QUILLMERE_PACKAGING_OUT}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9nc ${QUILLMERE_PACKAGING_SOURCE}/debian/changelog > ${changelog}
  DEPENDS ${QUILLMERE_PACKAGING_SOURCE}/debian/changelog
  COMMENT "Compressing the Debian changelog")
# The level tools' pages are written by hand; the walk-through of adding a level goes with the
# documentation, compressed as Debian keeps its documents.
set(tool_pages "")
foreach(tool quillmere-hogexport quillmere-hogimport)
  configure_file(${QUILLMERE_PACKAGING_SOURCE}/${tool}.6 ${QUILLMERE_PACKAGING_OUT}/${tool}.6 @ONLY)
  add_custom_command(OUTPUT ${QUILLMERE_PACKAGING_OUT}/${tool}.6.gz
    COMMAND gzip -9nf ${QUILLMERE_PACKAGING_OUT}/${tool}.6
    DEPENDS ${QUILLMERE_PACKAGING_SOURCE}/${tool}.6
    COMMENT "Compressing the manual page ${tool}.6")
  list(APPEND tool_pages ${QUILLMERE_PACKAGING_OUT}/${tool}.6.gz)
endforeach()
set(levels_doc ${QUILLMERE_PACKAGING_OUT}/levels.md.gz)
add_custom_command(OUTPUT ${levels_doc}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/docs/levels.md > ${levels_doc}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/levels.md
  COMMENT "Compressing docs/levels.md")
add_custom_target(package_docs ALL DEPENDS ${manpage}.gz ${changelog} ${tool_pages} ${levels_doc})
install(FILES ${manpage}.gz ${tool_pages} DESTINATION share/man/man6)
install(FILES ${QUILLMERE_PACKAGING_SOURCE}/debian/copyright ${changelog} ${levels_doc}
  DESTINATION share/doc/quillmere)

# The icon, rendered from packaging/quillmere.svg (64 px drawn) at three sizes.
set(icon_outputs "")
foreach(size 64 128 256)
  math(EXPR scale "${size} / 64")
  set(png ${QUILLMERE_PACKAGING_OUT}/icons/${size}/${QUILLMERE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLMERE_PACKAGING_OUT}/icons/${size}
    COMMAND svgrender ${QUILLMERE_PACKAGING_SOURCE}/quillmere.svg ${png} ${scale}
    DEPENDS svgrender ${QUILLMERE_PACKAGING_SOURCE}/quillmere.svg
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND icon_outputs ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icon_outputs})

configure_file(${QUILLMERE_PACKAGING_SOURCE}/${QUILLMERE_APP_ID}.metainfo.xml
  ${QUILLMERE_PACKAGING_OUT}/${QUILLMERE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${QUILLMERE_PACKAGING_SOURCE}/${QUILLMERE_APP_ID}.desktop
  DESTINATION share/applications)
install(FILES ${QUILLMERE_PACKAGING_OUT}/${QUILLMERE_APP_ID}.metainfo.xml
  DESTINATION share/metainfo)

# The .deb. Its runtime dependencies are the Debian 12 packages of the libraries the game and
# its level tools link directly (librsvg, cairo and glib are the tools'), at the versions
# dpkg-shlibdeps asks for on Debian 12 (the package test checks that every library each
# binary needs belongs to one of them), and the two font packages the links in
# share/games/quillmere/fonts point into.
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "The Quillmere developers")
set(CPACK_PACKAGE_CONTACT "The Quillmere developers <games@quillmere.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spot-the-difference puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
  "Quillmere shows two versions of one picture, one above the other: tap the\n\
places where they differ before the countdown runs out. Hints, daily free\n\
hints, pan and pinch-zoom, three dozen scenes, twelve languages.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.35), libcairo2 (>= 1.2.4), libgcc-s1 (>= 3.4), libglib2.0-0 (>= 2.12.0), \
libpugixml1v5 (>= 1.6), librsvg2-2 (>= 2.52.5), libsdl2-2.0-0 (>= 2.0.18), \
libsdl2-image-2.0-0 (>= 2.0.5), libsdl2-mixer-2.0-0 (>= 2.6.0), libsdl2-ttf-2.0-0 (>= 2.0.18), \
libstdc++6 (>= 11), fonts-dejavu-core, fonts-wqy-microhei")
# A sanitized build links the sanitizers' runtimes, and its package says so.
if(QUILLMERE_SANITIZE)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libasan8, libubsan1")
endif()
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)

# The install test installs into a temporary prefix and runs the installed game headless; the
# package test builds the .deb, reads its dependencies and runs the game unpacked from it. The
# desktop files are validated where the validators are installed (appstream,
# desktop-file-utils).
if(QUILLMERE_TESTS)
  add_test(NAME Packaging.InstalledGameRunsHeadlessFromItsPrefix
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
            -DWORK_DIR=${CMAKE_BINARY_DIR}/packaging/install-test -DAPP_ID=${QUILLMERE_APP_ID}
            -DBINDIR=${QUILLMERE_INSTALL_BINDIR} -DDATADIR=${QUILLMERE_INSTALL_DATADIR}
            -P ${PROJECT_SOURCE_DIR}/tests/tools/install_test.cmake)
  add_test(NAME Packaging.DebNamesItsDependenciesAndRunsUnpacked
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
            -DWORK_DIR=${CMAKE_BINARY_DIR}/packaging/deb-test -DAPP_ID=${QUILLMERE_APP_ID}
            -DBINDIR=${QUILLMERE_INSTALL_BINDIR} -DDATADIR=${QUILLMERE_INSTALL_DATADIR}
            "-DDEPENDS=${CPACK_DEBIAN_PACKAGE_DEPENDS}"
            -DLEVEL_SVG=${PROJECT_SOURCE_DIR}/tests/support/levels/Pond.svg
            -P ${PROJECT_SOURCE_DIR}/tests/tools/deb_package_test.cmake)
  # Both install the same build; one at a time keeps their outputs apart.
  set_tests_properties(Packaging.InstalledGameRunsHeadlessFromItsPrefix
    Packaging.DebNamesItsDependenciesAndRunsUnpacked PROPERTIES TIMEOUT 600
    RESOURCE_LOCK quillmere_install)
  find_program(QUILLMERE_APPSTREAMCLI appstreamcli)
  if(QUILLMERE_APPSTREAMCLI)
    add_test(NAME Packaging.MetainfoIsValid
      COMMAND ${QUILLMERE_APPSTREAMCLI} validate --no-net --pedantic
              ${QUILLMERE_PACKAGING_OUT}/${QUILLMERE_APP_ID}.metainfo.xml)
  endif()
  find_program(QUILLMERE_DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(QUILLMERE_DESKTOP_FILE_VALIDATE)
    add_test(NAME Packaging.DesktopEntryIsValid
      COMMAND ${QUILLMERE_DESKTOP_FILE_VALIDATE}
              ${QUILLMERE_PACKAGING_SOURCE}/${QUILLMERE_APP_ID}.desktop)
  endif()
endif()
