#include "codeview/linechange.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;

Q_DECLARE_METATYPE(Lumavane::LineChange)

namespace {

QStringList linesOf(const char *letters)
{
    QStringList lines;
    for (const char *c = letters; *c; ++c)
        lines.append(QString(QLatin1Char(*c)));
    return lines;
}

// before with the change made: what a view that applies it shows.
QStringList applied(const QStringList &before, const QStringList &after, const LineChange &change)
{
    QStringList lines = before;
    lines.remove(change.first, change.removed);
    for (qsizetype i = 0; i < change.inserted; ++i)
        lines.insert(change.first + i, after.at(change.first + i));
    return lines;
}

} // namespace

class TestLineChange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortestRun_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<LineChange>("change");
        QTest::newRow("same") << linesOf("abc") << linesOf("abc") << LineChange { 3, 0, 0 };
        QTest::newRow("one line changed")
            << linesOf("abcde") << linesOf("abXde") << LineChange { 2, 1, 1 };
        QTest::newRow("line inserted")
            << linesOf("abcd") << linesOf("abXcd") << LineChange { 2, 0, 1 };
        QTest::newRow("line removed")
            << linesOf("abcd") << linesOf("acd") << LineChange { 1, 1, 0 };
        QTest::newRow("appended at the end")
            << linesOf("ab") << linesOf("abcd") << LineChange { 2, 0, 2 };
        QTest::newRow("first line changed")
            << linesOf("abc") << linesOf("Xbc") << LineChange { 0, 1, 1 };
        QTest::newRow("all new") << linesOf("abc") << linesOf("XY") << LineChange { 0, 3, 2 };
        QTest::newRow("from nothing") << QStringList() << linesOf("ab") << LineChange { 0, 0, 2 };
        QTest::newRow("to nothing") << linesOf("ab") << QStringList() << LineChange { 0, 2, 0 };
        // Equal lines around the change: head and tail must not overlap.
        QTest::newRow("repeated line removed")
            << linesOf("aaa") << linesOf("aa") << LineChange { 2, 1, 0 };
        QTest::newRow("repeated line added")
            << linesOf("a}}") << linesOf("a}}}") << LineChange { 3, 0, 1 };
        QTest::newRow("empty lines")
            << QStringList { QString(), QString() } << QStringList { QString(), u"x"_s, QString() }
            << LineChange { 1, 0, 1 };
    }
    void shortestRun()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(LineChange, change);
        QCOMPARE(lineChange(before, after), change);
        QCOMPARE(applied(before, after, change), after);
    }

    // Any two texts: the run always turns one into the other.
    void anyEditIsReproduced()
    {
        QRandomGenerator random(20261225);
        for (int round = 0; round < 2000; ++round) {
            QStringList before;
            const int size = random.bounded(12);
            for (int i = 0; i < size; ++i)
                before.append(QString::number(random.bounded(3)));
            QStringList after = before;
            const int edits = random.bounded(4);
            for (int e = 0; e < edits; ++e) {
                const int at = after.isEmpty() ? 0 : random.bounded(int(after.size()) + 1);
                switch (random.bounded(3)) {
                case 0:
                    after.insert(at, QString::number(random.bounded(3)));
                    break;
                case 1:
                    if (at < after.size())
                        after.removeAt(at);
                    break;
                default:
                    if (at < after.size())
                        after[at] = QString::number(random.bounded(3));
                }
            }
            const LineChange change = lineChange(before, after);
            QVERIFY(change.first + change.removed <= before.size());
            QVERIFY(change.first + change.inserted <= after.size());
            QCOMPARE(applied(before, after, change), after);
        }
    }
};

QTEST_APPLESS_MAIN(TestLineChange)
#include "test_linechange.moc"
