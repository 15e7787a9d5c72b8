# The pub's dialogs: entry, note, cemetery and restaurant. Their sums and
# tables are the views' (views/pub_tables); the dialogs are part of the program.
if(WIN32)
    target_sources(shell_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pub_dialogs_win.cpp)
endif()
