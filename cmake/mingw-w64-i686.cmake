# Cross-compiles for i686 Windows with Debian's MinGW-w64 (g++-mingw-w64-i686).
set(PILORA_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
