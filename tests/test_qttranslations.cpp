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

    // The program's own translation fills what Qt's lacks, and Qt's own
    // texts stay where it has them.
    void fillsWhatQtLacks_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<QString>("text");
        const QByteArray keys = "QShortcut";
        const QByteArray types = "QAbstractFileIconProvider";
        const QByteArray folder = "Folder";
        const QByteArray other = "All other platforms";
        QTest::newRow("ru Return")
            << Language::Russian << keys << QByteArray("Return") << QByteArray() << u"Ввод"_s;
        QTest::newRow("ru Del") << Language::Russian << keys << QByteArray("Del") << QByteArray()
                                << u"Удал"_s;
        QTest::newRow("ru Up, Qt's")
            << Language::Russian << keys << QByteArray("Up") << QByteArray() << u"Вверх"_s;
        QTest::newRow("ru folder type")
            << Language::Russian << types << folder << other << u"Папка"_s;
        QTest::newRow("zh Return, Qt's")
            << Language::Chinese << keys << QByteArray("Return") << QByteArray() << u"回车"_s;
        QTest::newRow("zh Del") << Language::Chinese << keys << QByteArray("Del") << QByteArray()
                                << u"删除"_s;
        QTest::newRow("zh folder type")
            << Language::Chinese << types << folder << other << u"文件夹"_s;
        QTest::newRow("uk Return")
            << Language::Ukrainian << keys << QByteArray("Return") << QByteArray() << u"Ввід"_s;
        QTest::newRow("uk folder type")
            << Language::Ukrainian << types << folder << other << u"Тека"_s;
        QTest::newRow("lt Return, Qt's")
            << Language::Lithuanian << keys << QByteArray("Return") << QByteArray() << u"Įvesti"_s;
        QTest::newRow("lt Cancel") << Language::Lithuanian << QByteArray("QPlatformTheme")
                                   << QByteArray("Cancel") << QByteArray() << u"Atšaukti"_s;
        QTest::newRow("lt folder type")
            << Language::Lithuanian << types << folder << other << u"Aplankas"_s;
        QTest::newRow("en Return")
            << Language::English << keys << QByteArray("Return") << QByteArray() << u"Enter"_s;
        QTest::newRow("en Del") << Language::English << keys << QByteArray("Del") << QByteArray()
                                << u"Del"_s;
    }
    void fillsWhatQtLacks()
    {
        QFETCH(Language, language);
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, comment);
        QFETCH(QString, text);
        QtTranslations translations;
        QVERIFY(translations.apply(language));
        QCOMPARE(QCoreApplication::translate(
                     context.constData(), source.constData(), comment.constData()),
            text);
        if (language != Language::English)
            QVERIFY2(qtUndo() != QString::fromLatin1(Undo), qPrintable(qtUndo()));
        QVERIFY(translations.apply(std::nullopt));
        QCOMPARE(QCoreApplication::translate(
                     context.constData(), source.constData(), comment.constData()),
            QString::fromLatin1(source));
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
