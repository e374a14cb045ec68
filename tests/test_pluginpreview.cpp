#include "codeview/pluginpreview.h"

#include "events/catalog.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "pluginbuild/plugincheck.h"
#include "testsupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;

using Event = ProjectDocument::Event;
using Events = QList<Event>;

Q_DECLARE_METATYPE(Lumavane::PluginSettings)
Q_DECLARE_METATYPE(std::optional<Lumavane::LineRange>)

namespace {

PluginSettings settings(const QString &main = u"Greeter\\Main"_s, const QString &api = u"5.0.0"_s,
    const QString &name = u"Greeter"_s)
{
    return { name, main, u"1.2.0"_s, api, u"Steve"_s, u"POSTWORLD"_s, u"example.com"_s };
}

Event makeEvent(const QString &id, const QList<std::pair<int, QString>> &actions)
{
    Event made { id, {} };
    for (const auto &[action, text] : actions)
        made.actions.append({ action, writeArgumentField(text) });
    return made;
}

} // namespace

class TestPluginPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { GetStringsLanguage(); }

    // The same generators and the same check as the build.
    void filesAsTheBuildMakesThem_data()
    {
        QTest::addColumn<PluginSettings>("info");
        QTest::addColumn<Events>("events");
        QTest::addColumn<QString>("path");
        QTest::newRow("no events") << settings() << Events() << u"src/Greeter/Main.php"_s;
        QTest::newRow("plugin events, API 1") << settings(u"Plugin\\Main"_s, u"1.0.0"_s)
                                              << Events { makeEvent(u"ev_3"_s, { { 1, u"bye"_s } }),
                                                     makeEvent(u"ev_1"_s, { { 1, u"hi"_s } }) }
                                              << u"src/Plugin/Main.php"_s;
        QTest::newRow("main without a backslash")
            << settings(u"Main"_s) << Events { makeEvent(u"ev_2"_s, { { 1, u"x"_s } }) }
            << u"src/Main/Main.php"_s;
        QTest::newRow("deep namespace")
            << settings(u"a\\b\\C"_s) << Events { makeEvent(u"ev_1"_s, {}) } << u"src/a/b/C.php"_s;
        QTest::newRow("player events")
            << settings()
            << Events { makeEvent(u"ev_4"_s, { { 2, u"Hi {player}"_s }, { 4, u"Go"_s } }),
                   makeEvent(u"ev_6"_s, { { 5, u"say {player} spoke"_s } }) }
            << u"src/Greeter/Main.php"_s;
    }
    void filesAsTheBuildMakesThem()
    {
        QFETCH(PluginSettings, info);
        QFETCH(Events, events);
        QFETCH(QString, path);
        const PluginPreview preview = previewPlugin({ info, events });
        QCOMPARE(preview.pluginYml, pluginYmlLines(info));
        QCOMPARE(preview.mainClassPath, path);
        QCOMPARE(preview.mainClass.lines, mainClassLines(splitMain(info.main), info.api, events));
        const QList<PluginProblem> problems = checkPlugin(info, events);
        QCOMPARE(preview.errors, problemMessages(problems, PluginProblem::Severity::Error));
        QCOMPARE(preview.warnings, problemMessages(problems, PluginProblem::Severity::Warning));
    }

    // Events that share an id are one method, as the build makes them.
    void eventsMergedAsTheBuildMergesThem()
    {
        const Events events { makeEvent(u"ev_1"_s, { { 1, u"a"_s } }), makeEvent(u"ev_3"_s, {}),
            makeEvent(u"ev_1"_s, { { 1, u"b"_s } }) };
        const PluginPreview preview = previewPlugin({ settings(), events });
        QCOMPARE(preview.mainClass.lines,
            mainClassLines(splitMain(u"Greeter\\Main"_s), u"5.0.0"_s, mergeEvents(events)));
        QCOMPARE(preview.mainClass.methods.size(), 2);
        const std::optional<LineRange> second = generatedLines(preview.mainClass, u"ev_1"_s, 1);
        QVERIFY(second);
        QCOMPARE(preview.mainClass.lines.at(second->first), u"$this->getLogger()->info(\"b\");"_s);
    }

    void refusalAndWarnings()
    {
        const PluginPreview refused
            = previewPlugin({ settings(u"Greeter\\Main"_s, u"5.0.0"_s, u"bad name!"_s), {} });
        // The check's own message, which test_plugincheck spells out.
        QCOMPARE(refused.errors.size(), 1);
        QVERIFY(refused.errors.constFirst().startsWith(
            setTextIntoVarInString(languageString(u"chck1"), u"name"_s, u"bad name!"_s)));
        // The files are made all the same.
        QCOMPARE(refused.pluginYml.constFirst(), u"name: \"bad name!\""_s);
        const PluginPreview older = previewPlugin({ settings(u"Greeter\\Main"_s, u"4.0.0"_s), {} });
        QVERIFY(older.errors.isEmpty());
        QCOMPARE(older.warnings.size(), 1);
    }

    void linesOfASelection_data()
    {
        QTest::addColumn<QString>("eventId");
        QTest::addColumn<int>("action");
        QTest::addColumn<std::optional<LineRange>>("lines");
        QTest::addColumn<QString>("firstLine");
        // The class of the events below, from line 0:
        //  0 <?php, 1, 2 namespace, 3, 4-6 use (Listener, PlayerJoinEvent, PluginBase),
        //  7, 8 class, 9, 10 onEnable, 11 register, 12 first, 13 }, 14 onPlayerJoin,
        //  15 send, 16 }, 17 }, 18, 19 ?>
        QTest::newRow("plugin event") << u"ev_1"_s << -1 << std::optional<LineRange>({ 10, 13 })
                                      << u"public function onEnable() : void{"_s;
        QTest::newRow("its action") << u"ev_1"_s << 0 << std::optional<LineRange>({ 12, 12 })
                                    << u"$this->getLogger()->info(\"first\");"_s;
        QTest::newRow("player event")
            << u"ev_4"_s << -1 << std::optional<LineRange>({ 14, 16 })
            << u"public function onPlayerJoin(PlayerJoinEvent $event) : void{"_s;
        QTest::newRow("an action that makes no line")
            << u"ev_1"_s << 1 << std::optional<LineRange>() << QString();
        QTest::newRow("an action of the player event")
            << u"ev_4"_s << 1 << std::optional<LineRange>({ 15, 15 })
            << u"$event->getPlayer()->sendMessage(\"hi\");"_s;
        QTest::newRow("past the actions")
            << u"ev_4"_s << 2 << std::optional<LineRange>() << QString();
        QTest::newRow("an event not in the class")
            << u"ev_3"_s << -1 << std::optional<LineRange>() << QString();
        QTest::newRow("an unknown event")
            << u"ev_99"_s << -1 << std::optional<LineRange>() << QString();
    }
    void linesOfASelection()
    {
        QFETCH(QString, eventId);
        QFETCH(int, action);
        QFETCH(std::optional<LineRange>, lines);
        QFETCH(QString, firstLine);
        // A kick needs a player: in the enable event it makes no line.
        const Events events { makeEvent(u"ev_1"_s, { { 1, u"first"_s }, { 4, u"kicked"_s } }),
            makeEvent(u"ev_4"_s, { { 7, u"unknown action"_s }, { 2, u"hi"_s } }),
            makeEvent(u"ev_99"_s, { { 1, u"left out"_s } }) };
        const PluginPreview preview = previewPlugin({ settings(), events });
        QCOMPARE(preview.mainClass.lines.size(), 20);
        QCOMPARE(generatedLines(preview.mainClass, eventId, action), lines);
        if (lines) {
            QCOMPARE(preview.mainClass.lines.at(lines->first), firstLine);
            QCOMPARE(preview.mainClass.lines.at(lines->last), action < 0 ? u"}"_s : firstLine);
        }
    }
};

QTEST_APPLESS_MAIN(TestPluginPreview)
#include "test_pluginpreview.moc"
