# The folders every front end shares: built alone by portable.cmake, and
# checked to include nothing but each other and the C++ standard library.
set(PILORA_PORTABLE_FOLDERS game board log sound_commands)
if(CMAKE_SCRIPT_MODE_FILE)
  list(JOIN PILORA_PORTABLE_FOLDERS " " _folders)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${_folders}")
endif()
