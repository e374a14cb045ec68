# lumavane_i18n only for the shared helpers of testsupport.h.
lumavane_test(savefile LIBS lumavane_common lumavane_i18n)
lumavane_test(programdirectory LIBS lumavane_common)
lumavane_test(messagesink LIBS lumavane_common)
