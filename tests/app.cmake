lumavane_test(mainlayout LIBS lumavane_app)
lumavane_test(mainwindow LIBS lumavane_gui)
