# The order of three players by place for the game-end dialog lives with the
# table views (views/final_ranking.cpp), which show it; its test stays here.
list(APPEND windows_test_sources ${CMAKE_CURRENT_LIST_DIR}/final_ranking_test.cpp)
list(APPEND windows_test_libs views views_testing)
