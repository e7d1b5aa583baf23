# The parts every front end shares, beside the rules (which the top level
# adds first): each platform's file includes this one.
include(${CMAKE_CURRENT_LIST_DIR}/portable_folders.cmake)
foreach(_folder ${PILORA_PORTABLE_FOLDERS})
  if(NOT _folder STREQUAL "game")
    add_subdirectory(${_folder})
  endif()
endforeach()
