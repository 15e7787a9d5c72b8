# The preference and information dialogs: what they show and store stands
# alone and is tested natively; the dialogs themselves are part of the program.
quarnel_library(preference_models SOURCES ${CMAKE_CURRENT_LIST_DIR}/preference_models.cpp
                LIBS records)

list(APPEND windows_test_sources ${CMAKE_CURRENT_LIST_DIR}/preference_models_test.cpp)
list(APPEND windows_test_libs preference_models)

if(WIN32)
    target_sources(shell_app PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/settings_dialog_win.cpp
        ${CMAKE_CURRENT_LIST_DIR}/view_dialogs_win.cpp
        ${CMAKE_CURRENT_LIST_DIR}/information_dialogs_win.cpp)
    target_link_libraries(shell_app PUBLIC preference_models)
endif()

# The information dialogs inside the shell's test program, where the pages
# their buttons open are recorded instead of opened.
if(TARGET shell_win_tests)
    target_sources(shell_win_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/information_dialogs_test_win.cpp)
    add_test(NAME shell_screenshot_dialog-update-notes
             COMMAND ${QUARNEL_PYTHON} ${PROJECT_SOURCE_DIR}/tools/bmp_to_png.py
                     ${CMAKE_BINARY_DIR}/screenshots/dialog-update-notes.bmp
                     ${CMAKE_BINARY_DIR}/screenshots/dialog-update-notes.png)
    set_tests_properties(shell_screenshot_dialog-update-notes PROPERTIES DEPENDS shell_win_tests)
endif()
