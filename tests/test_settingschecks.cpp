#include "settings/settingschecks.h"

#include "common/messagesink.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "project/projectdocument.h"
#include "testsupport.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

namespace {

PluginSettings validSettings()
{
    PluginSettings settings;
    settings.name = u"Plugin"_s;
    settings.main = u"Plugin\\Main"_s;
    settings.version = u"1.0.0"_s;
    settings.api = u"1.0.0"_s;
    settings.creator = u"YourName"_s;
    settings.loading = u"POSTWORLD"_s;
    settings.site = u"example.com"_s;
    return settings;
}

QString emptyMessage(QStringView captionKey)
{
    return setTextIntoVarInString(languageString(u"msg3"), u"name"_s, languageString(captionKey));
}

// A project file in the encoding it declares.
bool writeProject(const QString &path, const QString &settingsElement)
{
    const QString text = u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<plugin>\r\n"_s
        + settingsElement + u"\r\n<phpscripts/>\r\n</plugin>\r\n"_s;
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(text);
    return !encoder.hasError() && writeFile(path, bytes);
}

} // namespace

class TestSettingsChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { GetStringsLanguage(); }

    void checks_data();
    void checks();
    void allEmptyInOrder_data();
    void allEmptyInOrder();
    void getClassFromNamespace_data();
    void getClassFromNamespace();
    void storedSettings_data();
    void storedSettings();
    void emptyDocument();
    void newProjectPasses();
};

void TestSettingsChecks::checks_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    // Key of the one message expected; empty when the settings pass.
    QTest::addColumn<QString>("message");

    const struct
    {
        const char *tag;
        QString setting;
        QString value;
        QString message;
    } rows[] = {
        { "api 1.0.0", u"api"_s, u"1.0.0"_s, {} },
        { "api 1", u"api"_s, u"1"_s, {} },
        { "api double dot", u"api"_s, u"1..0"_s, {} },
        { "api empty", u"api"_s, u""_s, u"msg1"_s },
        { "api leading dot", u"api"_s, u".1"_s, u"msg1"_s },
        { "api trailing dot", u"api"_s, u"1."_s, u"msg1"_s },
        { "api dot only", u"api"_s, u"."_s, u"msg1"_s },
        { "api letter", u"api"_s, u"1.0a"_s, u"msg1"_s },
        { "api trailing blank", u"api"_s, u"1.0 "_s, u"msg1"_s },
        { "load POSTWORLD", u"loading"_s, u"POSTWORLD"_s, {} },
        { "load STARTUP", u"loading"_s, u"STARTUP"_s, {} },
        { "load lower case", u"loading"_s, u"postworld"_s, u"msg2"_s },
        { "load leading blank", u"loading"_s, u" STARTUP"_s, u"msg2"_s },
        { "load empty", u"loading"_s, u""_s, u"msg2"_s },
        { "author blank", u"creator"_s, u" "_s, {} },
        { "author empty", u"creator"_s, u""_s, u"cnfg4"_s },
        { "name blank", u"name"_s, u" "_s, {} },
        { "name empty", u"name"_s, u""_s, u"cnfg1"_s },
        { "version with letters", u"version"_s, u"beta two"_s, {} },
        { "version blank", u"version"_s, u" "_s, {} },
        { "version empty", u"version"_s, u""_s, u"cnfg3"_s },
        { "site empty", u"site"_s, u""_s, {} },
        { "main two segments", u"main"_s, u"Plugin\\Main"_s, {} },
        { "main three segments", u"main"_s, u"a\\b\\C"_s, {} },
        { "main digit and hyphen", u"main"_s, u"1a\\b-c"_s, {} },
        { "main underscore", u"main"_s, u"my_plugin\\Main_2"_s, {} },
        { "main no backslash", u"main"_s, u"Main"_s, u"msg4"_s },
        { "main leading backslash", u"main"_s, u"\\Plugin\\Main"_s, u"msg4"_s },
        { "main trailing backslash", u"main"_s, u"Plugin\\Main\\"_s, u"msg4"_s },
        { "main double backslash", u"main"_s, u"Plugin\\\\Main"_s, u"msg4"_s },
        { "main blank", u"main"_s, u"Plugin\\Ma in"_s, u"msg4"_s },
        { "main non-ASCII letter", u"main"_s, u"Plugin\\M\u00e4in"_s, u"msg4"_s },
        { "main Cyrillic letter", u"main"_s, u"Plugin\\M\u0430in"_s, u"msg4"_s },
        { "main dot", u"main"_s, u"Plugin\\Main.php"_s, u"msg4"_s },
        { "main empty", u"main"_s, u""_s, u"msg4"_s },
    };
    for (const auto &row : rows)
        QTest::newRow(row.tag) << row.setting << row.value << row.message;
}

void TestSettingsChecks::checks()
{
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(QString, message);

    PluginSettings settings = validSettings();
    QString *field = setting == u"api"_s ? &settings.api
        : setting == u"loading"_s        ? &settings.loading
        : setting == u"creator"_s        ? &settings.creator
        : setting == u"name"_s           ? &settings.name
        : setting == u"version"_s        ? &settings.version
        : setting == u"site"_s           ? &settings.site
                                         : &settings.main;
    *field = value;

    QStringList expected;
    if (message.startsWith(u"cnfg"_s))
        expected << emptyMessage(message);
    else if (!message.isEmpty())
        expected << languageString(message);

    RecordingMessageSink sink;
    QCOMPARE(runSettingsChecks(settings, sink), !expected.isEmpty());
    QCOMPARE(sink.messages, expected);
    QVERIFY(sink.errors.isEmpty());
}

void TestSettingsChecks::allEmptyInOrder_data()
{
    QTest::addColumn<bool>("otherLanguage");
    QTest::newRow("defaults") << false;
    QTest::newRow("other language") << true;
}

void TestSettingsChecks::allEmptyInOrder()
{
    QFETCH(bool, otherLanguage);
    if (otherLanguage) {
        setLanguageString(u"msg1", u"Bad API"_s);
        setLanguageString(u"msg2", u"Bad load"_s);
        setLanguageString(u"msg3", u"Field \"{name}\" is empty"_s);
        setLanguageString(u"msg4", u"Bad main"_s);
        setLanguageString(u"cnfg1", u"Plugin name"_s);
        setLanguageString(u"cnfg3", u"Plugin version"_s);
        setLanguageString(u"cnfg4", u"Plugin author"_s);
    }
    const QStringList expected = otherLanguage
        ? QStringList { u"Bad API"_s, u"Bad load"_s, u"Field \"Plugin author\" is empty"_s,
              u"Field \"Plugin name\" is empty"_s, u"Field \"Plugin version\" is empty"_s,
              u"Bad main"_s }
        : QStringList { u"Версия API не верная. По стандарту 5.0.0"_s,
              u"Значение \"Загрузка\" неверное. Может быть либо POSTWORLD , либо STARTUP"_s,
              u"Поле \"Автор Плагина\", не может быть пустым."_s,
              u"Поле \"Имя Плагина\", не может быть пустым."_s,
              u"Поле \"Версия Плагина\", не может быть пустым."_s,
              u"Значение в поле \"Главный Файл\" неверное."_s };

    RecordingMessageSink sink;
    QVERIFY(runSettingsChecks(PluginSettings(), sink));
    QCOMPARE(sink.messages, expected);

    // The same six from a document that has no settings at all.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"empty.lvx"_s);
    QVERIFY(writeProject(path, u"<settings/>"_s));
    ProjectDocument document;
    QString error;
    QVERIFY2(document.openFile(path, &error), qPrintable(error));
    RecordingMessageSink stored;
    QVERIFY(hasConfigError(document, stored));
    QCOMPARE(stored.messages, expected);
}

void TestSettingsChecks::getClassFromNamespace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two segments") << u"Plugin\\Main"_s << u"Main"_s;
    QTest::newRow("three segments") << u"a\\b\\C"_s << u"C"_s;
    QTest::newRow("no backslash") << u"Main"_s << u"Main"_s;
    QTest::newRow("trailing backslash") << u"Plugin\\"_s << u""_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

void TestSettingsChecks::getClassFromNamespace()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Lumavane::getClassFromNamespace(text), expected);
}

void TestSettingsChecks::storedSettings_data()
{
    QTest::addColumn<QString>("settingsElement");
    QTest::addColumn<QStringList>("messageKeys");
    QTest::newRow("valid, Cyrillic name")
        << u"<settings name=\"Плагин\" main=\"Plugin\\Main\" version=\"1.0.0\" api=\"2.0.0\" "
           "creator=\"Автор\" loading=\"STARTUP\" site=\"\"/>"_s
        << QStringList();
    QTest::newRow("main without namespace")
        << u"<settings name=\"Plugin\" main=\"Main\" version=\"1.0.0\" api=\"1.0.0\" "
           "creator=\"YourName\" loading=\"POSTWORLD\" site=\"example.com\"/>"_s
        << QStringList { u"msg4"_s };
    QTest::newRow("bad api and load")
        << u"<settings name=\"Plugin\" main=\"Plugin\\Main\" version=\"1.0.0\" api=\"1.0 \" "
           "creator=\"YourName\" loading=\"postworld\" site=\"example.com\"/>"_s
        << QStringList { u"msg1"_s, u"msg2"_s };
}

void TestSettingsChecks::storedSettings()
{
    QFETCH(QString, settingsElement);
    QFETCH(QStringList, messageKeys);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"project.lvx"_s);
    QVERIFY(writeProject(path, settingsElement));
    ProjectDocument document;
    QString error;
    QVERIFY2(document.openFile(path, &error), qPrintable(error));

    QStringList expected;
    for (const QString &key : messageKeys)
        expected << languageString(key);
    RecordingMessageSink sink;
    QCOMPARE(hasConfigError(document, sink), !expected.isEmpty());
    QCOMPARE(sink.messages, expected);
    QVERIFY(sink.errors.isEmpty());
}

void TestSettingsChecks::emptyDocument()
{
    // No tree: every setting reads as empty, and the checks say so.
    ProjectDocument document;
    RecordingMessageSink sink;
    QVERIFY(hasConfigError(document, sink));
    QVERIFY(!sink.messages.isEmpty());
    QVERIFY(sink.errors.isEmpty());
}

void TestSettingsChecks::newProjectPasses()
{
    ProjectDocument document;
    document.resetToNewProject();
    RecordingMessageSink sink;
    QVERIFY(!hasConfigError(document, sink));
    QVERIFY(sink.messages.isEmpty());
    QVERIFY(sink.errors.isEmpty());
}

QTEST_APPLESS_MAIN(TestSettingsChecks)
#include "test_settingschecks.moc"
