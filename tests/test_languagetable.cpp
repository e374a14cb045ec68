#include "i18n/languagetable.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace Lumavane;

class TestLanguageTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableSlots();
    void entryByKey();
};

void TestLanguageTable::tableSlots()
{
    QSet<int> indices;
    QSet<QStringView> keys;
    for (const LanguageEntry &entry : LanguageTable) {
        indices.insert(entry.index);
        keys.insert(entry.key);
    }
    QCOMPARE(indices.size(), LanguageEntryCount);
    QCOMPARE(keys.size(), LanguageEntryCount);
    // The first 72 strings fill slots 0..71; later ones take the slots after them.
    for (int slot = 0; slot < 72; ++slot)
        QVERIFY2(indices.contains(slot), qPrintable(QString::number(slot)));
    QVERIFY(*std::max_element(indices.begin(), indices.end()) < LanguageSlotCount);

    // The slots that do not follow the reading order.
    const QList<std::pair<QStringView, int>> moved = {
        { u"btn13", 36 },
        { u"ttl4", 70 },
        { u"menu3", 37 },
        { u"msg3", 46 },
        { u"msg4", 49 },
        { u"msg5", 50 },
        { u"msg6", 57 },
        { u"msg7", 66 },
        { u"msg8", 69 },
        { u"msg9", 71 },
        { u"cnfg1", 51 },
        { u"evnt1", 58 },
        { u"othr1", 61 },
        { u"rsrs1", 64 },
        { u"pgs1", 67 },
        { u"fnct1", 47 },
        { u"vls1", 48 },
        { u"msg10", 78 },
        { u"btn14", 79 },
        { u"btn15", 80 },
    };
    for (const auto &[key, index] : moved) {
        const auto entry = std::ranges::find(LanguageTable, key, &LanguageEntry::key);
        QVERIFY(entry != LanguageTable.end());
        QCOMPARE(entry->index, index);
    }
}

void TestLanguageTable::entryByKey()
{
    for (const LanguageEntry &entry : LanguageTable)
        QCOMPARE(languageEntry(entry.key), &entry);
    QCOMPARE(languageEntry(u"nosuchkey"), nullptr);
}

QTEST_APPLESS_MAIN(TestLanguageTable)
#include "test_languagetable.moc"
