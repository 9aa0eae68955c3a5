# The include check over a tree with one breach of each kind: every one is reported with its
# file and floor, the allowed includes are not, and the check fails.
#   cmake -DSOURCE_DIR=repo -P floors_test.cmake
set(tree ${SOURCE_DIR}/tests/cmake/breaches)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${SOURCE_DIR}/cmake/include_graph.cmake
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(code EQUAL 0)
  message(FATAL_ERROR "The include check passed a tree full of breaches:\n${out}")
endif()
set(expected
  "src/platform/engine/leak.h, on floor 0 (platform/engine), includes \"session/game_dialog.hpp\": session is on floor 12 (session), above it"
  "src/platform/outside/leak.inl, on floor 1 (platform/outside), includes \"dialogs/dialog.hpp\": dialogs is on floor 11 (dialogs, effects), above it"
  "src/differences/climb.hpp, on floor 7 (differences), includes \"session/game_dialog.hpp\": session is on floor 12 (session), above it"
  "src/view/relative.ipp, on floor 8 (view, services), includes \"../dialogs/dialog.hpp\": dialogs is on floor 11 (dialogs, effects), above it"
  "src/app/window.cpp, on floor 5 (app), includes \"SDL2/SDL.h\": SDL belongs to the backends"
  "src/session/backend.hpp, on floor 12 (session), includes \"platform/headless/headless_backend.hpp\": platform/headless is a backend, seen only by the backends and the executable"
  "src/dialogs/sibling.hpp, on floor 11 (dialogs, effects), includes \"effects/burst.hpp\": effects is a sibling on the same floor"
  "src/stray/orphan.cpp: lies in no floor"
  "differences -> session (1): session is on floor 12 (session), above it"
  "dialogs <-> session"
  "app/localization <-> app/profile: app/localization/table.cpp includes \"app/profile/profile.hpp\", and app/profile/profile.hpp includes \"app/localization/table.hpp\""
  "Subfolders of a folder that include each other: 1"
  "Upward edges: 7")
set(missing "")
foreach(line ${expected})
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  ${line}")
  endif()
endforeach()
if(out MATCHES "fine\\.hpp")
  string(APPEND missing "\n  (session/fine.hpp reported, but it includes only what it may)")
endif()
if(missing)
  message(FATAL_ERROR "Not reported:${missing}\nThe check said:\n${out}")
endif()
