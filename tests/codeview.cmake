lumavane_test(linechange LIBS lumavane_codeview)
lumavane_test(syntaxrules LIBS lumavane_codeview)
lumavane_test(pluginpreview LIBS lumavane_codeview)
lumavane_test(codeeditor LIBS lumavane_codeview_ui)
lumavane_test(codeviewwindow LIBS lumavane_app_ui)
# It compares the view with the archive a real build packs.
add_dependencies(test_codeviewwindow lumavane_runtime)
