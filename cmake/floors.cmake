# The floors of src/, bottom first. A file may include files of its own folder and of the floors
# below its own, never a floor above nor a sibling folder on its own floor. The backends' floors
# are seen only by the backends themselves and by the executable; SDL headers only by them.
# Every folder of src/ belongs to a floor; new code goes into the folder of its subsystem, and a
# new folder is added here first. Read by src/CMakeLists.txt (a target per folder), by the
# build-time include check (check_includes.cmake) and by the include graph
# (include_graph.cmake).
set(QUILL_FLOORS
  "platform/engine"
  "platform/outside"
  "platform/sdl/shared"
  "platform/sdl platform/headless"
  # The browser backend is the window backend stepped by the browser.
  "platform/web"
  "app"
  "controls"
  "differences"
  "view services"
  "monetisation"
  "flow"
  "dialogs effects"
  "session"
  "scenes autoplay"
  # main.cpp and command_line.* directly in src/.
  ".")
set(QUILL_BACKEND_DIRS platform/sdl/shared platform/sdl platform/headless platform/web)
set(QUILL_EXECUTABLE_DIR ".")

# Every folder of every floor, and its floor's number.
set(QUILL_FLOOR_DIRS "")
set(_floor 0)
foreach(_dirs ${QUILL_FLOORS})
  separate_arguments(_list UNIX_COMMAND "${_dirs}")
  foreach(_dir ${_list})
    list(APPEND QUILL_FLOOR_DIRS ${_dir})
    set(QUILL_FLOOR_OF_${_dir} ${_floor})
  endforeach()
  math(EXPR _floor "${_floor} + 1")
endforeach()

# The folder a path (relative to src/) lies in: the longest floor folder it starts with, "."
# for a file directly in src/, empty for one in no floor.
function(quill_folder_of path out)
  if(NOT path MATCHES "/")
    set(${out} "." PARENT_SCOPE)
    return()
  endif()
  set(best "")
  foreach(dir ${QUILL_FLOOR_DIRS})
    if(NOT dir STREQUAL "." AND path MATCHES "^${dir}/")
      string(LENGTH "${dir}" len)
      string(LENGTH "${best}" bestLen)
      if(len GREATER bestLen)
        set(best ${dir})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# How a floor is named in messages: its number and its folders.
function(quill_floor_name dir out)
  set(floor ${QUILL_FLOOR_OF_${dir}})
  list(GET QUILL_FLOORS ${floor} dirs)
  if(dirs STREQUAL ".")
    set(dirs "the executable")
  endif()
  string(REPLACE " " ", " dirs "${dirs}")
  set(${out} "floor ${floor} (${dirs})" PARENT_SCOPE)
endfunction()

# Why a file of folder `from` may not include one of folder `to`; empty when it may.
function(quill_include_rule from to out)
  set(why "")
  if(from STREQUAL to)
  elseif(to STREQUAL "")
    set(why "it lies in no floor")
  else()
    set(a ${QUILL_FLOOR_OF_${from}})
    set(b ${QUILL_FLOOR_OF_${to}})
    list(FIND QUILL_BACKEND_DIRS ${from} fromBackend)
    list(FIND QUILL_BACKEND_DIRS ${to} toBackend)
    quill_floor_name(${from} fromName)
    quill_floor_name(${to} toName)
    if(b EQUAL a)
      set(why "${to} is a sibling on the same floor")
    elseif(b GREATER a)
      set(why "${to} is on ${toName}, above it")
    elseif(toBackend GREATER -1 AND fromBackend EQUAL -1 AND NOT from STREQUAL "${QUILL_EXECUTABLE_DIR}")
      set(why "${to} is a backend, seen only by the backends and the executable")
    endif()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# The includes of one file (absolute path) under the source root `root`: a list of
# "folder|include|path" for files of the tree (folder empty when in no floor; path relative to
# the root, empty when the file is not there yet) and "<ext>|include|" for everything else. Quoted names are looked up beside the file first, then from the root,
# as the compiler does; a path of the tree that does not exist yet still counts as the tree's.
function(quill_file_includes root file out)
  set(result "")
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  get_filename_component(here ${file} DIRECTORY)
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(target "")
    if(quote STREQUAL "\"" AND EXISTS ${here}/${name})
      get_filename_component(target ${here}/${name} ABSOLUTE)
    elseif(EXISTS ${root}/${name})
      get_filename_component(target ${root}/${name} ABSOLUTE)
    endif()
    set(folder "<ext>")
    set(path "")
    if(target)
      file(RELATIVE_PATH rel ${root} ${target})
      if(NOT rel MATCHES "^\\.\\./")
        quill_folder_of(${rel} folder)
        set(path ${rel})
      endif()
    elseif(name MATCHES "/")
      string(REGEX MATCH "^[^/]+" top "${name}")
      foreach(dir ${QUILL_FLOOR_DIRS})
        if(dir MATCHES "^${top}(/|$)")
          quill_folder_of(${name} folder)
          break()
        endif()
      endforeach()
    endif()
    list(APPEND result "${folder}|${name}|${path}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Every file of a folder, of any kind (headers, inline parts, anything an include can reach),
# without the folders of other floors nested in it. A build passes CONFIGURE_DEPENDS after
# the arguments, so a new file reconfigures it.
function(quill_folder_files root dir out)
  if(dir STREQUAL ".")
    file(GLOB files ${ARGN} LIST_DIRECTORIES false ${root}/*)
  else()
    file(GLOB_RECURSE files ${ARGN} LIST_DIRECTORIES false ${root}/${dir}/*)
  endif()
  set(kept "")
  foreach(f ${files})
    file(RELATIVE_PATH rel ${root} ${f})
    quill_folder_of(${rel} folder)
    if(folder STREQUAL dir)
      list(APPEND kept ${f})
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# The breaches of one file of a floor: "file, on floor, includes name: why" lines.
function(quill_file_breaches root file out)
  file(RELATIVE_PATH rel ${root} ${file})
  quill_folder_of(${rel} from)
  set(breaches "")
  if(NOT from STREQUAL "")
    list(FIND QUILL_BACKEND_DIRS ${from} fromBackend)
    quill_floor_name(${from} fromName)
    quill_file_includes(${root} ${file} includes)
    foreach(entry ${includes})
      string(REGEX REPLACE "\\|.*" "" to "${entry}")
      string(REGEX REPLACE "^[^|]*\\|([^|]*)\\|.*" "\\1" name "${entry}")
      set(why "")
      if(to STREQUAL "<ext>")
        if(name MATCHES "(^|/)SDL" AND fromBackend EQUAL -1
           AND NOT from STREQUAL "${QUILL_EXECUTABLE_DIR}")
          set(why "SDL belongs to the backends")
        endif()
      else()
        quill_include_rule("${from}" "${to}" why)
      endif()
      if(why)
        list(APPEND breaches "${rel}, on ${fromName}, includes \"${name}\": ${why}")
      endif()
    endforeach()
  endif()
  set(${out} "${breaches}" PARENT_SCOPE)
endfunction()

# Files of the tree that no floor holds (a new folder not placed yet), as breach lines.
function(quill_unplaced_files root out)
  file(GLOB_RECURSE all LIST_DIRECTORIES false ${root}/*)
  set(lines "")
  foreach(f ${all})
    file(RELATIVE_PATH rel ${root} ${f})
    quill_folder_of(${rel} folder)
    if(folder STREQUAL "")
      list(APPEND lines "${rel}: lies in no floor (add its folder to cmake/floors.cmake)")
    endif()
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The part of floor folder `dir` that a file of it (path relative to the root) lies in: the
# folder and the first name below it ("app/profile"), or the folder itself for its own files
# (which stand over their subfolders, as engine.hpp over the engine's parts).
function(quill_part_of dir path out)
  string(LENGTH "${dir}/" skip)
  string(SUBSTRING "${path}" ${skip} -1 rest)
  if(rest MATCHES "^([^/]+)/")
    set(${out} "${dir}/${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "${dir}" PARENT_SCOPE)
  endif()
endfunction()

# The subfolders of one floor folder that include each other, as "a <-> b: file includes
# \"name\", and file includes \"name\"" lines (the first include each way). A folder is one
# library, so the floors alone would let its parts grow into one knot.
function(quill_part_pairs root dir out)
  set(pairs "")
  if(NOT dir STREQUAL ".")
    quill_folder_files(${root} ${dir} files)
    set(edges "")
    foreach(f ${files})
      file(RELATIVE_PATH rel ${root} ${f})
      quill_part_of(${dir} ${rel} from)
      quill_file_includes(${root} ${f} includes)
      foreach(entry ${includes})
        if(NOT entry MATCHES "^([^|]*)\\|([^|]*)\\|(.+)$")
          continue()
        endif()
        set(name "${CMAKE_MATCH_2}")
        if(NOT CMAKE_MATCH_1 STREQUAL dir)
          continue()
        endif()
        quill_part_of(${dir} "${CMAKE_MATCH_3}" to)
        string(MAKE_C_IDENTIFIER "${from}>${to}" key)
        if(NOT to STREQUAL from AND NOT from STREQUAL dir AND NOT to STREQUAL dir
           AND NOT DEFINED first_${key})
          set(first_${key} "${rel} includes \"${name}\"")
          list(APPEND edges "${from}>${to}")
        endif()
      endforeach()
    endforeach()
    foreach(edge ${edges})
      string(REPLACE ">" ";" ends "${edge}")
      list(GET ends 0 a)
      list(GET ends 1 b)
      string(MAKE_C_IDENTIFIER "${a}>${b}" there)
      string(MAKE_C_IDENTIFIER "${b}>${a}" back)
      if(a STRLESS b AND DEFINED first_${back})
        list(APPEND pairs "${a} <-> ${b}: ${first_${there}}, and ${first_${back}}")
      endif()
    endforeach()
  endif()
  set(${out} "${pairs}" PARENT_SCOPE)
endfunction()
