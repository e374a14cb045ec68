#include "i18n/download/httpclient.h"

#include "closedport.h"
#include "phpserver.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Lumavane;
using namespace Qt::StringLiterals;

class TestHttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // First: no other test has downloaded yet.
    void loadsQtNetworkAtTheFirstGet();
    void get_data();
    void get();
    void sendsTheProgramsHeaders();
    void sendsCookiesBackForTheRun();
    void failsTheGetWithoutTheNetworkModule();

private:
    QUrl target(const QString &spec) const;

    LumavaneTest::PhpServer m_server;
    LumavaneTest::ClosedPort m_closedPort;
};

void TestHttpClient::initTestCase()
{
    QString error;
    QVERIFY2(m_server.start(&error), qPrintable(error));
    QVERIFY(m_closedPort.port() != 0);
}

// "/path" on the test server, "refused/path" on a port nothing listens on,
// anything else as written.
QUrl TestHttpClient::target(const QString &spec) const
{
    if (spec.startsWith(u'/'))
        return m_server.url(spec);
    if (spec.startsWith(u"refused"_s))
        return QUrl(u"http://127.0.0.1:%1"_s.arg(m_closedPort.port()) + spec.mid(7));
    return QUrl(spec);
}

void TestHttpClient::get_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body"); // expected body when ok; "@file" for the English file

    const qint64 mib = 1024 * 1024;
    QTest::newRow("file") << u"/lumavane/languages/English.ini"_s << 15000 << mib << true << 200
                          << "@file"_ba;
    QTest::newRow("empty file") << u"/lumavane/empty.txt"_s << 15000 << mib << true << 200
                                << QByteArray();
    QTest::newRow("exactly the limit")
        << u"/big?size=1048576"_s << 15000 << mib << true << 200 << QByteArray(mib, 'a');
    QTest::newRow("404") << u"/missing"_s << 15000 << mib << false << 404 << QByteArray();
    QTest::newRow("204 no content")
        << u"/nocontent"_s << 15000 << mib << false << 204 << QByteArray();
    QTest::newRow("shorter than announced")
        << u"/short"_s << 15000 << mib << false << 200 << QByteArray();
    QTest::newRow("302 not followed")
        << u"/redirect"_s << 15000 << mib << false << 302 << QByteArray();
    QTest::newRow("refused") << u"refused/lumavane/empty.txt"_s << 15000 << mib << false << 0
                             << QByteArray();
    QTest::newRow("no answer in time") << u"/slow"_s << 1500 << mib << false << 0 << QByteArray();
    QTest::newRow("answer too slow to end")
        << u"/drip"_s << 5000 << mib << false << 200 << QByteArray();
    QTest::newRow("announced over the limit")
        << u"/big?size=1048577"_s << 15000 << mib << false << 200 << QByteArray();
    QTest::newRow("streamed over the limit")
        << u"/stream?size=1048577"_s << 15000 << mib << false << 200 << QByteArray();
    QTest::newRow("local file") << u"file:///etc/hostname"_s << 15000 << mib << false << 0
                                << QByteArray();
}

void TestHttpClient::get()
{
    QFETCH(QString, target);
    QFETCH(int, timeoutMs);
    QFETCH(qint64, maxBytes);
    QFETCH(bool, ok);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    if (body == "@file") {
        QFile file(QStringLiteral(LUMAVANE_TEST_DATA "/../../web/lumavane/languages/English.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        body = file.readAll();
    }

    HttpClient client;
    const HttpClient::Result result = client.get(this->target(target), timeoutMs, maxBytes);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.status, status);
    QCOMPARE(result.body, body);
    QCOMPARE(result.error.isEmpty(), ok);
}

void TestHttpClient::sendsTheProgramsHeaders()
{
    HttpClient client;
    const HttpClient::Result result = client.get(m_server.url(u"/headers"_s), 15000, 1024 * 1024);
    QVERIFY2(result.ok, qPrintable(result.error));
    const QList<QByteArray> lines = result.body.split('\n');
    QVERIFY(
        lines.contains("Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
    QVERIFY(lines.contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)"));
    QVERIFY(lines.contains("Cookie: "));
}

void TestHttpClient::sendsCookiesBackForTheRun()
{
    HttpClient client;
    QVERIFY(client.get(m_server.url(u"/setcookie"_s), 15000, 1024).ok);
    // A failed request in between does not lose them.
    QVERIFY(!client.get(m_server.url(u"/missing"_s), 15000, 1024).ok);
    const HttpClient::Result later = client.get(m_server.url(u"/headers"_s), 15000, 1024);
    QVERIFY2(later.ok, qPrintable(later.error));
    QVERIFY2(
        later.body.split('\n').contains("Cookie: lumavane_test=c00k1e"), later.body.constData());

    HttpClient other;
    const HttpClient::Result fresh = other.get(m_server.url(u"/headers"_s), 15000, 1024);
    QVERIFY(fresh.body.split('\n').contains("Cookie: "));
}

// Whether Qt Network is mapped into this process.
static bool qtNetworkLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Network");
}

void TestHttpClient::loadsQtNetworkAtTheFirstGet()
{
    HttpClient client;
    QVERIFY(!qtNetworkLoaded());
    QVERIFY(client.get(m_server.url(u"/lumavane/empty.txt"_s), 15000, 1024).ok);
    QVERIFY(qtNetworkLoaded());
}

void TestHttpClient::failsTheGetWithoutTheNetworkModule()
{
    const QString module = QDir(QDir::tempPath()).filePath(u"no-such-dir/lumavane-network.so"_s);
    HttpClient client(module);
    const HttpClient::Result result
        = client.get(m_server.url(u"/lumavane/empty.txt"_s), 15000, 1024);
    QVERIFY(!result.ok);
    QCOMPARE(result.status, 0);
    QVERIFY2(result.error.contains(module), qPrintable(result.error));
}

QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_httpclient.moc"
