# The order of three players by place for the game-end dialog: portable and
# tested natively; callers reach the dialog through the table services.
quarnel_library(final_ranking SOURCES ${CMAKE_CURRENT_LIST_DIR}/final_ranking.cpp LIBS views)

list(APPEND windows_test_sources ${CMAKE_CURRENT_LIST_DIR}/final_ranking_test.cpp)
list(APPEND windows_test_libs final_ranking views_testing)

if(WIN32 AND TARGET shell_app)
    target_link_libraries(shell_app PUBLIC final_ranking)
endif()
