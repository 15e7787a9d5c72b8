# The Schafkopf forms of the side windows' panels, in the side-window library.
set(dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(side_windows PRIVATE ${dir}/schaf_panels.cpp)
list(APPEND windows_test_sources ${dir}/schaf_panels_test.cpp)
list(APPEND windows_test_libs schafkopf_testing)
