lumavane_test(mainlayout LIBS lumavane_app)
lumavane_test(screenplacement LIBS lumavane_app)
lumavane_test(usersettings LIBS lumavane_app)
# Qt Network for the test's own HTTP servers.
lumavane_test(mainwindow LIBS lumavane_app_ui Qt6::Network)
lumavane_test(editmenu LIBS lumavane_app_ui)
lumavane_test(readonlyprogram LIBS lumavane_app_ui)
add_dependencies(test_readonlyprogram lumavane_runtime)
