# The Debian package, made by `cpack` in a build with PILORA_DEBIAN_PACKAGE
# (the release preset; scripts/package.sh runs it all): Debian's own documents
# beside what every installation has, and CPack's DEB generator, whose
# dependencies come from dpkg-shlibdeps plus what the game opens at run time.

find_program(PILORA_GZIP gzip REQUIRED)
# Debian wants both compressed at the most and without a time stamp, so the
# same sources make the same files.
set(_pilora_doc_out ${CMAKE_BINARY_DIR}/debian)
add_custom_command(
  OUTPUT ${_pilora_doc_out}/pilora.6.gz ${_pilora_doc_out}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_pilora_doc_out}
  COMMAND ${PILORA_GZIP} -9nc ${CMAKE_BINARY_DIR}/pilora.6 > ${_pilora_doc_out}/pilora.6.gz
  COMMAND ${PILORA_GZIP} -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > ${_pilora_doc_out}/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/pilora.6 ${CMAKE_CURRENT_LIST_DIR}/changelog
  COMMENT "Compressing the man page and the changelog")
add_custom_target(pilora_debian_docs ALL
                  DEPENDS ${_pilora_doc_out}/pilora.6.gz ${_pilora_doc_out}/changelog.gz)

install(FILES ${_pilora_doc_out}/pilora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# A native package: its one changelog is changelog.gz.
install(FILES ${_pilora_doc_out}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pilora)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME pilora)

# Stripped as dh_strip does, which also drops the compiler's notes: they only
# say which compiler made the program.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PILORA_INSTALL_DIR}/pilora\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pilora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "pilora developers <dev@pilora.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/pilora-game/pilora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-matching game with a pyramid of falling tiles")
set(CPACK_PACKAGE_DESCRIPTION
    "Thirty-six picture tiles stand as a pyramid, and a target picture beside it
shows the face to take next. Click a tile with that face to take it. A tile
whose two supports are gone falls: catch it with a matching click before it
reaches the floor, or the game is lost. Take all thirty-six to win.

The game is played with the mouse; its texts are in Japanese.")
# The libraries the program links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What it opens at run time, which no linker sees: Qt's platform plugins, the
# audio libraries (loaded with dlopen: SDL2_mixer's music hook and chunks, and
# FluidSynth for the songs, whose pinned presets came in 2.2), the soundfont
# the music needs (any General MIDI one the game knows will do), the
# fonts the board is drawn in, and the desktop's opener for the read-me and
# the homepage.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libsdl2-2.0-0, libsdl2-mixer-2.0-0 (>= 2.0.2), libfluidsynth3 (>= 2.2.0), timgm6mb-soundfont | sf2-soundfont-gm, fonts-ipafont-gothic, fonts-reggae, fonts-mplus, xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
