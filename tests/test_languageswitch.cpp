#include "i18n/download/languageswitch.h"

#include "closedport.h"
#include "common/programdirectory.h"
#include "i18n/download/httpclient.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "phpserver.h"
#include "readonlyfolder.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Lumavane;
using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

QByteArray webFile(const QString &name)
{
    return readFile(QStringLiteral(LUMAVANE_TEST_DATA "/../../web/lumavane/languages/") + name);
}

int keyCount(const QByteArray &iniBytes)
{
    IniFile ini;
    ini.parse(iniBytes);
    int count = 0;
    for (const IniFile::Section &section : ini.sections())
        count += section.lines.size();
    return count;
}

} // namespace

class TestLanguageSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void switchesLanguage_data();
    void switchesLanguage();
    void takesWhatTheFileHas_data();
    void takesWhatTheFileHas();
    void failedDownloadChangesNothing_data();
    void failedDownloadChangesNothing();
    void stopsAtAnError_data();
    void stopsAtAnError();
    void readOnlyProgramFolderSwitchesInTheUserFolder();

private:
    QString languageIni() const { return m_dir->filePath(u"Language.ini"_s); }

    LumavaneTest::PhpServer m_server;
    LumavaneTest::ClosedPort m_closedPort;
    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_programDirectory;
};

void TestLanguageSwitch::initTestCase()
{
    QString error;
    QVERIFY2(m_server.start(&error), qPrintable(error));
    QVERIFY(m_closedPort.port() != 0);
}

// Every case starts in a fresh program folder whose Language.ini sets only evnt1.
void TestLanguageSwitch::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_programDirectory = m_dir->path() + u'/';
    QVERIFY(writeFile(languageIni(), "\xEF\xBB\xBF[EVNT]\r\nevnt1=Before\r\n"_ba));
    QVERIFY(loadLanguageFile(m_programDirectory));
    QCOMPARE(languageString(u"evnt1"), u"Before"_s);
}

void TestLanguageSwitch::switchesLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("fromServer");
    QTest::addColumn<QString>("evnt1");

    const std::pair<Language, QString> expected[] = {
        { Language::English, u"On plugin enable"_s },
        { Language::Russian, u"При Включении Плагина"_s },
        { Language::Ukrainian, u"При увімкненні плагіна"_s },
        { Language::Chinese, u"插件启用时"_s },
        { Language::Lithuanian, u"Įjungiant įskiepį"_s },
    };
    for (const auto &[language, evnt1] : expected) {
        const QByteArray name = languageFileName(language).toUtf8();
        QTest::newRow((name + " from the server").constData()) << language << true << evnt1;
        QTest::newRow((name + " built in").constData()) << language << false << evnt1;
    }
}

void TestLanguageSwitch::switchesLanguage()
{
    QFETCH(Language, language);
    QFETCH(bool, fromServer);
    QFETCH(QString, evnt1);

    HttpClient client;
    const LanguageSwitchResult result = switchLanguage(
        m_programDirectory, language, fromServer ? m_server.address() : QString(), client);
    QVERIFY2(result.switched(), qPrintable(result.error));
    // The files are complete and canonical, so loading them writes them back unchanged.
    QCOMPARE(readFile(languageIni()), webFile(languageFileName(language)));
    QCOMPARE(languageString(u"evnt1"), evnt1);
    QVERIFY(TM.isEmpty());
}

void TestLanguageSwitch::takesWhatTheFileHas_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("msg7");
    QTest::addColumn<QString>("evnt1");

    QTest::newRow("some keys") << u"/partial.ini"_s << u"Partial seven"_s << u"Partial one"_s;
    QTest::newRow("utf-8 without mark")
        << u"/utf8.ini"_s << u"Закройте окна"_s << u"При включении"_s;
}

void TestLanguageSwitch::takesWhatTheFileHas()
{
    QFETCH(QString, path);
    QFETCH(QString, msg7);
    QFETCH(QString, evnt1);

    HttpClient client;
    const LanguageSwitchResult result
        = switchLanguage(m_programDirectory, m_server.url(path), client);
    QVERIFY2(result.switched(), qPrintable(result.error));
    QCOMPARE(languageString(u"msg7"), msg7);
    QCOMPARE(languageString(u"evnt1"), evnt1);
    QCOMPARE(languageString(u"btn1"), u"Ок"_s);
    QCOMPARE(keyCount(readFile(languageIni())), LanguageEntryCount);
    QVERIFY(TM.isEmpty());
}

void TestLanguageSwitch::failedDownloadChangesNothing_data()
{
    QTest::addColumn<QString>("path"); // "refused" for a port nothing listens on

    QTest::newRow("404") << u"/lumavane/languages/Klingon.ini"_s;
    QTest::newRow("302") << u"/redirect"_s;
    QTest::newRow("204") << u"/nocontent"_s;
    QTest::newRow("shorter than announced") << u"/short"_s;
    QTest::newRow("refused") << u"refused"_s;
    QTest::newRow("time limit") << u"/slow"_s;
    QTest::newRow("over the size limit") << u"/stream?size=2000000"_s;
    // Answers with a success status that are no language file.
    QTest::newRow("a captive portal's login page") << u"/portal"_s;
    QTest::newRow("a web page") << u"/page.html"_s;
    QTest::newRow("empty") << u"/lumavane/empty.txt"_s;
}

void TestLanguageSwitch::failedDownloadChangesNothing()
{
    QFETCH(QString, path);

    HttpClient client;
    QVERIFY(switchLanguage(m_programDirectory, Language::English, QString(), client).switched());
    const QByteArray fileBefore = readFile(languageIni());
    const auto stringsBefore = LanguageStrings;

    const QUrl link = path == u"refused"_s
        ? QUrl(u"http://127.0.0.1:%1/lumavane/languages/Russian.ini"_s.arg(m_closedPort.port()))
        : m_server.url(path);
    const LanguageSwitchResult failed = switchLanguage(m_programDirectory, link, client, 1500);
    QCOMPARE(failed.outcome, LanguageSwitchResult::Outcome::DownloadFailed);
    QVERIFY(!failed.error.isEmpty());
    QCOMPARE(readFile(languageIni()), fileBefore);
    QVERIFY(LanguageStrings == stringsBefore);
    QVERIFY(TM.isEmpty());

    // The next switch works as if the failed one had not happened.
    const LanguageSwitchResult later
        = switchLanguage(m_programDirectory, Language::Ukrainian, m_server.address(), client);
    QVERIFY2(later.switched(), qPrintable(later.error));
    QCOMPARE(readFile(languageIni()), webFile(u"Ukrainian.ini"_s));
    QCOMPARE(languageString(u"evnt1"), u"При увімкненні плагіна"_s);
}

void TestLanguageSwitch::stopsAtAnError_data()
{
    QTest::addColumn<QString>("serverAddress");
    QTest::addColumn<bool>("languageIniIsDirectory");

    QTest::newRow("Language.ini cannot be written") << QString() << true;
    QTest::newRow("server address not HTTP") << u"ftp://127.0.0.1"_s << false;
}

void TestLanguageSwitch::stopsAtAnError()
{
    QFETCH(QString, serverAddress);
    QFETCH(bool, languageIniIsDirectory);

    if (languageIniIsDirectory) {
        QVERIFY(QFile::remove(languageIni()));
        QVERIFY(QDir(m_dir->path()).mkdir(u"Language.ini"_s));
    }
    const QByteArray fileBefore = readFile(languageIni());
    const auto stringsBefore = LanguageStrings;

    HttpClient client;
    const LanguageSwitchResult result
        = switchLanguage(m_programDirectory, Language::English, serverAddress, client);
    QCOMPARE(result.outcome, LanguageSwitchResult::Outcome::Failed);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(readFile(languageIni()), fileBefore);
    QVERIFY(LanguageStrings == stringsBefore);
    QVERIFY(TM.isEmpty());
}

void TestLanguageSwitch::readOnlyProgramFolderSwitchesInTheUserFolder()
{
    const QByteArray beside = readFile(languageIni());
    ReadOnlyFolder readOnly(m_dir->path());
    if (!readOnly.isReadOnly())
        QSKIP(qPrintable(readOnly.reason()));

    const QString own = userConfigDirectory() + u"Language.ini"_s;
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    HttpClient client;
    // The same language twice: the second switch finds the file as it
    // would write it and leaves it alone.
    for (const bool fromServer : { true, false }) {
        const LanguageSwitchResult result = switchLanguage(m_programDirectory, Language::Chinese,
            fromServer ? m_server.address() : QString(), client);
        QVERIFY2(result.switched(), qPrintable(result.error));
        QCOMPARE(readFile(own), webFile(u"Chinese.ini"_s));
        QCOMPARE(languageString(u"evnt1"), u"插件启用时"_s);
        QCOMPARE(readFile(languageIni()), beside);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { u"Language.ini"_s });
        if (fromServer) {
            QFile file(own);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        } else {
            QCOMPARE(QFileInfo(own).lastModified(), past);
        }
    }
}

QTEST_GUILESS_MAIN(TestLanguageSwitch)
#include "test_languageswitch.moc"
