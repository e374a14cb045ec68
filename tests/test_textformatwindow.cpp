#include "textformat/ui/textformatwindow.h"

#include "i18n/download/languageswitch.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;
using Lumavane::TForm3;

class TestTextFormatWindow : public QObject
{
    Q_OBJECT

private:
    static QRadioButton *radio(TForm3 &form, int n)
    {
        return form.findChild<QRadioButton *>(
            u"sRadioButton"_s + QString::number(n), Qt::FindDirectChildrenOnly);
    }
    static void copy(TForm3 &form)
    {
        QTest::mouseClick(form.findChild<QPushButton *>(u"sBitBtn1"_s), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() { Lumavane::GetStringsLanguage(); } // the built-in defaults

    void copiesWhiteRightAfterStart()
    {
        TForm3 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QGuiApplication::clipboard()->setText(u"old"_s);
        copy(form);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"\u00A7f"_s);
    }

    void copiesTheCheckedCode_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("code");
        const char16_t codes[] = u"f0e1d2c3b4a5796"
                                 u"8rlo";
        for (int n = 1; n <= TForm3::FormatCount; ++n)
            QTest::addRow("%d", n) << n << u"\u00A7"_s + QChar(codes[n - 1]);
    }
    void copiesTheCheckedCode()
    {
        QFETCH(int, n);
        QFETCH(QString, code);
        TForm3 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // A colour first, so that the pick really replaces an earlier one.
        QTest::mouseClick(radio(form, 7), Qt::LeftButton);
        copy(form);
        QTest::mouseClick(radio(form, n), Qt::LeftButton);
        // The window shows what it will copy; the earlier copy's note is gone.
        QCOMPARE(form.codeLabel()->text(), code);
        if (n != 7)
            QVERIFY(form.copyStatus()->text().isEmpty());
        copy(form);
        QCOMPARE(QGuiApplication::clipboard()->text(), code);
        QCOMPARE(form.copyStatus()->text(),
            Lumavane::setTextIntoVarInString(Lumavane::languageString(u"msg15"), u"name"_s, code));
        QVERIFY(form.copyStatus()->isVisible());
        for (int other = 1; other <= TForm3::FormatCount; ++other)
            QCOMPARE(radio(form, other)->isChecked(), other == n);
    }

    void copyingTwiceGivesTwoCharacters()
    {
        TForm3 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(radio(form, 18), Qt::LeftButton);
        copy(form);
        copy(form);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"\u00A7l"_s);
        QVERIFY(radio(form, 18)->isChecked());
        QVERIFY(form.isVisible());
    }

    void choiceSurvivesHiding()
    {
        TForm3 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(radio(form, 14), Qt::LeftButton);
        form.close();
        QVERIFY(!form.isVisible());
        form.show();
        QVERIFY(radio(form, 14)->isChecked());
        copy(form);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"\u00A79"_s);
    }

    void aCopyNoteKeepsTheWindowAsItIs()
    {
        // English's short captions, and a note longer than their column.
        Lumavane::LanguageFile = std::make_unique<Lumavane::IniFile>();
        Lumavane::LanguageFile->parse(Lumavane::builtInLanguageFile(Lumavane::Language::English));
        Lumavane::LanguageFile->writeString(u"MSG"_s, u"msg15"_s,
            u"The code {name} is now on the clipboard, ready to be pasted into a message"_s);
        Lumavane::GetStringsLanguage();
        const auto defaults = qScopeGuard([] {
            Lumavane::LanguageFile.reset();
            Lumavane::GetStringsLanguage();
        });
        TForm3 form;
        form.applyButtonLanguage();
        form.applyRadioButtonLanguage();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect before = form.geometry();
        copy(form);
        QVERIFY(!form.copyStatus()->text().isEmpty());
        // The layout's turn, now rather than when its request comes.
        form.layout()->activate();
        QCOMPARE(form.geometry(), before);

        // Nor does it stay in the language it was given in.
        form.applyButtonLanguage();
        QVERIFY(form.copyStatus()->text().isEmpty());
    }

    void buttonsAreInThreeColumnsInsideTheFrame()
    {
        TForm3 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect frame = form.findChild<QGroupBox *>(u"sRadioGroup1"_s)->geometry();
        for (int n = 1; n <= TForm3::FormatCount; ++n) {
            const QRect button = radio(form, n)->geometry();
            QVERIFY2(frame.contains(button), qPrintable(QString::number(n)));
            const int column = n <= 8 ? 0 : n <= 16 ? 1 : 2;
            const int first = column == 0 ? 1 : column == 1 ? 9 : 17;
            QCOMPARE(button.left(), radio(form, first)->geometry().left());
            if (n != first)
                QVERIFY(button.top() > radio(form, n - 1)->geometry().bottom());
        }
        QVERIFY(radio(form, 9)->geometry().left() > radio(form, 1)->geometry().right());
        QVERIFY(radio(form, 17)->geometry().left() > radio(form, 9)->geometry().right());
        const QRect copyButton = form.findChild<QPushButton *>(u"sBitBtn1"_s)->geometry();
        QVERIFY(copyButton.top() > radio(form, 19)->geometry().bottom());
        // The user cannot resize it.
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }
};

QTEST_MAIN(TestTextFormatWindow)
#include "test_textformatwindow.moc"
