lumavane_test(catalog LIBS lumavane_events)
lumavane_test(serverevents LIBS lumavane_events)
lumavane_test(effects LIBS lumavane_events)
lumavane_test(actionvalues LIBS lumavane_events)
lumavane_test(eventscripteditor LIBS lumavane_events_ui)
lumavane_test(eventscriptundo LIBS lumavane_events_ui)
lumavane_test(eventchooser LIBS lumavane_events_ui)
lumavane_test(actiontextdialog LIBS lumavane_events_ui)
lumavane_test(servereventdialog LIBS lumavane_events_ui)

# Not a test: sets the scenes that tests/eventscreenshots.sh captures.
add_executable(eventscreenshots eventscreenshots.cpp)
target_link_libraries(eventscreenshots PRIVATE lumavane_app_ui lumavane_config)
set_target_properties(eventscreenshots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
