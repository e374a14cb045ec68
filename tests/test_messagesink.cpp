#include "common/messagesink.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;

// Tells each call apart by its kind, in the order of the calls.
class LoggingSink : public MessageSink
{
public:
    using MessageSink::message;
    void message(const QString &text, MessageKind kind) override
    {
        log.append(u"%1 %2"_s.arg(int(kind)).arg(text));
    }
    void error(const QString &text) override { log.append(u"error "_s + text); }
    QStringList log;
};

class TestMessageSink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deferredMessagesComeInTheirOrderOnce();
};

void TestMessageSink::deferredMessagesComeInTheirOrderOnce()
{
    DeferredMessageSink deferred;
    deferred.error(u"unreadable"_s);
    deferred.message(u"refused"_s);
    deferred.message(u"done"_s, MessageKind::Information);
    LoggingSink target;
    QVERIFY(target.log.isEmpty());

    deferred.replay(target);
    const QStringList expected
        = { u"error unreadable"_s, u"%1 refused"_s.arg(int(MessageKind::Warning)),
              u"%1 done"_s.arg(int(MessageKind::Information)) };
    QCOMPARE(target.log, expected);
    deferred.replay(target);
    QCOMPARE(target.log, expected);
}

QTEST_APPLESS_MAIN(TestMessageSink)
#include "test_messagesink.moc"
