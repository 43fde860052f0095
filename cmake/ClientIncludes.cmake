# The client check: a program that runs the translator inside itself (the
# command line's entry, the language server, qxdump, the fuzz targets that
# compile) includes of translator/ only the interface and the tables of the
# language and of the module format. Run as a script:
#   cmake -DROOT=<source dir> [-DSTAMP=<file>] -P cmake/ClientIncludes.cmake
# and it stops with an error naming each other header a client includes.

set(QTAV_CLIENT_HEADERS
  api.h                       # the interface
  run/reserved_names.h        # reserved names and token codes
  run/reserved_names.def
  source/reserved_lookup.h    # the lookup in that table
  run/messages.h              # message numbers
  run/messages.def
  codegen/instructions.h      # the instruction set
  codegen/instructions.def
  run/module_layout.h         # the module's header fields
  run/module_records.h        # the module's records, link entries, string area
  run/variable_numbers.h      # how the module numbers variables
  run/source_window.h         # the source window and the longest line across its end
  run/counted_text.h          # the longest token text
  run/version.h               # the version text (the banner, QVERSION)
  parser/field_names.def      # the language's field and setting names
  parser/settings.def)

# Targets that test one subsystem from inside (the decimal arithmetic)
# rather than run compilations: no clients.
set(QTAV_SUBSYSTEM_TARGETS fuzz/fuzz_decimal.cpp)

file(GLOB QTAV_CLIENT_FILES RELATIVE ${ROOT}
  ${ROOT}/lsp/*.cpp ${ROOT}/lsp/*.h
  ${ROOT}/tools/*/*.cpp ${ROOT}/tools/*/*.h
  ${ROOT}/fuzz/*.cpp ${ROOT}/fuzz/*.h
  ${ROOT}/translator/driver/main.cpp)
list(REMOVE_ITEM QTAV_CLIENT_FILES ${QTAV_SUBSYSTEM_TARGETS})

set(violations "")
foreach(file ${QTAV_CLIENT_FILES})
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"translator/")
  foreach(line ${lines})
    string(REGEX MATCH "\"translator/([^\"]+)\"" _ "${line}")
    list(FIND QTAV_CLIENT_HEADERS "${CMAKE_MATCH_1}" known)
    if(known EQUAL -1)
      string(APPEND violations "\n  ${file} includes translator/${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "a client of the translator reaches past its interface (translator/api.h):${violations}")
endif()
if(STAMP)
  file(WRITE ${STAMP} "")
endif()
