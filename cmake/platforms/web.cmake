# The browser: the board, the log and the sound commands compiled by
# Emscripten into a page, with the pictures, the fonts cut to the game's
# glyphs, the songs, the read-me as a page, the manifest and the service
# worker laid out beside it in build-web/site/.
include(${CMAKE_CURRENT_LIST_DIR}/shared.cmake)
include(${PROJECT_SOURCE_DIR}/tools/board_tool.cmake)
add_subdirectory(tools/game_glyphs)
add_subdirectory(tools/first_pictures)
add_subdirectory(web)
