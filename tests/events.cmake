lumavane_test(catalog LIBS lumavane_events)
lumavane_test(eventscripteditor LIBS lumavane_gui)
lumavane_test(eventchooser LIBS lumavane_gui)
lumavane_test(actiontextdialog LIBS lumavane_gui)
