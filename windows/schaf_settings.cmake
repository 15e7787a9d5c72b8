# The Settings dialog of the Schafkopf table: its form of the Schafkopf rules
# stands alone and is tested natively; the dialog is part of the program.
quarnel_library(schaf_rules_form SOURCES ${CMAKE_CURRENT_LIST_DIR}/schaf_rules_form.cpp LIBS records)

list(APPEND windows_test_sources ${CMAKE_CURRENT_LIST_DIR}/schaf_rules_form_test.cpp)
list(APPEND windows_test_libs schaf_rules_form)

if(WIN32)
    target_sources(shell_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/schaf_settings_dialog_win.cpp)
    target_link_libraries(shell_app PUBLIC schaf_rules_form)
endif()
