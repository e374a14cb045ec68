lumavane_test(pictures LIBS lumavane_events_ui)
lumavane_test(userinterface LIBS lumavane_gui lumavane_i18n)
lumavane_test(programstyle LIBS lumavane_gui)
lumavane_test(textadvance LIBS lumavane_gui)
