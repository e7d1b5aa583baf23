# Linux: the Qt front end with the SDL2_mixer and FluidSynth player, the tests,
# the benchmarks and the installation.

# BUILD_TESTING, on unless turned off; the tests also need GoogleTest.
include(CTest)

if(PILORA_REQUIRE_ALL)
  set(_pilora_req REQUIRED)
endif()

find_package(Qt6 COMPONENTS Core Gui Widgets Test ${_pilora_req} QUIET)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(SDL2_MIXER IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(FLUIDSYNTH fluidsynth)
endif()
if(PILORA_REQUIRE_ALL AND NOT SDL2_MIXER_FOUND)
  message(FATAL_ERROR "SDL2_mixer not found")
endif()
if(PILORA_REQUIRE_ALL AND NOT FLUIDSYNTH_FOUND)
  message(FATAL_ERROR "FluidSynth not found")
endif()
if(BUILD_TESTING)
  find_package(GTest ${_pilora_req} QUIET)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/shared.cmake)
# The Windows front end's plain parts, for their tests.
add_subdirectory(win32_services)
add_subdirectory(win32)

if(SDL2_MIXER_FOUND AND FLUIDSYNTH_FOUND)
  add_subdirectory(sound)
endif()
if(Qt6_FOUND)
  add_subdirectory(shell)
  add_subdirectory(qt)
  # The package is made from the committed assets, not from the programs that make them.
  if(NOT PILORA_DEBIAN_PACKAGE)
    add_subdirectory(tools)
  endif()
else()
  message(STATUS "Qt 6 not found: building the core library only")
endif()

if(BUILD_TESTING AND GTest_FOUND)
  add_subdirectory(tests)
endif()

if(PILORA_BENCH AND TARGET pilora_qt AND TARGET pilora_sound)
  add_subdirectory(bench)
endif()

# Installation: the program looks for its sounds and its read-me beside itself,
# so they lie in its folder, as files or as links to them; a link on the PATH
# starts it, and the menu entry starts it in its folder.
include(GNUInstallDirs)
if(TARGET pilora)
  set(PILORA_ID io.github.pilora_game.pilora)
  if(PILORA_DEBIAN_PACKAGE)
    # Debian's games: the command in games/, the program in lib/games/pilora/
    # with links to its files, which are the same on every machine and so lie
    # in share/games/pilora/.
    set(PILORA_INSTALL_DIR lib/games/pilora)
    set(PILORA_INSTALL_DATA_DIR share/games/pilora)
    set(PILORA_INSTALL_COMMAND_DIR games)
  else()
    # Everything in one folder of its own, and a link in bin/.
    set(PILORA_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/pilora)
    set(PILORA_INSTALL_DATA_DIR ${PILORA_INSTALL_DIR})
    set(PILORA_INSTALL_COMMAND_DIR ${CMAKE_INSTALL_BINDIR})
  endif()
  foreach(_dir DIR DATA_DIR COMMAND_DIR)
    cmake_path(ABSOLUTE_PATH PILORA_INSTALL_${_dir} BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
               NORMALIZE OUTPUT_VARIABLE PILORA_INSTALL_FULL_${_dir})
  endforeach()
  set(PILORA_INSTALL_PROGRAM_DIR ${PILORA_INSTALL_FULL_DIR})
  set(PILORA_INSTALL_PROGRAM ${PILORA_INSTALL_PROGRAM_DIR}/pilora)
  set(PILORA_INSTALL_COMMAND ${PILORA_INSTALL_FULL_COMMAND_DIR}/pilora)

  # pilora_install_link(<folder> <name> <target>): a symbolic link, made when
  # installing under DESTDIR and the prefix of that moment (cpack stages the
  # package elsewhere), and listed in the install manifest.
  function(pilora_install_link dir name target)
    if(IS_ABSOLUTE "${dir}")
      set(_where "\$ENV{DESTDIR}${dir}")
    else()
      set(_where "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dir}")
    endif()
    install(CODE "
      set(_link \"${_where}/${name}\")
      file(MAKE_DIRECTORY \"${_where}\")
      file(REMOVE \"\${_link}\")
      file(CREATE_LINK \"${target}\" \"\${_link}\" SYMBOLIC)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_link}\")
      message(STATUS \"Installing: \${_link} -> ${target}\")
    ")
  endfunction()

  set(_pilora_files ${PILORA_SOUND_FILES} ${PILORA_README_FILES})
  install(TARGETS pilora RUNTIME DESTINATION ${PILORA_INSTALL_DIR})
  install(FILES ${_pilora_files} DESTINATION ${PILORA_INSTALL_DATA_DIR})
  if(NOT PILORA_INSTALL_DATA_DIR STREQUAL PILORA_INSTALL_DIR)
    file(RELATIVE_PATH _to_data ${PILORA_INSTALL_FULL_DIR} ${PILORA_INSTALL_FULL_DATA_DIR})
    foreach(_file ${_pilora_files})
      get_filename_component(_name ${_file} NAME)
      pilora_install_link(${PILORA_INSTALL_DIR} ${_name} ${_to_data}/${_name})
    endforeach()
  endif()
  # Relative, so the link holds under any DESTDIR; the program finds its folder
  # through /proc/self/exe, so the link does not change where it looks.
  file(RELATIVE_PATH _to_program ${PILORA_INSTALL_FULL_COMMAND_DIR} ${PILORA_INSTALL_PROGRAM})
  pilora_install_link(${PILORA_INSTALL_COMMAND_DIR} pilora ${_to_program})

  configure_file(assets/desktop/${PILORA_ID}.desktop.in ${CMAKE_BINARY_DIR}/${PILORA_ID}.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${PILORA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(assets/desktop/${PILORA_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${PILORA_ID}.metainfo.xml
                 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${PILORA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(_size 16 22 24 32 48 64 128 256 512)
    install(FILES assets/images/icon-${_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
            RENAME ${PILORA_ID}.png)
  endforeach()

  if(PILORA_DEBIAN_PACKAGE)
    set(PILORA_MAN_DATA_NOTE ".TP\n.I ${PILORA_INSTALL_FULL_DATA_DIR}/\nThe sound files and the read\\-me as installed; the program's folder holds\nlinks to them.")
  endif()
  configure_file(assets/man/pilora.6.in ${CMAKE_BINARY_DIR}/pilora.6 @ONLY)
  if(PILORA_DEBIAN_PACKAGE)
    include(packaging/debian.cmake)
  else()
    install(FILES ${CMAKE_BINARY_DIR}/pilora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  endif()
endif()
