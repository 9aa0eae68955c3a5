# Installs the build into a temporary prefix, checks the desktop game's layout, and starts the
# installed game the way the desktop entry does (its Exec line, from the prefix's games/), headless
# with a data folder of its own and from an unrelated working folder, so it can only find its
# assets from its own location.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DBINDIR=games
#         -DDATADIR=share/games/quillmere -P install_test.cmake

cmake_minimum_required(VERSION 3.22)

foreach(var BUILD_DIR WORK_DIR APP_ID BINDIR DATADIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "install_test.cmake needs -D${var}=...")
  endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(problems "")
macro(expect_file path)
  if(NOT EXISTS ${prefix}/${path})
    string(APPEND problems "missing ${path}\n")
  endif()
endmacro()
file(GLOB_RECURSE installed LIST_DIRECTORIES true RELATIVE ${prefix} ${prefix}/*)
macro(expect_no regex what)
  set(found ${installed})
  list(FILTER found INCLUDE REGEX "${regex}")
  if(found)
    list(GET found 0 first)
    string(APPEND problems "${what} installed: ${first}\n")
  endif()
endmacro()

expect_file(${BINDIR}/quillmere)
# The level tools, which put a player's own level into the data folder, with their pages.
foreach(tool quillmere-hogexport quillmere-hogimport)
  expect_file(${BINDIR}/${tool})
  expect_file(share/man/man6/${tool}.6.gz)
endforeach()
expect_file(share/doc/quillmere/levels.md.gz)
foreach(path config/metagame.xml config/strings.xml ui/panel.png ui/slices.xml ui/window_icon.png
    fonts/DejaVuSans.ttf sound anim)
  expect_file(${DATADIR}/${path})
endforeach()
expect_file(share/applications/${APP_ID}.desktop)
expect_file(share/metainfo/${APP_ID}.metainfo.xml)
expect_file(share/man/man6/quillmere.6.gz)
expect_file(share/doc/quillmere/copyright)
expect_file(share/doc/quillmere/changelog.gz)
# The fonts are the system's own files, linked, never copies (nor their licences).
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf wqy-microhei.ttc)
  set(link ${prefix}/${DATADIR}/fonts/${font})
  if(NOT IS_SYMLINK ${link})
    string(APPEND problems "${DATADIR}/fonts/${font} is not a link to the system's font\n")
  else()
    file(READ_SYMLINK ${link} target)
    if(NOT target MATCHES "^/usr/share/fonts/" OR NOT EXISTS ${target})
      string(APPEND problems "${DATADIR}/fonts/${font} points to '${target}'\n")
    endif()
  endif()
endforeach()
expect_no("^${DATADIR}/fonts/.*LICENSE" "a copied font licence")
expect_no("^${DATADIR}/(.*/)?CMakeFiles$" "a build folder")
expect_no("^${DATADIR}/.*([.]cmake|Makefile)$" "a build file")
expect_no("^${DATADIR}/levels/[^/]+/[^/]+[.]xml$" "a picture description")

# Every level picture of the sources is installed as a level file.
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
file(GLOB level_svgs ${source_dir}/assets/levels/*.svg)
list(LENGTH level_svgs level_count)
if(level_count EQUAL 0)
  string(APPEND problems "no level pictures in ${source_dir}/assets/levels\n")
endif()
foreach(svg ${level_svgs})
  get_filename_component(id ${svg} NAME_WE)
  expect_file(${DATADIR}/levels/${id}/${id}.level)
endforeach()

# The icons are PNGs of their folder's size (width and height are bytes 16 to 23 of a PNG).
foreach(size 64 128 256)
  set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    string(APPEND problems "missing the ${size} px icon\n")
    continue()
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 dims)
  math(EXPR expected_hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" expected_hex ${expected_hex})
  string(LENGTH ${expected_hex} len)
  while(len LESS 8)
    string(PREPEND expected_hex 0)
    math(EXPR len "${len} + 1")
  endwhile()
  string(TOLOWER "${expected_hex}${expected_hex}" expected)
  if(NOT header MATCHES "^89504e47" OR NOT dims STREQUAL expected)
    string(APPEND problems "the ${size} px icon is not a ${size} x ${size} PNG (${dims})\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "The install into ${prefix} is incomplete:\n${problems}")
endif()

# Start the game as the desktop entry would: its Exec command, found on the prefix's PATH.
file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop exec_lines REGEX "^Exec=")
list(LENGTH exec_lines exec_count)
if(NOT exec_count EQUAL 1)
  message(FATAL_ERROR "the desktop entry has ${exec_count} Exec lines")
endif()
string(REGEX REPLACE "^Exec=" "" exec "${exec_lines}")
# Docks group the window with its launcher by the window's class, which the game sets to the
# application id.
file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop wm_class REGEX "^StartupWMClass=")
if(NOT wm_class STREQUAL "StartupWMClass=${APP_ID}")
  message(FATAL_ERROR "the desktop entry's StartupWMClass is '${wm_class}', not ${APP_ID}")
endif()
separate_arguments(exec_args UNIX_COMMAND "${exec}")
list(FILTER exec_args EXCLUDE REGEX "^%[fFuUick]$")
list(POP_FRONT exec_args program)
find_program(installed_game ${program} PATHS ${prefix}/${BINDIR} NO_DEFAULT_PATH NO_CACHE)
if(NOT installed_game)
  message(FATAL_ERROR "the desktop entry runs '${program}', which is not in ${prefix}/${BINDIR}")
endif()

# The game as the desktop entry starts it, and then its level pictures scene, whose screenshot
# shows the installed level files, interface art and fonts drawn.
set(shot ${WORK_DIR}/pictures.png)
file(WRITE ${WORK_DIR}/start.txt "frames 30\nquit\n")
file(WRITE ${WORK_DIR}/pictures.txt "frames 30\nscreenshot ${shot}\nquit\n")
set(runs "start|--script|${WORK_DIR}/start.txt"
         "pictures|--scene|Pictures|--script|${WORK_DIR}/pictures.txt")
foreach(run ${runs})
  string(REPLACE "|" ";" args "${run}")
  list(POP_FRONT args name)
  set(data ${WORK_DIR}/data-${name})
  execute_process(
    COMMAND ${installed_game} ${exec_args} --headless --data-dir ${data} ${args} --frames 600
    WORKING_DIRECTORY ${WORK_DIR}/elsewhere
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed game (${name}) exited with ${rc}:\n${out}\n${err}")
  endif()
  file(READ ${data}/log.txt log)
  if(NOT log MATCHES "assets in ${prefix}/${DATADIR}")
    message(FATAL_ERROR "the installed game (${name}) did not take its assets from "
                        "${prefix}/${DATADIR}:\n${log}")
  endif()
  if(log MATCHES "\\[error\\][^\n]*")
    message(FATAL_ERROR "the installed game (${name}) logged: ${CMAKE_MATCH_0}\n${log}")
  endif()
  if(NOT log MATCHES "Picture scenes: ([0-9]+) of ([0-9]+) configured levels")
    message(FATAL_ERROR "the installed game (${name}) registered no picture scenes:\n${log}")
  endif()
  set(registered ${CMAKE_MATCH_1})
  set(configured ${CMAKE_MATCH_2})
  if(NOT registered EQUAL configured OR NOT registered EQUAL level_count)
    message(FATAL_ERROR "the installed game (${name}) found ${registered} of ${configured} "
                        "levels, ${level_count} were built")
  endif()
endforeach()

if(NOT EXISTS ${shot})
  message(FATAL_ERROR "the installed game wrote no screenshot of its pictures")
endif()
file(SIZE ${shot} shot_size)
# A blank 540 x 960 frame compresses to about 4 kB; two level pictures and a caption to far more.
if(shot_size LESS 50000)
  message(FATAL_ERROR "the installed game's pictures screenshot is nearly empty (${shot_size} "
                      "bytes)")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "installed into ${prefix}, started by its Exec line '${exec}': exit 0, "
               "${registered} levels, a ${shot_size} byte screenshot of the pictures")
