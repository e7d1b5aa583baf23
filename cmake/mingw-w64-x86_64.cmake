# Cross-compiles for x86_64 Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64).
set(PILORA_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
