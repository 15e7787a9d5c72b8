# The beginner notes: the text is put together from the game without any
# window and tested natively; the window that shows it belongs to the program.
set(dir ${CMAKE_CURRENT_LIST_DIR})
quarnel_library(beginner_notes SOURCES ${dir}/beginner_notes.cpp LIBS views doko toolbox)

list(APPEND windows_test_sources ${dir}/beginner_notes_test.cpp)
list(APPEND windows_test_libs beginner_notes doko_testing)

if(WIN32 AND TARGET shell_app)
    target_sources(shell_app PRIVATE ${dir}/beginner_notes_win.cpp)
    target_link_libraries(shell_app PUBLIC beginner_notes)
endif()

if(WIN32 AND TARGET shell_program_tests)
    # The notes of the real program, in the program tests' session.
    target_sources(shell_program_tests PRIVATE ${dir}/beginner_notes_program_test_win.cpp)
    add_test(NAME beginner_notes_screenshot
             COMMAND ${QUARNEL_PYTHON} ${PROJECT_SOURCE_DIR}/tools/bmp_to_png.py
                     ${CMAKE_BINARY_DIR}/screenshots/side-beginner-notes.bmp
                     ${CMAKE_BINARY_DIR}/screenshots/side-beginner-notes.png)
    set_tests_properties(beginner_notes_screenshot PROPERTIES DEPENDS shell_program_tests)
endif()
