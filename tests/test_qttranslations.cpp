#include "i18n/qttranslations.h"

#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

namespace {

// Loads text as Language.ini.
void loadLanguage(const QByteArray &text)
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(u"Language.ini"_s), text));
    QVERIFY(loadLanguageFile(dir.path() + u'/'));
}

// A text of the edit fields' context menu, which every Qt translation has.
const char Undo[] = "&Undo";
QString qtUndo() { return QCoreApplication::translate("QLineEdit", Undo); }

} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheInterfaceLanguage_data() { addLanguageRows(); }
    void followsTheInterfaceLanguage()
    {
        QFETCH(Language, language);
        loadLanguage(builtInLanguageFile(language));
        QCOMPARE(interfaceLanguage(), std::optional<Language>(language));

        QtTranslations translations;
        QVERIFY(translations.apply(Language::Chinese)); // replaced, not added to
        QVERIFY(translations.apply(interfaceLanguage()));
        if (language == Language::English)
            QCOMPARE(qtUndo(), QString::fromLatin1(Undo));
        else
            QVERIFY2(qtUndo() != QString::fromLatin1(Undo), qPrintable(qtUndo()));
    }

    void ownTextsAndDefaults()
    {
        // The built-in defaults are Russian.
        loadLanguage(QByteArray());
        QCOMPARE(interfaceLanguage(), std::optional<Language>(Language::Russian));

        // A file of the user's own: Qt keeps its English.
        IniFile file;
        for (const LanguageEntry &entry : LanguageTable)
            file.writeString(entry.section.toString(), entry.key.toString(), u"mine"_s);
        loadLanguage(file.serialize());
        QCOMPARE(interfaceLanguage(), std::nullopt);
        QtTranslations translations;
        QVERIFY(translations.apply(Language::Russian));
        QVERIFY(translations.apply(interfaceLanguage()));
        QCOMPARE(qtUndo(), QString::fromLatin1(Undo));
    }

    void missingTranslationIsReported()
    {
        QTemporaryDir empty;
        QtTranslations translations(empty.path());
        QVERIFY(!translations.apply(Language::Russian));
        QVERIFY(translations.apply(Language::English));
        QCOMPARE(qtUndo(), QString::fromLatin1(Undo));
    }
};

QTEST_GUILESS_MAIN(TestQtTranslations)
#include "test_qttranslations.moc"
