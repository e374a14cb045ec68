lumavane_test(pictures LIBS lumavane_events_ui)
