# The Schafkopf forms of the side windows' panels, in the side-window library.
set(dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(side_windows PRIVATE ${dir}/schaf_panels.cpp)
list(APPEND windows_test_sources ${dir}/schaf_panels_test.cpp)
list(APPEND windows_test_libs schafkopf_testing)

if(WIN32 AND TARGET shell_program_tests)
    # The windows of the Schafkopf table, which the table opener shows.
    target_sources(shell_program_tests PRIVATE ${dir}/schaf_windows_program_test_win.cpp)
    quarnel_screenshot_pngs(side_windows shell_program_tests
                            schaf-side-last-trick schaf-side-cards-played schaf-side-score schaf-side-play-rating
                            schaf-side-manual-deal schaf-manual-deal-played)
endif()
