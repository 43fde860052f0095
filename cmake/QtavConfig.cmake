# find_package(Qtav): the Q translator qtav (QTAV_EXECUTABLE) and the
# function qtav_add_module() of Qtav.cmake.
get_filename_component(_qtav_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT QTAV_EXECUTABLE)
  find_program(QTAV_EXECUTABLE qtav HINTS "${_qtav_prefix}/bin")
endif()
unset(_qtav_prefix)
include("${CMAKE_CURRENT_LIST_DIR}/Qtav.cmake")
set(Qtav_FOUND TRUE)
if(NOT QTAV_EXECUTABLE)
  set(Qtav_FOUND FALSE)
  set(Qtav_NOT_FOUND_MESSAGE "the qtav program was not found")
endif()
