lumavane_test(inifile LIBS lumavane_i18n)
lumavane_test(languagetable LIBS lumavane_i18n)
lumavane_test(languagestrings LIBS lumavane_i18n)
lumavane_test(placeholders LIBS lumavane_i18n)
lumavane_test(httpclient LIBS lumavane_i18n_download)
lumavane_test(languageswitch LIBS lumavane_i18n_download)
lumavane_test(translations LIBS lumavane_i18n_download)
lumavane_test(qttranslations LIBS lumavane_i18n_download)
lumavane_test(languages LIBS lumavane_app_ui)

# Not a test: sets the scenes that tests/languagescreenshots.sh captures.
add_executable(languagescreenshots languagescreenshots.cpp)
target_link_libraries(languagescreenshots PRIVATE lumavane_app_ui lumavane_config)
set_target_properties(languagescreenshots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
