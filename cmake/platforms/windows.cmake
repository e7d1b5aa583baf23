# Windows: the Win32 front end, with the rules, the board, the log, the sound
# commands and the Windows services, and nothing else to look for.
include(${CMAKE_CURRENT_LIST_DIR}/shared.cmake)
add_subdirectory(win32_services)
add_subdirectory(win32)
add_subdirectory(bench/windows)
