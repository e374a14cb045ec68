lumavane_test(mainlayout LIBS lumavane_app)
