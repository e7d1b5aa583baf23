# The browser: the board, the log and the sound commands compiled by
# Emscripten into a page, with the pictures, the fonts cut to the game's
# glyphs, the songs, the read-me as a page, the manifest and the service
# worker laid out beside it in build-web/site/.
add_subdirectory(board)
add_subdirectory(log)
add_subdirectory(sound_commands)
add_subdirectory(tools/game_glyphs)
add_subdirectory(web)
