#include "i18n/builtintexts.h"
#include "i18n/download/languageswitch.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "testsupport.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Lumavane;
using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

QByteArray webFile(Language language)
{
    return readFile(QStringLiteral(LUMAVANE_TEST_DATA "/../../web/lumavane/languages/")
        + languageFileName(language));
}

} // namespace

// The five language files the web server offers and the program carries.
class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void languageFile_data();
    void languageFile();
    void russianIsTheDefaults();
    void newTextsAreTranslated_data();
    void newTextsAreTranslated();
};

void TestTranslations::languageFile_data()
{
    QTest::addColumn<Language>("language");
    for (Language language : Languages)
        QTest::newRow(languageFileName(language).toUtf8().constData()) << language;
}

void TestTranslations::languageFile()
{
    QFETCH(Language, language);
    const QByteArray bytes = webFile(language);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', "CR without LF");
        else if (bytes[i] == '\n')
            QVERIFY2(i > 0 && bytes[i - 1] == '\r', "LF without CR");
    }

    IniFile ini;
    ini.parse(bytes);
    // Already in the form the program writes: loading it changes no byte.
    QCOMPARE(ini.serialize(), bytes);

    QHash<QString, QString> sectionOfKey;
    for (const LanguageEntry &entry : LanguageTable)
        sectionOfKey.insert(entry.key.toString(), entry.section.toString());
    QHash<QString, QString> values;
    for (const IniFile::Section &section : ini.sections()) {
        for (const QString &line : section.lines) {
            const qsizetype equals = line.indexOf(u'=');
            QVERIFY2(equals > 0, qPrintable(line));
            const QString key = line.first(equals);
            QVERIFY2(sectionOfKey.value(key) == section.name,
                qPrintable(u"unknown or misplaced: "_s + line));
            QVERIFY2(!values.contains(key), qPrintable(u"twice: "_s + key));
            QVERIFY2(equals + 1 < line.size(), qPrintable(u"empty: "_s + key));
            values.insert(key, line.sliced(equals + 1));
        }
    }
    QCOMPARE(values.size(), LanguageEntryCount);

    QVERIFY(values[u"msg3"_s].contains(u"{name}"_s));
    QVERIFY(values[u"msg9"_s].contains(u"{name}"_s));
    QVERIFY(values[u"msg1"_s].contains(u"API"_s));
    QVERIFY(values[u"msg2"_s].contains(u"POSTWORLD"_s));
    QVERIFY(values[u"msg2"_s].contains(u"STARTUP"_s));
    // The two messages name grid rows by their captions.
    QVERIFY(values[u"msg2"_s].contains(values[u"cnfg5"_s]));
    QVERIFY(values[u"msg4"_s].contains(values[u"cnfg2"_s]));
    QVERIFY(values[u"msg10"_s].contains(u"{name}"_s));
    // Undo and Redo name their step, the settings step its row.
    for (const QString &key : { u"menu14"_s, u"menu15"_s, u"step1"_s })
        QVERIFY2(values[key].contains(u"{name}"_s), qPrintable(key));
    QVERIFY(values[u"msg24"_s].contains(u"{id}"_s));
    QVERIFY(values[u"msg24"_s].contains(u"{name}"_s));

    QCOMPARE(builtInLanguageFile(language), bytes);
    // The strings the program reads without parsing, made from the file.
    for (const LanguageEntry &entry : LanguageTable)
        QCOMPARE(builtInText(language, entry.index), values.value(entry.key.toString()));
}

void TestTranslations::russianIsTheDefaults()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(loadLanguageFile(dir.path() + u'/'));
    QCOMPARE(webFile(Language::Russian), readFile(dir.filePath(u"Language.ini"_s)));
}

void TestTranslations::newTextsAreTranslated_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("key");
    // Texts that once read English in every language.
    for (Language language : Languages) {
        for (const QString &key : { u"btn19"_s, u"msg25"_s, u"msg26"_s, u"msg27"_s, u"msg28"_s,
                 u"bld1"_s, u"bld2"_s, u"bld3"_s, u"bld4"_s, u"bld5"_s }) {
            const QString name = languageFileName(language) + u' ' + key;
            QTest::newRow(name.toUtf8().constData()) << language << key;
        }
    }
}

void TestTranslations::newTextsAreTranslated()
{
    QFETCH(Language, language);
    QFETCH(QString, key);
    const LanguageEntry *entry = languageEntry(key);
    QVERIFY(entry);
    const QString section = entry->section.toString();
    IniFile file;
    file.parse(webFile(language));
    IniFile english;
    english.parse(webFile(Language::English));
    const QString text = file.readString(section, key, {});
    QVERIFY(!text.isEmpty());

    // The same placeholders as the default, each as often.
    static const QRegularExpression placeholder(u"\\{[A-Za-z]+\\}"_s);
    const auto placeholders = [](const QString &value) {
        QStringList found;
        for (const QRegularExpressionMatch &match : placeholder.globalMatch(value))
            found.append(match.captured());
        found.sort();
        return found;
    };
    QCOMPARE(placeholders(text), placeholders(entry->defaultText.toString()));

    if (language == Language::Russian)
        QCOMPARE(text, entry->defaultText.toString());
    if (language != Language::English)
        QVERIFY2(text != english.readString(section, key, {}), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
