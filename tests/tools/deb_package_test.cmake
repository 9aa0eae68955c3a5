# Builds the .deb with CPack, has lintian check it (no error or warning at lintian's default
# level), checks that its Depends field names the package of every shared library the game
# and its level tools link (asked of this machine's dpkg database), and runs the game unpacked
# from the package, headless. Then, as a player of the installed game would: the shipped
# level tool imports a layered SVG into the data folder, and the game, started from its
# desktop entry's Exec line, plays through to that level.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DDEPENDS=... -DBINDIR=games
#         -DDATADIR=share/games/quillmere -DLEVEL_SVG=.../Pond.svg -P deb_package_test.cmake

cmake_minimum_required(VERSION 3.22)

foreach(var BUILD_DIR WORK_DIR APP_ID DEPENDS BINDIR DATADIR LEVEL_SVG)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "deb_package_test.cmake needs -D${var}=...")
  endif()
endforeach()
get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)
find_program(cpack cpack PATHS ${cmake_bin} NO_DEFAULT_PATH NO_CACHE)
find_program(dpkg_deb dpkg-deb NO_CACHE)
find_program(dpkg dpkg NO_CACHE)
find_program(ldd ldd NO_CACHE)
find_program(readelf readelf NO_CACHE)
find_program(lintian lintian NO_CACHE)
if(NOT cpack OR NOT dpkg_deb OR NOT dpkg OR NOT ldd OR NOT readelf OR NOT lintian)
  message(FATAL_ERROR "needs cpack, dpkg-deb, dpkg, ldd, readelf and lintian (a Debian machine; "
                      "scripts/setup.sh installs lintian)")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# CPack first brings the build up to date (its preinstall step), a quick check on the finished
# build the tests run on.
execute_process(COMMAND ${cpack} -G DEB -B ${WORK_DIR} --config ${BUILD_DIR}/CPackConfig.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs ${WORK_DIR}/*.deb)
list(LENGTH debs deb_count)
if(NOT rc EQUAL 0 OR NOT deb_count EQUAL 1)
  message(FATAL_ERROR "cpack made ${deb_count} packages (exit ${rc}):\n${out}\n${err}")
endif()
list(GET debs 0 deb)

# lintian's default level shows errors and warnings; the package has neither.
execute_process(COMMAND ${lintian} ${deb} OUTPUT_VARIABLE lint ERROR_VARIABLE lint_err
  RESULT_VARIABLE rc)
if(lint MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian finds fault with ${deb}:\n${lint}")
endif()

execute_process(COMMAND ${dpkg_deb} -f ${deb} Package Depends Section
  OUTPUT_VARIABLE fields RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT fields MATCHES "Package: quillmere\n" OR NOT fields MATCHES
   "Section: games\n")
  message(FATAL_ERROR "${deb} has no proper control fields:\n${fields}")
endif()
string(REGEX MATCH "Depends: ([^\n]*)" _ "${fields}")
set(depends "${CMAKE_MATCH_1}")
if(NOT depends STREQUAL DEPENDS)
  message(FATAL_ERROR "the package depends on '${depends}', the build says '${DEPENDS}'")
endif()
string(REGEX REPLACE " \\([^)]*\\)" "" depends_names "${depends}")
string(REPLACE ", " ";" depends_names "${depends_names}")

execute_process(COMMAND ${dpkg_deb} -c ${deb} OUTPUT_VARIABLE listing)
foreach(path ./usr/${BINDIR}/quillmere ./usr/${DATADIR}/config/metagame.xml
    ./usr/${BINDIR}/quillmere-hogexport ./usr/${BINDIR}/quillmere-hogimport
    ./usr/share/man/man6/quillmere-hogexport.6.gz ./usr/share/man/man6/quillmere-hogimport.6.gz
    ./usr/share/doc/quillmere/levels.md.gz
    ./usr/share/man/man6/quillmere.6.gz ./usr/share/doc/quillmere/copyright
    ./usr/share/applications/${APP_ID}.desktop ./usr/share/metainfo/${APP_ID}.metainfo.xml
    ./usr/share/icons/hicolor/256x256/apps/${APP_ID}.png)
  string(FIND "${listing}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${deb} does not hold ${path}")
  endif()
endforeach()

set(root ${WORK_DIR}/root)
execute_process(COMMAND ${dpkg_deb} -x ${deb} ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x ${deb} failed (${rc})")
endif()
set(game ${root}/usr/${BINDIR}/quillmere)

# The fonts are relative links into the font packages the .deb depends on, never copies. The
# unpacked tree stands in for an installed system, so the font packages' folder is linked into
# it as dpkg would have put it there.
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf wqy-microhei.ttc)
  set(link ${root}/usr/${DATADIR}/fonts/${font})
  if(NOT IS_SYMLINK ${link})
    message(FATAL_ERROR "${deb} holds usr/${DATADIR}/fonts/${font} as a file, not a link")
  endif()
  file(READ_SYMLINK ${link} target)
  get_filename_component(resolved /usr/${DATADIR}/fonts/${target} ABSOLUTE)
  execute_process(COMMAND ${dpkg} -S ${resolved} OUTPUT_VARIABLE owner RESULT_VARIABLE rc
    ERROR_QUIET)
  if(target MATCHES "^/" OR NOT rc EQUAL 0 OR NOT owner MATCHES "^(fonts-dejavu-core|fonts-wqy-microhei):")
    message(FATAL_ERROR "usr/${DATADIR}/fonts/${font} links to '${target}' (${resolved}), "
                        "not relatively to a font package's file: ${owner}")
  endif()
endforeach()
file(CREATE_LINK /usr/share/fonts ${root}/usr/share/fonts SYMBOLIC)

# Every library the game and the tools link directly belongs to a package the .deb depends on
# (the libraries those pull in are their packages' business). Debian 12 ships some libraries
# under /lib and some under /usr/lib, and the loader may name either, so both spellings are
# asked.
set(unnamed "")
foreach(binary ${game} ${root}/usr/${BINDIR}/quillmere-hogexport
        ${root}/usr/${BINDIR}/quillmere-hogimport)
execute_process(COMMAND ${readelf} -d ${binary} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
execute_process(COMMAND ${ldd} ${binary} OUTPUT_VARIABLE libraries RESULT_VARIABLE rc2)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "readelf or ldd cannot read ${binary}:\n${dynamic}\n${libraries}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${binary} needs no shared library, which cannot be right:\n${dynamic}")
endif()
foreach(entry ${needed})
  string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" soname "${entry}")
  string(REPLACE "." "[.]" soname_regex "${soname}")
  string(REPLACE "+" "[+]" soname_regex "${soname_regex}")
  # The dynamic loader (needed by a position-independent build's thread-local storage) shows
  # in ldd by its path alone.
  if(libraries MATCHES "${soname_regex} => (/[^ ]+)")
    set(path ${CMAKE_MATCH_1})
  elseif(libraries MATCHES "[ \t](/[^ ]*/${soname_regex}) \\(")
    set(path ${CMAKE_MATCH_1})
  else()
    string(APPEND unnamed "${soname} is not found on this machine\n")
    continue()
  endif()
  file(REAL_PATH ${path} real)
  set(candidates ${path} ${real})
  foreach(p ${path} ${real})
    if(p MATCHES "^/usr(/.*)")
      list(APPEND candidates ${CMAKE_MATCH_1})
    else()
      list(APPEND candidates /usr${p})
    endif()
  endforeach()
  set(owner "")
  foreach(p ${candidates})
    execute_process(COMMAND ${dpkg} -S ${p} OUTPUT_VARIABLE found ERROR_QUIET RESULT_VARIABLE rc)
    if(rc EQUAL 0 AND found MATCHES "^([^:,]+)")
      set(owner ${CMAKE_MATCH_1})
      break()
    endif()
  endforeach()
  if(NOT owner)
    string(APPEND unnamed "${soname} (${path}) belongs to no installed package\n")
  elseif(NOT owner IN_LIST depends_names)
    string(APPEND unnamed "${soname} comes from ${owner}, which the package does not depend on\n")
  endif()
endforeach()
endforeach()
if(unnamed)
  message(FATAL_ERROR "the .deb's Depends (${depends}) misses libraries the game links:\n${unnamed}")
endif()

set(data ${WORK_DIR}/data)
set(shot ${WORK_DIR}/shot.png)
file(WRITE ${WORK_DIR}/script.txt "frames 30\nscreenshot ${shot}\nquit\n")
execute_process(
  COMMAND ${game} --headless --data-dir ${data} --scene Pictures --script ${WORK_DIR}/script.txt
          --frames 600
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the unpacked game exited with ${rc}:\n${out}\n${err}")
endif()
file(READ ${data}/log.txt log)
if(NOT log MATCHES "assets in ${root}/usr/${DATADIR}")
  message(FATAL_ERROR "the unpacked game did not take its assets from the package:\n${log}")
endif()
if(log MATCHES "\\[error\\][^\n]*")
  message(FATAL_ERROR "the unpacked game logged an error: ${CMAKE_MATCH_0}\n${log}")
endif()
if(NOT EXISTS ${shot})
  message(FATAL_ERROR "the unpacked game wrote no screenshot:\n${log}")
endif()
file(SIZE ${shot} shot_size)
if(shot_size LESS 50000)
  message(FATAL_ERROR "the unpacked game's screenshot of its pictures is nearly empty")
endif()
# A player's own level, through the installed game's commands alone: the data folder is the
# default one ($XDG_DATA_HOME/quillmere), the programs are found on a PATH holding /usr/games
# as an installed system's does, and the game starts from its desktop entry's Exec line with
# no display, so it runs headless, with the bot playing through to the added level.
set(xdg ${WORK_DIR}/xdg)
set(player_env ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    "PATH=${root}/usr/${BINDIR}:/usr/bin:/bin" XDG_DATA_HOME=${xdg} HOME=${WORK_DIR}/home)
get_filename_component(level_id ${LEVEL_SVG} NAME_WE)
execute_process(COMMAND ${player_env} quillmere-hogimport ${LEVEL_SVG}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
set(level_file ${xdg}/quillmere/levels/${level_id}/${level_id}.level)
if(NOT rc EQUAL 0 OR NOT EXISTS ${level_file} OR NOT out MATCHES "the game plays it after")
  message(FATAL_ERROR "quillmere-hogimport ${LEVEL_SVG} (exit ${rc}) did not write "
                      "${level_file}:\n${out}\n${err}")
endif()
file(READ ${root}/usr/share/applications/${APP_ID}.desktop entry)
if(NOT entry MATCHES "\nExec=([^\n]+)")
  message(FATAL_ERROR "the desktop entry has no Exec line:\n${entry}")
endif()
separate_arguments(exec UNIX_COMMAND "${CMAKE_MATCH_1}")
file(READ ${root}/usr/${DATADIR}/config/metagame.xml config)
string(REGEX MATCHALL "<LocationID>" shipped "${config}")
list(LENGTH shipped shipped_count)
math(EXPR through "${shipped_count} + 1")
execute_process(COMMAND ${player_env} ${exec} --seed 5 --autoplay ${through}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
file(READ ${xdg}/quillmere/log.txt log)
if(NOT rc EQUAL 0 OR NOT log MATCHES "autoplay: level ${through} \\(${level_id}\\) won")
  message(FATAL_ERROR "the game started from its Exec line (${exec}) exited with ${rc} and did "
                      "not win level ${through}, ${level_id}:\n${out}\n${err}\n${log}")
endif()
if(log MATCHES "\\[error\\][^\n]*")
  message(FATAL_ERROR "the game playing the added level logged an error: ${CMAKE_MATCH_0}")
endif()

file(SIZE ${deb} deb_size)
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "${deb}: ${deb_size} bytes, Depends: ${depends}; the unpacked game ran and "
               "played ${level_id}, imported by its own tool")
