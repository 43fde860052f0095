# qtav_add_module(NAME SOURCE file.q [OUTPUT file.qx]
#                 [DEFINES NAME=VALUE...] [SEARCH_PATH dir...])
#
# Adds the target NAME (built by default) that translates the Q source
# SOURCE into the module OUTPUT (default: the source's name with .qx, in the
# current binary directory). DEFINES become /D options; the include search
# list (TAVPATH) is the source's own directory followed by the SEARCH_PATH
# directories, and DPATH is not used, so the build does not depend on the
# caller's environment. qtav writes a dependency file on every successful
# run, so the Ninja and Makefile generators translate the module again when
# the source or any file it included has changed, and only then.
#
# qtav runs in the source's own directory, as when the source is translated
# by hand there (or with make): an INCLUDE whose name has a directory part
# (include 'lib/extra.q') is looked for from there. The dependency file
# names every source by its absolute path (--depfile-absolute), so the
# build tool finds them from the build directory. A successful translation
# prints no banner (QTAV_QUIET=1); messages and errors are shown as ever.
#
# QTAV_EXECUTABLE names the translator (found on PATH when not set).

if(CMAKE_VERSION VERSION_LESS 3.20)
  message(FATAL_ERROR "qtav_add_module needs CMake 3.20 or later (DEPFILE for Makefile generators)")
endif()

if(NOT QTAV_EXECUTABLE)
  find_program(QTAV_EXECUTABLE qtav)
endif()

function(qtav_add_module name)
  cmake_parse_arguments(PARSE_ARGV 1 QAM "" "SOURCE;OUTPUT" "DEFINES;SEARCH_PATH")
  if(NOT QAM_SOURCE)
    message(FATAL_ERROR "qtav_add_module(${name}): SOURCE is required")
  endif()
  if(QAM_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qtav_add_module(${name}): unknown arguments ${QAM_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT QTAV_EXECUTABLE)
    message(FATAL_ERROR "qtav_add_module(${name}): the qtav program was not found; set QTAV_EXECUTABLE")
  endif()

  get_filename_component(source "${QAM_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(QAM_OUTPUT)
    get_filename_component(output "${QAM_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  else()
    get_filename_component(stem "${source}" NAME_WE)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${stem}.qx")
  endif()
  set(depfile "${CMAKE_CURRENT_BINARY_DIR}/${name}.qx.d")

  get_filename_component(source_dir "${source}" DIRECTORY)
  set(search "${source_dir}")
  foreach(dir IN LISTS QAM_SEARCH_PATH)
    get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    string(APPEND search ":${dir}")
  endforeach()
  set(defines)
  foreach(define IN LISTS QAM_DEFINES)
    list(APPEND defines "/D${define}")
  endforeach()

  # "--" ends the options, so the absolute names are file names whatever
  # their first directory.
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E env --unset=DPATH "TAVPATH=${search}" QTAV_QUIET=1
            "${QTAV_EXECUTABLE}" ${defines} "--depfile=${depfile}" --depfile-absolute -- "${source}" "${output}"
    DEPENDS "${source}"
    DEPFILE "${depfile}"
    WORKING_DIRECTORY "${source_dir}"
    COMMENT "Translating ${QAM_SOURCE}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${output}")
  set_target_properties(${name} PROPERTIES QTAV_MODULE "${output}")
endfunction()
