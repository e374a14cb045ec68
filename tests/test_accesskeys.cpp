#include "i18n/accesskeys.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestAccessKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withAccessKeys_data();
    void withAccessKeys();
};

void TestAccessKeys::withAccessKeys_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("keyed");
    QTest::newRow("first letters") << QStringList { u"File"_s, u"Metadata"_s, u"Language"_s }
                                   << QStringList { u"&File"_s, u"&Metadata"_s, u"&Language"_s };
    QTest::newRow("a letter taken goes to the next") << QStringList {
        u"New plugin"_s, u"Open"_s, u"Save"_s, u"Save as..."_s, u"Compile"_s
    } << QStringList { u"&New plugin"_s, u"&Open"_s, u"&Save"_s, u"S&ave as..."_s, u"&Compile"_s };
    QTest::newRow("letter case aside, Cyrillic")
        << QStringList { u"Новый плагин"_s, u"Открыть"_s, u"Сохранить"_s, u"Сохранить как..."_s,
               u"Скомпилировать"_s }
        << QStringList { u"&Новый плагин"_s, u"&Открыть"_s, u"&Сохранить"_s, u"Со&хранить как..."_s,
               u"С&компилировать"_s };
    QTest::newRow("any script") << QStringList { u"English"_s, u"中文"_s, u"Lietuvių"_s }
                                << QStringList { u"&English"_s, u"&中文"_s, u"&Lietuvių"_s };
    QTest::newRow("digits and signs are no keys")
        << QStringList { u"1. ID"_s, u"ID"_s } << QStringList { u"1. &ID"_s, u"I&D"_s };
    QTest::newRow("no letter left") << QStringList { u"ab"_s, u"ab"_s, u"AB"_s, u""_s }
                                    << QStringList { u"&ab"_s, u"a&b"_s, u"AB"_s, u""_s };
    QTest::newRow("own ampersand shows") << QStringList { u"&Save & close"_s, u"R&D"_s }
                                         << QStringList { u"&&&Save && close"_s, u"&R&&D"_s };
}

void TestAccessKeys::withAccessKeys()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, keyed);
    QCOMPARE(Lumavane::withAccessKeys(captions), keyed);
}

QTEST_APPLESS_MAIN(TestAccessKeys)
#include "test_accesskeys.moc"
