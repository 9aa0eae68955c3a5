# Writes the manual page quillmere.6 from the game's own --help, so the two never drift apart.
#   cmake -DBINARY=... -DOUT=... -DVERSION=... -P manpage.cmake
# Each help line "  --option ARG   text" becomes an entry; a line indented to the text column
# continues the entry before it.

foreach(var BINARY OUT VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "manpage.cmake needs -D${var}=...")
  endif()
endforeach()
execute_process(COMMAND ${BINARY} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BINARY} --help failed (${rc})")
endif()

# roff treats a backslash and a leading dot or quote specially; hyphens in options are minus signs.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(options "")
# Lines become a CMake list, so the help's own semicolons are kept aside meanwhile.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
foreach(line ${lines})
  if(line MATCHES "^  (-[^ ]+( [^ ]+)?)  +(.*)$")
    set(option "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_3}")
    string(REGEX REPLACE "^(-[^ ]+)" "\\\\fB\\1\\\\fR" option "${option}")
    string(REGEX REPLACE " ([^ ]+)$" " \\\\fI\\1\\\\fR" option "${option}")
    string(REPLACE "-" "\\-" option "${option}")
    string(REPLACE "\\f\\-" "\\f-" option "${option}")
    roff_escape("${text}" text)
    string(APPEND options ".TP\n${option}\n${text}\n")
  elseif(line MATCHES "^ +([^ ].*)$")
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND options "${text}\n")
  endif()
endforeach()
string(REPLACE "<semicolon>" ";" options "${options}")
if(options STREQUAL "")
  message(FATAL_ERROR "${BINARY} --help lists no options:\n${help}")
endif()

file(WRITE ${OUT} ".TH QUILLMERE 6 \"\" \"quillmere ${VERSION}\" \"Games\"
.SH NAME
quillmere \\- spot\\-the\\-difference puzzle game
.SH SYNOPSIS
.B quillmere
[\\fIoptions\\fR]
.SH DESCRIPTION
Quillmere shows two versions of one picture; tap the places where they differ
before the countdown runs out.
Hints point at a difference not found yet, both pictures pan and zoom together,
and a saved profile keeps the progress, hints and settings.
Started without options it plays in a window.
The same program runs headless for tests and tools.
.SH OPTIONS
${options}.SH FILES
.TP
.I $XDG_DATA_HOME/quillmere
(or \\fI~/.local/share/quillmere\\fR) the data directory: the saved profile
\\fIstorage.xml\\fR, the log \\fIlog.txt\\fR, \\fIanalytics/\\fR and \\fIcache/\\fR.
.TP
.I $XDG_DATA_HOME/quillmere/levels
levels the player added, one folder each (\\fIName/Name.level\\fR and its
pictures), played after the game's own; \\fBquillmere\\-hogimport\\fR(6) puts
a layered SVG picture there.
.SH EXIT STATUS
0 when the run ended normally, 1 when a screenshot or dump could not be written
or an autoplay run fell short, 2 for a bad option or script.
.SH SEE ALSO
\\fBquillmere\\-hogimport\\fR(6), \\fBquillmere\\-hogexport\\fR(6)
")
