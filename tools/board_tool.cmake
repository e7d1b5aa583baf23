# A tool that asks the board, run at build time; in the browser's build by
# node, the wasm inside the script: this Emscripten would fetch a separate
# file through the browser's API, which node lacks.
function(pilora_board_tool name)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE pilora_board)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(EMSCRIPTEN)
    target_link_options(${name} PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sEXIT_RUNTIME=1)
  endif()
endfunction()
