#include "events/effects.h"

#include "i18n/inifile.h"
#include "i18n/languages.h"
#include "i18n/languagestrings.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

class TestEffects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { GetStringsLanguage(); } // the built-in defaults

    void pocketMinesEffects_data();
    void pocketMinesEffects();
    void tableIsPocketMinesWhole();
    void unknownIdsAndNames_data();
    void unknownIdsAndNames();
    void namesInEveryLanguage_data();
    void namesInEveryLanguage();
    void filterMatches_data();
    void filterMatches();
    void filterFollowsTheLanguage();
};

// What PocketMine 5 gives: the id EffectIdMap writes for each name that
// StringToEffectParser reads.
void TestEffects::pocketMinesEffects_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    const std::pair<int, const char *> effects[] = { { 1, "speed" }, { 2, "slowness" },
        { 3, "haste" }, { 4, "mining_fatigue" }, { 5, "strength" }, { 6, "instant_health" },
        { 7, "instant_damage" }, { 8, "jump_boost" }, { 9, "nausea" }, { 10, "regeneration" },
        { 11, "resistance" }, { 12, "fire_resistance" }, { 13, "water_breathing" },
        { 14, "invisibility" }, { 15, "blindness" }, { 16, "night_vision" }, { 17, "hunger" },
        { 18, "weakness" }, { 19, "poison" }, { 20, "wither" }, { 21, "health_boost" },
        { 22, "absorption" }, { 23, "saturation" }, { 24, "levitation" }, { 25, "fatal_poison" },
        { 26, "conduit_power" }, { 30, "darkness" } };
    for (const auto &[id, name] : effects)
        QTest::newRow(name) << id << QString::fromLatin1(name);
}

void TestEffects::pocketMinesEffects()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    const EffectEntry *byId = effectById(id);
    QVERIFY(byId);
    QCOMPARE(byId->pocketMineName, name);
    QCOMPARE(effectByPocketMineName(name), byId);
    QVERIFY(languageEntry(byId->nameKey));
    QVERIFY(!effectName(*byId).isEmpty());
}

void TestEffects::tableIsPocketMinesWhole()
{
    // As many as PocketMine's rows above, each found there: no effect more.
    QCOMPARE(EffectTable.size(), std::size_t(27));
    const QRegularExpression snakeCase(u"^[a-z]+(_[a-z]+)*$"_s);
    QSet<QStringView> names;
    QSet<QStringView> keys;
    int previous = 0;
    for (const EffectEntry &effect : EffectTable) {
        // Ascending, so unique.
        QVERIFY2(effect.id > previous, qPrintable(QString::number(effect.id)));
        previous = effect.id;
        QVERIFY2(snakeCase.match(effect.pocketMineName).hasMatch(),
            qPrintable(effect.pocketMineName.toString()));
        names.insert(effect.pocketMineName);
        keys.insert(effect.nameKey);
    }
    QCOMPARE(names.size(), EffectCount);
    QCOMPARE(keys.size(), EffectCount);
}

void TestEffects::unknownIdsAndNames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    // The game's slow falling, bad omen and hero of the village: not in PocketMine 5.
    QTest::newRow("27") << 27 << u"slow_falling"_s;
    QTest::newRow("28") << 28 << u"bad_omen"_s;
    QTest::newRow("29") << 29 << u"village_hero"_s;
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("negative") << -1 << u"Speed"_s; // the parser's input is lower case
    QTest::newRow("past the last") << 31 << u"jump boost"_s;
}

void TestEffects::unknownIdsAndNames()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QCOMPARE(effectById(id), nullptr);
    QCOMPARE(effectByPocketMineName(name), nullptr);
}

void TestEffects::namesInEveryLanguage_data() { addLanguageRows(); }

// Each language names every effect, and no two alike: the name is how the
// user tells them apart.
void TestEffects::namesInEveryLanguage()
{
    QFETCH(Language, language);
    LanguageFile = std::make_unique<IniFile>();
    LanguageFile->parse(builtInLanguageFile(language));
    const auto defaults = qScopeGuard([] {
        LanguageFile.reset();
        GetStringsLanguage();
    });
    GetStringsLanguage();
    QSet<QString> names;
    for (const EffectEntry &effect : EffectTable) {
        const QString name = effectName(effect);
        QVERIFY2(!name.isEmpty(), qPrintable(effect.nameKey.toString()));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
    }
}

void TestEffects::filterMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    QList<int> all;
    for (const EffectEntry &effect : EffectTable)
        all.append(effect.id);
    QTest::newRow("empty") << QString() << all;
    QTest::newRow("blanks only") << u"  "_s << all;
    QTest::newRow("id") << u"30"_s << QList<int> { 30 };
    QTest::newRow("part of ids") << u"2"_s << QList<int> { 2, 12, 20, 21, 22, 23, 24, 25, 26 };
    QTest::newRow("PocketMine name") << u"jump_boost"_s << QList<int> { 8 };
    QTest::newRow("PocketMine name, other case") << u"JUMP_Boost"_s << QList<int> { 8 };
    QTest::newRow("PocketMine name with a blank") << u"jump boost"_s << QList<int> { 8 };
    QTest::newRow("part of a PocketMine name") << u"poison"_s << QList<int> { 19, 25 };
    QTest::newRow("name") << u"Тьма"_s << QList<int> { 30 };
    QTest::newRow("part of names, other case") << u"ОТРАВЛ"_s << QList<int> { 19, 25 };
    QTest::newRow("blanks around") << u" speed "_s << QList<int> { 1 };
    QTest::newRow("nothing") << u"xyz"_s << QList<int>();
}

void TestEffects::filterMatches()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    QList<int> matched;
    for (const EffectEntry &effect : EffectTable) {
        if (effectMatches(effect, text))
            matched.append(effect.id);
    }
    QCOMPARE(matched, ids);
}

void TestEffects::filterFollowsTheLanguage()
{
    const EffectEntry &nightVision = *effectByPocketMineName(u"night_vision");
    QVERIFY(effectMatches(nightVision, u"зрение"));
    QVERIFY(!effectMatches(nightVision, u"sight"));
    LanguageFile = std::make_unique<IniFile>();
    LanguageFile->parse(builtInLanguageFile(Language::English));
    const auto defaults = qScopeGuard([] {
        LanguageFile.reset();
        GetStringsLanguage();
    });
    GetStringsLanguage();
    QCOMPARE(effectName(nightVision), u"Night Vision"_s);
    QVERIFY(effectMatches(nightVision, u"night v"));
    QVERIFY(!effectMatches(nightVision, u"зрение"));
}

QTEST_APPLESS_MAIN(TestEffects)
#include "test_effects.moc"
