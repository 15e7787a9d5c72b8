# The game-end dialog and the suggestion box: part of the program.
if(WIN32)
    target_sources(shell_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/game_end_dialog_win.cpp)
endif()
