# The side windows of the Windows menu: the panels and their rules are portable
# and tested natively against a recording drawing port and a real Doppelkopf
# session; the window procedures are Win32 and belong to the program itself.
set(dir ${CMAKE_CURRENT_LIST_DIR})
quarnel_library(side_windows
    SOURCES ${dir}/card_panels.cpp ${dir}/deal_grid.cpp ${dir}/list_panels.cpp ${dir}/organizer_panels.cpp
            ${dir}/panel_factory.cpp
            ${dir}/played_cards_grid.cpp ${dir}/selection_hints.cpp ${dir}/skat_deal_grid.cpp ${dir}/skat_score_sheet.cpp
            ${dir}/stats_panels.cpp
    LIBS views doko skat media organizer shell_core toolbox)

list(APPEND windows_test_sources ${dir}/side_panels_test.cpp ${dir}/organizer_panels_test.cpp
     ${dir}/skat_panels_test.cpp ${dir}/skat_score_sheet_test.cpp ${dir}/skat_hand_order_test.cpp)
list(APPEND windows_test_libs side_windows views_testing skat_testing)

if(WIN32 AND TARGET shell_app)
    target_sources(shell_app PRIVATE ${dir}/side_windows_win.cpp ${dir}/manual_deal_win.cpp)
    target_link_libraries(shell_app PUBLIC side_windows)
endif()

if(WIN32 AND TARGET shell_program_tests)
    # The side windows of the real program, in the program tests' session.
    target_sources(shell_program_tests PRIVATE ${dir}/side_windows_program_test_win.cpp
                                               ${dir}/skat_side_windows_program_test_win.cpp)
    target_link_libraries(shell_program_tests PRIVATE doko_testing)
    foreach(picture side-last-trick side-cards-played side-score side-open-cards side-play-rating
                    side-selection-hints side-manual-deal skat-side-statistics skat-side-score
                    skat-side-open-cards skat-side-manual-deal skat-side-last-trick skat-side-cards-played
                    skat-side-game-day skat-side-league-table skat-side-tournament)
        add_test(NAME side_windows_screenshot_${picture}
                 COMMAND ${QUARNEL_PYTHON} ${PROJECT_SOURCE_DIR}/tools/bmp_to_png.py
                         ${CMAKE_BINARY_DIR}/screenshots/${picture}.bmp
                         ${CMAKE_BINARY_DIR}/screenshots/${picture}.png)
        set_tests_properties(side_windows_screenshot_${picture} PROPERTIES DEPENDS shell_program_tests)
    endforeach()
endif()

if(TARGET shell_win_tests)
    # The league and tournament windows inside the shell's test program, which
    # opens them on a league of its own: the Doppelkopf table does not.
    foreach(picture organizer-game-day organizer-league-table organizer-tournament)
        add_test(NAME side_windows_screenshot_${picture}
                 COMMAND ${QUARNEL_PYTHON} ${PROJECT_SOURCE_DIR}/tools/bmp_to_png.py
                         ${CMAKE_BINARY_DIR}/screenshots/${picture}.bmp
                         ${CMAKE_BINARY_DIR}/screenshots/${picture}.png)
        set_tests_properties(side_windows_screenshot_${picture} PROPERTIES DEPENDS shell_win_tests)
    endforeach()
endif()
