#include "i18n/serversettings.h"

#include "common/programdirectory.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

class TestServerSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serverUrl_data();
    void serverUrl();
    void userSettingComesFirst_data();
    void userSettingComesFirst();
};

void TestServerSettings::serverUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url"); // empty: refused

    QTest::newRow("host") << u"lumavane.example"_s
                          << u"http://lumavane.example/lumavane/empty.txt"_s;
    QTest::newRow("host:port") << u"127.0.0.1:8080"_s
                               << u"http://127.0.0.1:8080/lumavane/empty.txt"_s;
    QTest::newRow("http://host:port/")
        << u" http://host:81/ "_s << u"http://host:81/lumavane/empty.txt"_s;
    QTest::newRow("base path") << u"http://host/site"_s << u"http://host/site/lumavane/empty.txt"_s;
    QTest::newRow("IPv6") << u"[::1]:8080"_s << u"http://[::1]:8080/lumavane/empty.txt"_s;
    QTest::newRow("empty") << u""_s << QString();
    QTest::newRow("https") << u"https://host"_s << QString();
    QTest::newRow("other scheme") << u"file:///etc"_s << QString();
    QTest::newRow("user info") << u"user:secret@host"_s << QString();
    QTest::newRow("query") << u"host/?x=1"_s << QString();
    QTest::newRow("bad port") << u"host:http"_s << QString();
    QTest::newRow("blank inside") << u"my host"_s << QString();
}

void TestServerSettings::serverUrl()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    const QUrl made = Lumavane::serverUrl(address, u"/lumavane/empty.txt"_s);
    QCOMPARE(made.isValid(), !url.isEmpty());
    if (made.isValid())
        QCOMPARE(made.toString(), url);
}

void TestServerSettings::userSettingComesFirst_data()
{
    QTest::addColumn<QByteArray>("beside"); // Server.ini beside the program; empty: none
    QTest::addColumn<QByteArray>("own"); // in the user's config folder; empty: none
    QTest::addColumn<QString>("address");

    const QByteArray program = "[SERVER]\r\naddress=program.example:8080\r\n";
    const QByteArray user = "[SERVER]\r\naddress = user.example \r\n";
    QTest::newRow("none") << QByteArray() << QByteArray() << QString();
    QTest::newRow("beside the program") << program << QByteArray() << u"program.example:8080"_s;
    QTest::newRow("the user's") << QByteArray() << user << u"user.example"_s;
    QTest::newRow("both: the user's wins") << program << user << u"user.example"_s;
    // The user's file is the setting, also when it names no server.
    QTest::newRow("the user's names none") << program << QByteArray("[SERVER]\r\n") << QString();
}

void TestServerSettings::userSettingComesFirst()
{
    QFETCH(QByteArray, beside);
    QFETCH(QByteArray, own);
    QFETCH(QString, address);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_s)));
    QTemporaryDir program;
    QVERIFY(program.isValid());
    if (!beside.isEmpty())
        QVERIFY(writeFile(program.filePath(u"Server.ini"_s), beside));
    if (!own.isEmpty())
        QVERIFY(writeFile(userConfigDirectory() + u"Server.ini"_s, own));

    const ServerSettings settings = ServerSettings::load(program.path() + u'/');
    QCOMPARE(settings.address(), address);
    QCOMPARE(settings.hasServer(), !address.isEmpty());
}

QTEST_GUILESS_MAIN(TestServerSettings)
#include "test_serversettings.moc"
