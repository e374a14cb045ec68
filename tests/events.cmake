lumavane_test(catalog LIBS lumavane_events)
lumavane_test(eventscripteditor LIBS lumavane_gui)
lumavane_test(eventchooser LIBS lumavane_gui)
lumavane_test(actiontextdialog LIBS lumavane_gui)

# Not a test: sets the scenes that tests/eventscreenshots.sh captures.
add_executable(eventscreenshots eventscreenshots.cpp)
target_link_libraries(eventscreenshots PRIVATE lumavane_gui lumavane_config)
set_target_properties(eventscreenshots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
