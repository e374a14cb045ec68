lumavane_test(catalog LIBS lumavane_events)
