lumavane_test(inifile LIBS lumavane_i18n)
lumavane_test(languagestrings LIBS lumavane_i18n)
