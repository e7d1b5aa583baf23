# Cross-compiles for Windows with Debian's MinGW-w64. The toolchain file of an
# architecture sets PILORA_MINGW_PROCESSOR and includes this one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${PILORA_MINGW_PROCESSOR})
set(_pilora_triple ${PILORA_MINGW_PROCESSOR}-w64-mingw32)

set(CMAKE_C_COMPILER ${_pilora_triple}-gcc)
set(CMAKE_CXX_COMPILER ${_pilora_triple}-g++)
set(CMAKE_RC_COMPILER ${_pilora_triple}-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${_pilora_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
