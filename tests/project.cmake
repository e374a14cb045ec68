lumavane_test(projectdocument LIBS lumavane_project)
lumavane_test(project LIBS lumavane_project)
