# Fails when a file of one folder includes what its floor may not see (a floor above, a sibling
# folder, a backend from the game, SDL outside the backends), or when two of the folder's
# subfolders include each other. Every file of the folder is read,
# whatever its kind. Run at build time by the folder's check target:
#   cmake -DROOT=src -DDIR=folder -DSTAMP=file -P check_includes.cmake
# (DIR "." is the executable's own files in src/.)
include(${CMAKE_CURRENT_LIST_DIR}/floors.cmake)
quill_folder_files(${ROOT} ${DIR} files)
set(bad "")
# The executable's check also finds the files no floor holds (a new folder not placed yet).
if(DIR STREQUAL ".")
  quill_unplaced_files(${ROOT} unplaced)
  foreach(line ${unplaced})
    string(APPEND bad "\n  src/${line}")
  endforeach()
endif()
foreach(f ${files})
  quill_file_breaches(${ROOT} ${f} breaches)
  foreach(b ${breaches})
    string(APPEND bad "\n  src/${b}")
  endforeach()
endforeach()
quill_part_pairs(${ROOT} ${DIR} pairs)
if(pairs)
  quill_floor_name(${DIR} floorName)
endif()
foreach(line ${pairs})
  string(APPEND bad "\n  src/${DIR}, on ${floorName}, has subfolders that include each other: ${line}")
endforeach()
if(bad)
  message(FATAL_ERROR "Includes across the floors:${bad}")
endif()
file(TOUCH ${STAMP})
