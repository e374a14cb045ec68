lumavane_test(pictures LIBS lumavane_events_ui)
lumavane_test(userinterface LIBS lumavane_gui)
