#include "common/programdirectory.h"
#include "events/catalog.h"
#include "events/serverevents.h"
#include "i18n/languagestrings.h"
#include "phprun.h"
#include "pluginbuild/packer.h"
#include "pluginbuild/pluginbuilder.h"
#include "pluginbuild/plugincheck.h"
#include "pluginbuild/pluginfiles.h"
#include "project/projectdocument.h"
#include "readonlyfolder.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

Q_DECLARE_METATYPE(Lumavane::BuildRuns)

using Event = ProjectDocument::Event;
using Settings = QList<std::pair<QString, QString>>;

namespace {

const QString Stub
    = uR"S(<?php if(extension_loaded("phar")){$phar = new \Phar(__FILE__);foreach($phar->getMetadata() as $key => $value){echo ucfirst($key).": ".(is_array($value) ? implode(", ", $value):$value)."\n";}} __HALT_COMPILER();)S"_s;

// Messages that a naive copy into PHP source would break or change.
const QStringList TrickyTexts = { u"say \"hi\" to 'all'"_s, u"C:\\new\\table"_s, u"$x {$y}"_s,
    u"a ] b :[ c"_s, u"\u00a7cRed \u00a7r\u00a7lBold"_s, u"\u041f\u0440\u0438\u0432\u0435\u0442"_s,
    u"?> <?php exit(3);"_s };

QString attribute(const QString &value)
{
    QString escaped;
    for (const char32_t c : value.toUcs4()) {
        if (c == u'&')
            escaped += u"&amp;"_s;
        else if (c == u'<')
            escaped += u"&lt;"_s;
        else if (c == u'"')
            escaped += u"&quot;"_s;
        else if (c < 0x20 || c > 0x7E)
            escaped += u"&#%1;"_s.arg(uint(c));
        else
            escaped += QChar(c);
    }
    return escaped;
}

// A project file as the program writes it: windows-1251, characters the
// code page lacks (and, here, every non-ASCII one) as character references.
QByteArray projectFile(const Settings &settings, const QList<Event> &events)
{
    QString settingsElement = u"<settings"_s;
    for (const auto &[name, value] : settings)
        settingsElement += u" %1=\"%2\""_s.arg(name, attribute(value));
    settingsElement += u"/>"_s;
    QString eventElements;
    for (const Event &event : events) {
        eventElements += u'<' + event.id;
        for (const auto &[name, text] : event.attributes)
            eventElements += u" %1=\"%2\""_s.arg(name, attribute(text));
        eventElements += u'>';
        for (const ProjectDocument::Action &action : event.actions)
            eventElements += u"<actn id=\"%1\" args=\"%2\"/>"_s.arg(action.id.value_or(0))
                                 .arg(attribute(action.args));
        eventElements += u"</"_s + event.id + u'>';
    }
    const QByteArray eventsName = "\xF0h\xF0_m\xE0i\xEF_fil\xE5";
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<plugin>"
        + settingsElement.toLatin1() + "<phpscripts><" + eventsName + ">" + eventElements.toLatin1()
        + "</" + eventsName + "></phpscripts></plugin>";
}

// Settings that pass the plugin check, with the named ones replaced.
Settings validSettings(const Settings &changes = {})
{
    Settings settings = { { u"name"_s, u"Plugin"_s }, { u"creator"_s, u"YourName"_s },
        { u"version"_s, u"1.0.0"_s }, { u"site"_s, u"example.com"_s }, { u"api"_s, u"5.0.0"_s },
        { u"loading"_s, u"POSTWORLD"_s }, { u"main"_s, u"Plugin\\Main"_s } };
    for (const auto &[name, text] : changes) {
        for (auto &setting : settings) {
            if (setting.first == name)
                setting.second = text;
        }
    }
    return settings;
}

QString value(const Settings &settings, const QString &name)
{
    for (const auto &[key, text] : settings) {
        if (key == name)
            return text;
    }
    return {};
}

QStringList entriesOf(const QString &directory)
{
    return QDir(directory).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

Event messages(const QString &id, const QStringList &texts)
{
    Event event { id, {} };
    for (const QString &text : texts)
        event.actions.append({ MessageActionId, writeArgumentField(text) });
    return event;
}

// The archive as PHP's Phar reads it (opening it checks the signature).
QJsonObject inspectArchive(const QString &archive)
{
    const PhpRun php = PhpRun::run({ u"-r"_s, uR"(
$p = new Phar($argv[1]);
$out = ['signature' => $p->getSignature(), 'stub' => base64_encode($p->getStub()), 'metadata' => $p->getMetadata(), 'entries' => []];
$prefix = 'phar://' . $argv[1] . '/';
foreach (new RecursiveIteratorIterator($p) as $f) {
    $out['entries'][substr($f->getPathname(), strlen($prefix))] = ['gz' => $f->isCompressed(Phar::GZ), 'data' => base64_encode(file_get_contents($f->getPathname()))];
}
$out['yaml'] = yaml_parse(file_get_contents($prefix . 'plugin.yml'));
echo json_encode($out);)"_s,
        archive });
    if (php.exitCode != 0)
        qWarning("%s", php.err.constData());
    return QJsonDocument::fromJson(php.out).object();
}

// Loads the main class from the archive over a stand-in for PocketMine's
// plugin base and calls every event method: the method names and, in hex,
// every message the logger got.
QByteArray runArchivedClass(
    const QString &archive, const QString &classPath, const QString &className)
{
    const PhpRun php = PhpRun::run({ u"-r"_s, uR"(
namespace pocketmine\plugin { class Logger { function info($m) { echo bin2hex($m), "\n"; } }
class PluginBase { function getLogger() { return new Logger(); } } }
namespace { require 'phar://' . $argv[1] . '/' . $argv[2];
$class = $argv[3]; $plugin = new $class();
foreach (['onLoad', 'onEnable', 'onDisable'] as $m) { if (method_exists($plugin, $m)) { echo $m, "\n"; $plugin->$m(); } } })"_s,
        archive, classPath, className });
    return php.exitCode == 0 ? php.out : php.out + php.err;
}

// Loads the archive with the PocketMine-like loader of the test data, as a
// server of that API version whose player events carry the named player,
// and runs the command lines: [sender, line], sender "player", "op" or
// "console".
PhpRun loadOnServer(const QString &archive, const QString &serverApi = u"5.0.0"_s,
    const QString &player = u"Steve"_s, const QList<QStringList> &runs = {},
    const QString &world = u"generated"_s)
{
    QJsonArray lines;
    for (const QStringList &run : runs)
        lines.append(QJsonArray::fromStringList(run));
    return PhpRun::run({ QStringLiteral(LUMAVANE_TEST_DATA "/pmloader.php"), archive, serverApi,
        player, QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact)), world });
}

Event actions(const QString &id, const QList<std::pair<int, QString>> &list)
{
    Event event { id, {} };
    for (const auto &[action, text] : list)
        event.actions.append({ action, writeArgumentField(text) });
    return event;
}

QJsonArray jsonArray(const QList<QStringList> &rows)
{
    QJsonArray array;
    for (const QStringList &row : rows)
        array.append(QJsonArray::fromStringList(row));
    return array;
}

Event command(const QString &name, CommandUsers users, const QList<std::pair<int, QString>> &list,
    const QString &description = {}, const QString &usage = {})
{
    return makeCommandEvent({ name, description, usage, users }, actions(u"ev_9"_s, list).actions);
}

Event timer(int seconds, const QList<std::pair<int, QString>> &list)
{
    return makeTimerEvent(seconds, actions(u"ev_10"_s, list).actions);
}

// What the console reads when a command's actions need a player.
const QString NeedsPlayer = u"This command needs a player: use it in the game."_s;

// The class of the archive passes php -l.
bool classLints(const QString &archive, const QString &classPath, const QTemporaryDir &root)
{
    const QJsonObject entries = inspectArchive(archive)[u"entries"_s].toObject();
    const QString source = root.filePath(u"Lint.php"_s);
    if (!writeFile(
            source, QByteArray::fromBase64(entries[classPath][u"data"_s].toString().toLatin1())))
        return false;
    const PhpRun lint = PhpRun::run({ u"-l"_s, source });
    if (lint.exitCode != 0)
        qWarning("%s", (lint.out + lint.err).constData());
    return lint.exitCode == 0;
}

// A build with the program of the build tree, inside root.
BuildRequest requestIn(const QTemporaryDir &root, const QString &archive = u"Plugin.phar"_s)
{
    BuildRequest request;
    request.programDirectory = QStringLiteral(LUMAVANE_DIST_DIR "/");
    request.buildDirectory = root.filePath(u"compile"_s);
    request.target = root.filePath(archive);
    return request;
}

} // namespace

class TestPluginBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void compile_data();
    void compile();
    void serverLoadsPlugin_data();
    void serverLoadsPlugin();
    void playerPluginsRunOnTheServer_data();
    void playerPluginsRunOnTheServer();
    void commandKeepsItsArguments_data();
    void commandKeepsItsArguments();
    void commandPluginsRunOnTheServer_data();
    void commandPluginsRunOnTheServer();
    void commandNamesThatPassRunOnTheServer();
    void listenerActionsRunOnTheServer_data();
    void listenerActionsRunOnTheServer();
    void effectTheServerLacksGivesNothing();
    void loaderRefusesCommandsTheCheckRefuses_data();
    void loaderRefusesCommandsTheCheckRefuses();
    void projectOfPluginEventsCompilesToTheSameBytes();
    void loaderFailsMethodsWithoutVoid();
    void loaderHoldsListenersToTheServersRules_data();
    void loaderHoldsListenersToTheServersRules();
    void loaderRefusesWhatTheServerRefuses_data();
    void loaderRefusesWhatTheServerRefuses();
    void valuesAtTheLengthLimitsBuild_data();
    void valuesAtTheLengthLimitsBuild();
    void refusedPluginWritesNothing_data();
    void refusedPluginWritesNothing();
    void buildDirectoryCountsToThePathLimit_data();
    void buildDirectoryCountsToThePathLimit();
    void failedPackerKeepsOldArchive_data();
    void failedPackerKeepsOldArchive();
    void writeFailureIsReported_data();
    void writeFailureIsReported();
    void emptyBuildDirectoryBuildsInAPrivateFolder();
    void programBuildsBesideItselfOneAtATime_data();
    void programBuildsBesideItselfOneAtATime();
    void packerStartedAheadPacksTheSameArchive();

private:
    BuildResult build(const QByteArray &project, const BuildRequest &request);
    QString programDirectoryWithPacker(const QString &script);
};

void TestPluginBuilder::initTestCase()
{
    GetStringsLanguage();
    QVERIFY(!languageString(u"msg4").isEmpty());
}

BuildResult TestPluginBuilder::build(const QByteArray &project, const BuildRequest &request)
{
    QTemporaryDir projectDir;
    const QString path = projectDir.filePath(u"Project.lvx"_s);
    if (!writeFile(path, project))
        return {};
    ProjectDocument document;
    QString error;
    if (!document.openFile(path, &error)) {
        BuildResult result;
        result.error = u"cannot open the test project: "_s + error;
        return result;
    }
    return buildPlugin(document, request);
}

QString TestPluginBuilder::programDirectoryWithPacker(const QString &script)
{
    static QTemporaryDir root;
    static int count = 0;
    const QString directory = root.filePath(QString::number(++count)) + u'/';
    QDir().mkpath(directory + u"bin/php"_s);
    writeFile(directory + u"bin/php/php.ini"_s, "phar.readonly = 0\n");
    if (!script.isEmpty())
        writeFile(directory + u"bin/php/php"_s, script.toUtf8(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return directory;
}

void TestPluginBuilder::compile_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QString>("targetName");
    QTest::addColumn<QString>("archiveName");
    QTest::addColumn<bool>("linkedBuildDirectory"); // reached through a symbolic link
    QTest::addColumn<bool>("compressed"); // entries GZ-compressed

    QTest::newRow("new project defaults")
        << validSettings() << QList<Event> { messages(u"ev_1"_s, { u"Hello"_s }) } << u"My"_s
        << u"My.phar"_s << false << true;
    QTest::newRow("values that need quoting")
        << Settings { { u"name"_s, u"-1.5"_s }, { u"creator"_s, u"Ivan \\ Petrov: [x]"_s },
               { u"version"_s, u"yes"_s }, { u"site"_s, u"#x"_s }, { u"api"_s, u"5.0.0"_s },
               { u"loading"_s, u"startup"_s }, { u"main"_s, u"a\\b\\C"_s } }
        << QList<Event> { messages(u"ev_3"_s, TrickyTexts), messages(u"ev_1"_s, TrickyTexts) }
        << u"out.PHAR"_s << u"out.PHAR.phar"_s << false << true;
    QTest::newRow("cyrillic and shell characters in the path")
        << Settings { { u"name"_s, u"Plugin"_s }, { u"creator"_s, u"\u0418\u0432\u0430\u043d"_s },
               { u"version"_s, u"2.0.0"_s }, { u"site"_s, u""_s }, { u"api"_s, u"4.0.0"_s },
               { u"loading"_s, u"STARTUP"_s }, { u"main"_s, u"Main"_s } }
        << QList<Event> { Event { u"ev_2"_s, {} },
               messages(u"ev_1"_s, { u"\u00a7a\u041f\u0440\u0438\u0432\u0435\u0442!"_s }) }
        << u"\u041f\u043b\u0430\u0433\u0438\u043d\u044b (v2) & #1/\u041c\u043e\u0439.phar"_s
        << u"\u041f\u043b\u0430\u0433\u0438\u043d\u044b (v2) & #1/\u041c\u043e\u0439.phar"_s << true
        << true;
    // The class file is packed whatever it is called; one method per event.
    QTest::newRow("class named like the packing script, an event twice")
        << validSettings({ { u"main"_s, u"Tools\\compile"_s } })
        << QList<Event> { messages(u"ev_1"_s, { u"a"_s }), messages(u"ev_3"_s, { u"b"_s }),
               messages(u"ev_1"_s, { u"c"_s, u"d"_s }) }
        << u"Tools.phar"_s << u"Tools.phar"_s << false << true;
    // A byte-order mark at the start of a value is a character of it.
    QTest::newRow("leading U+FEFF")
        << validSettings({ { u"creator"_s, u"\uFEFF\uFEFFIvan"_s }, { u"site"_s, u"\uFEFF"_s } })
        << QList<Event> { messages(u"ev_1"_s, { u"\uFEFFHello"_s }) } << u"Bom.phar"_s
        << u"Bom.phar"_s << false << true;
    // A tar cannot hold compressed entries; a zip can.
    QTest::newRow("tar archive") << validSettings()
                                 << QList<Event> { messages(u"ev_1"_s, { u"Hi"_s }) }
                                 << u"x.tar.phar"_s << u"x.tar.phar"_s << false << false;
    QTest::newRow("zip archive") << validSettings()
                                 << QList<Event> { messages(u"ev_1"_s, { u"Hi"_s }) }
                                 << u"x.zip.phar"_s << u"x.zip.phar"_s << false << true;
}

void TestPluginBuilder::compile()
{
    QFETCH(Settings, settings);
    QFETCH(QList<Event>, events);
    QFETCH(QString, targetName);
    QFETCH(QString, archiveName);
    QFETCH(bool, linkedBuildDirectory);
    QFETCH(bool, compressed);

    QTemporaryDir root;
    const QString out = root.filePath(u"out"_s);
    const QString archive = out + u'/' + archiveName;
    QVERIFY(QDir().mkpath(QFileInfo(archive).absolutePath()));
    QVERIFY(writeFile(archive, "an older archive"));
    // What a stopped build left behind must not end up in the plugin.
    QString buildDirectory = root.filePath(u"compile"_s);
    if (linkedBuildDirectory) {
        QVERIFY(QDir().mkpath(root.filePath(u"program"_s)));
        QVERIFY(QFile::link(root.filePath(u"program"_s), root.filePath(u"link"_s)));
        buildDirectory = root.filePath(u"link/compile"_s);
    }
    QVERIFY(QDir().mkpath(buildDirectory));
    QVERIFY(writeFile(buildDirectory + u"/stale.txt"_s, "stale"));

    BuildRequest request;
    request.programDirectory = QStringLiteral(LUMAVANE_DIST_DIR "/");
    request.buildDirectory = buildDirectory;
    request.target = out + u'/' + targetName;
    const BuildResult result = build(projectFile(settings, events), request);
    QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));
    QCOMPARE(result.failure, BuildResult::Failure::None);
    QCOMPARE(result.archivePath, archive);
    QVERIFY(!QFileInfo::exists(buildDirectory));
    QCOMPARE(entriesOf(QFileInfo(archive).absolutePath()),
        QStringList { QFileInfo(archive).fileName() });

    const PluginSettings info { value(settings, u"name"_s), value(settings, u"main"_s),
        value(settings, u"version"_s), value(settings, u"api"_s), value(settings, u"creator"_s),
        value(settings, u"loading"_s), value(settings, u"site"_s) };
    const MainClassName main = splitMain(info.main);
    const QString classPath
        = u"src/%1/%2.php"_s.arg(QString(main.namespaceName).replace(u'\\', u'/'), main.className);

    const QJsonObject archived = inspectArchive(archive);
    QCOMPARE(archived[u"signature"_s][u"hash_type"_s].toString(), u"SHA-1"_s);
    QCOMPARE(QByteArray::fromBase64(archived[u"stub"_s].toString().toLatin1()),
        (Stub + u" ?>\r\n"_s).toUtf8());
    const QJsonObject entries = archived[u"entries"_s].toObject();
    QCOMPARE(entries.keys(), (QStringList { u"plugin.yml"_s, classPath }));
    for (const QString &name : entries.keys())
        QVERIFY2(entries[name][u"gz"_s].toBool() == compressed, qPrintable(name));
    const auto entry = [&](const QString &name) {
        return QByteArray::fromBase64(entries[name][u"data"_s].toString().toLatin1());
    };
    QCOMPARE(entry(u"plugin.yml"_s), textFileBytes(pluginYmlLines(info)));
    QCOMPARE(entry(classPath), textFileBytes(mainClassLines(main, info.api, mergeEvents(events))));

    const QJsonObject yaml = archived[u"yaml"_s].toObject();
    const QStringList yamlKeys
        = { u"name"_s, u"main"_s, u"version"_s, u"api"_s, u"author"_s, u"load"_s, u"website"_s };
    const QStringList values = { info.name, mainClassReference(info.main), info.version, info.api,
        info.creator, info.loading, info.site };
    QCOMPARE(yaml.keys().size(), yamlKeys.size());
    for (qsizetype i = 0; i < yamlKeys.size(); ++i) {
        QVERIFY2(yaml[yamlKeys[i]].isString(), qPrintable(yamlKeys[i]));
        QCOMPARE(yaml[yamlKeys[i]].toString(), values[i]);
    }

    const QJsonObject metadata = archived[u"metadata"_s].toObject();
    QCOMPARE(metadata[u"name"_s].toString(), info.name);
    QCOMPARE(metadata[u"version"_s].toString(), info.version);
    QCOMPARE(metadata[u"main"_s].toString(), mainClassReference(info.main));
    QCOMPARE(metadata[u"api"_s].toString(), info.api);
    QCOMPARE(metadata[u"authors"_s].toString(), info.creator);
    QCOMPARE(metadata[u"website"_s].toString(), info.site);
    QCOMPARE(metadata[u"depend"_s].toArray(), QJsonArray());
    QVERIFY(metadata[u"description"_s].isNull());
    QVERIFY(
        qAbs(metadata[u"creationDate"_s].toInteger() - QDateTime::currentSecsSinceEpoch()) < 600);

    QByteArray expected;
    for (const char *method : { "onLoad", "onEnable", "onDisable" }) {
        for (const Event &event : mergeEvents(events)) {
            if (getFunctionNameFromId(event.id) != QLatin1StringView(method))
                continue;
            expected += QByteArray(method) + '\n';
            for (const ProjectDocument::Action &action : event.actions)
                expected += getArgumentValue(action.args, 1).toUtf8().toHex() + '\n';
        }
    }
    QCOMPARE(runArchivedClass(archive, classPath, main.namespaceName + u'\\' + main.className),
        expected);
}

void TestPluginBuilder::serverLoadsPlugin_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QString>("serverApi");

    const auto settings = [](const QString &api, const QString &main) {
        return Settings { { u"name"_s, u"Tricky_Plugin-1.0"_s },
            { u"creator"_s, u"O'Brien: \"x\" $y"_s }, { u"version"_s, u"1.0"_s },
            { u"site"_s, u"https://example.com/#plugins"_s }, { u"api"_s, api },
            { u"loading"_s, u"STARTUP"_s }, { u"main"_s, main } };
    };
    QTest::newRow("PocketMine 3") << settings(u"3.0.0"_s, u"Plugin\\Main"_s)
                                  << QList<Event> { messages(u"ev_3"_s, TrickyTexts),
                                         messages(u"ev_1"_s, TrickyTexts),
                                         messages(u"ev_2"_s, TrickyTexts) }
                                  << u"3.0.0"_s;
    QTest::newRow("PocketMine 4") << settings(u"4.0.0"_s, u"Plugin\\Main"_s)
                                  << QList<Event> { messages(u"ev_1"_s, TrickyTexts) }
                                  << u"4.12.0"_s;
    QTest::newRow("PocketMine 5")
        << settings(u"5.0.0"_s, u"a\\b\\C"_s)
        << QList<Event> { messages(u"ev_2"_s, TrickyTexts), Event { u"ev_1"_s, {} },
               messages(u"ev_3"_s, { u"\u00a7c\u041f\u043e\u043a\u0430 \"$name\" \\o/"_s }) }
        << u"5.0.0"_s;
    QTest::newRow("main without a namespace")
        << settings(u"5.0.0"_s, u"Main"_s) << QList<Event> { messages(u"ev_1"_s, { u"Hi"_s }) }
        << u"5.0.0"_s;
    QTest::newRow("class named like the packing script")
        << settings(u"5.0.0"_s, u"Tools\\compile"_s)
        << QList<Event> { messages(u"ev_1"_s, { u"Hi"_s }) } << u"5.0.0"_s;
    QTest::newRow("an event twice")
        << settings(u"5.0.0"_s, u"Plugin\\Main"_s)
        << QList<Event> { messages(u"ev_1"_s, { u"a"_s }), messages(u"ev_3"_s, { u"b"_s }),
               messages(u"ev_1"_s, { u"c"_s }) }
        << u"5.0.0"_s;
}

void TestPluginBuilder::serverLoadsPlugin()
{
    QFETCH(Settings, settings);
    QFETCH(QList<Event>, events);
    QFETCH(QString, serverApi);

    QTemporaryDir root;
    const BuildRequest request = requestIn(root);
    const BuildResult result = build(projectFile(settings, events), request);
    QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));

    const PhpRun php = loadOnServer(result.archivePath, serverApi);
    QVERIFY2(php.exitCode == 0 && php.err.isEmpty(), (php.out + php.err).constData());
    const QJsonObject loaded = QJsonDocument::fromJson(php.out).object();
    // Key the server reads, setting it comes from.
    const Settings keys = { { u"name"_s, u"name"_s }, { u"version"_s, u"version"_s },
        { u"main"_s, u"main"_s }, { u"author"_s, u"creator"_s }, { u"website"_s, u"site"_s },
        { u"load"_s, u"loading"_s } };
    for (const auto &[key, setting] : keys) {
        const QString stored = value(settings, setting);
        QCOMPARE(loaded[key].toString(), key == u"main"_s ? mainClassReference(stored) : stored);
    }
    QCOMPARE(loaded[u"api"_s].toArray(), QJsonArray { value(settings, u"api"_s) });

    // The server loads, enables and disables the plugin in that order,
    // whatever the order of the events in the project.
    QJsonArray expected;
    for (const char *method : { "onLoad", "onEnable", "onDisable" }) {
        for (const Event &event : events) {
            if (getFunctionNameFromId(event.id) != QLatin1StringView(method))
                continue;
            for (const ProjectDocument::Action &action : event.actions)
                expected.append(
                    QJsonArray { QLatin1StringView(method), getArgumentValue(action.args, 1) });
        }
    }
    QCOMPARE(loaded[u"log"_s].toArray(), expected);
}

// Player events and the actions of the Players tab, built and run: each
// handler gets an event of its class, and what it sends, broadcasts, kicks
// and dispatches reaches the server text for text.
void TestPluginBuilder::playerPluginsRunOnTheServer_data()
{
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("serverApi");
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QStringList>("handlers");
    QTest::addColumn<QList<QStringList>>("log"); // [step, message]
    QTest::addColumn<QList<QStringList>>("calls"); // [step, call, target, text]

    QTest::newRow("join greeting")
        << u"5.0.0"_s << u"5.0.0"_s
        << QList<Event> { actions(u"ev_4"_s,
               { { PlayerMessageActionId, u"\u00a7aWelcome, {player}!"_s },
                   { BroadcastActionId, u"{player} joined"_s },
                   { MessageActionId, u"joined: {player}"_s } }) }
        << u"Steve"_s << QStringList { u"onPlayerJoin"_s }
        << QList<QStringList> { { u"onPlayerJoin"_s, u"joined: Steve"_s } }
        << QList<QStringList> { { u"onPlayerJoin"_s, u"sendMessage"_s, u"Steve"_s,
                                    u"\u00a7aWelcome, Steve!"_s },
               { u"onPlayerJoin"_s, u"broadcastMessage"_s, QString(), u"Steve joined"_s } };
    QTest::newRow("join greeting on PocketMine 4")
        << u"4.0.0"_s << u"4.12.0"_s
        << QList<Event> { actions(u"ev_4"_s, { { PlayerMessageActionId, u"Hi {player}"_s } }) }
        << u"Steve"_s << QStringList { u"onPlayerJoin"_s } << QList<QStringList>()
        << QList<QStringList> { { u"onPlayerJoin"_s, u"sendMessage"_s, u"Steve"_s,
               u"Hi Steve"_s } };
    QTest::newRow("every player event, registered in document order")
        << u"5.0.0"_s << u"5.0.0"_s
        << QList<Event> { actions(u"ev_1"_s, { { MessageActionId, u"enabled"_s } }),
               actions(u"ev_5"_s, { { BroadcastActionId, u"{player} left"_s } }),
               actions(u"ev_6"_s, { { PlayerMessageActionId, u"No spam, {player}"_s } }),
               actions(u"ev_7"_s, { { KickActionId, u"{player} died"_s } }),
               actions(u"ev_8"_s, { { CommandActionId, u"give {player} bread"_s } }),
               actions(u"ev_4"_s, { { PlayerMessageActionId, u"Hi"_s } }) }
        << u"Alex"_s
        << QStringList { u"onPlayerQuit"_s, u"onPlayerChat"_s, u"onPlayerDeath"_s,
               u"onPlayerRespawn"_s, u"onPlayerJoin"_s }
        << QList<QStringList> { { u"onEnable"_s, u"enabled"_s } }
        << QList<QStringList> { { u"onPlayerQuit"_s, u"broadcastMessage"_s, QString(),
                                    u"Alex left"_s },
               { u"onPlayerChat"_s, u"sendMessage"_s, u"Alex"_s, u"No spam, Alex"_s },
               { u"onPlayerDeath"_s, u"kick"_s, u"Alex"_s, u"Alex died"_s },
               { u"onPlayerRespawn"_s, u"dispatchCommand"_s, u"CONSOLE"_s,
                   u"give \"Alex\" bread"_s },
               { u"onPlayerJoin"_s, u"sendMessage"_s, u"Alex"_s, u"Hi"_s } };
    // The name is put in at run time: what it holds is never PHP. In a
    // command it is quoted as the server's command parser reads quotes.
    const QString tricky = u"Ann $x\\y\""_s;
    QTest::newRow("texts with quotes, dollars and backslashes")
        << u"5.0.0"_s << u"5.0.0"_s
        << QList<Event> { actions(u"ev_6"_s,
               { { PlayerMessageActionId, u"say \"{player}\" costs $5 \\ {player}{player}"_s },
                   { BroadcastActionId, u"{$player} \\{player} $event ?> <?php"_s },
                   { CommandActionId, u"tell {player} \"$1\" \\n"_s },
                   { KickActionId, u"{PLAYER} {player"_s } }) }
        << tricky << QStringList { u"onPlayerChat"_s } << QList<QStringList>()
        << QList<QStringList> { { u"onPlayerChat"_s, u"sendMessage"_s, tricky,
                                    u"say \""_s + tricky + u"\" costs $5 \\ "_s + tricky + tricky },
               { u"onPlayerChat"_s, u"broadcastMessage"_s, QString(),
                   u"{$player} \\"_s + tricky + u" $event ?> <?php"_s },
               { u"onPlayerChat"_s, u"dispatchCommand"_s, u"CONSOLE"_s,
                   u"tell \"Ann $x\\\\y\\\"\" \"$1\" \\n"_s },
               { u"onPlayerChat"_s, u"kick"_s, tricky, u"{PLAYER} {player"_s } };
    QTest::newRow("name with a blank in a command")
        << u"5.0.0"_s << u"5.0.0"_s
        << QList<Event> { actions(u"ev_8"_s,
               { { CommandActionId, u"kick {player} Bye {player}!"_s },
                   { PlayerMessageActionId, u"Hi {player}"_s } }) }
        << u"Alex Stone"_s << QStringList { u"onPlayerRespawn"_s } << QList<QStringList>()
        << QList<QStringList> { { u"onPlayerRespawn"_s, u"dispatchCommand"_s, u"CONSOLE"_s,
                                    u"kick \"Alex Stone\" Bye \"Alex Stone!\""_s },
               { u"onPlayerRespawn"_s, u"sendMessage"_s, u"Alex Stone"_s, u"Hi Alex Stone"_s } };
    // The stand-in's chat text holds quotes, a dollar, a backslash and
    // "{player}", which stays as written: nothing put in is read again.
    const QString chat = u"hi \"all\" {player} $x \\ end"_s;
    QTest::newRow("chat text in messages and commands")
        << u"5.0.0"_s << u"5.0.0"_s
        << QList<Event> { actions(u"ev_6"_s,
               { { BroadcastActionId, u"{player}: {message}"_s },
                   { CommandActionId, u"say {message}"_s },
                   { PlayerMessageActionId, u"You said {message}"_s } }) }
        << u"Al \"x\""_s << QStringList { u"onPlayerChat"_s } << QList<QStringList>()
        << QList<QStringList> { { u"onPlayerChat"_s, u"broadcastMessage"_s, QString(),
                                    u"Al \"x\": "_s + chat },
               { u"onPlayerChat"_s, u"dispatchCommand"_s, u"CONSOLE"_s,
                   u"say \"hi \\\"all\\\" {player} $x \\\\ end\""_s },
               { u"onPlayerChat"_s, u"sendMessage"_s, u"Al \"x\""_s, u"You said "_s + chat } };
    QTest::newRow("new actions on plugin events")
        << u"5.0.0"_s << u"5.0.0"_s
        << QList<Event> { actions(u"ev_3"_s, { { BroadcastActionId, u"bye"_s } }),
               actions(u"ev_2"_s, { { BroadcastActionId, u"Loading {player}"_s } }),
               actions(u"ev_1"_s, { { CommandActionId, u"say up"_s } }) }
        << u"Steve"_s << QStringList() << QList<QStringList>()
        << QList<QStringList> { { u"onLoad"_s, u"broadcastMessage"_s, QString(),
                                    u"Loading {player}"_s },
               { u"onEnable"_s, u"dispatchCommand"_s, u"CONSOLE"_s, u"say up"_s },
               { u"onDisable"_s, u"broadcastMessage"_s, QString(), u"bye"_s } };
}

void TestPluginBuilder::playerPluginsRunOnTheServer()
{
    QFETCH(QString, api);
    QFETCH(QString, serverApi);
    QFETCH(QList<Event>, events);
    QFETCH(QString, player);
    QFETCH(QStringList, handlers);
    QFETCH(QList<QStringList>, log);
    QFETCH(QList<QStringList>, calls);

    QTemporaryDir root;
    const BuildRequest request = requestIn(root);
    const BuildResult result
        = build(projectFile(validSettings({ { u"api"_s, api } }), events), request);
    QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));

    const QJsonObject entries = inspectArchive(result.archivePath)[u"entries"_s].toObject();
    const QString source = root.filePath(u"Main.php"_s);
    QVERIFY(writeFile(source,
        QByteArray::fromBase64(
            entries[u"src/Plugin/Main.php"_s][u"data"_s].toString().toLatin1())));
    const PhpRun lint = PhpRun::run({ u"-l"_s, source });
    QVERIFY2(lint.exitCode == 0, (lint.out + lint.err).constData());

    const PhpRun php = loadOnServer(result.archivePath, serverApi, player);
    QVERIFY2(php.exitCode == 0 && php.err.isEmpty(), (php.out + php.err).constData());
    const QJsonObject loaded = QJsonDocument::fromJson(php.out).object();
    QStringList registered;
    for (const QJsonValue &handler : loaded[u"handlers"_s].toArray())
        registered.append(handler.toArray().at(0).toString());
    QCOMPARE(registered, handlers);
    QCOMPARE(loaded[u"log"_s].toArray(), jsonArray(log));
    QCOMPARE(loaded[u"calls"_s].toArray(), jsonArray(calls));
}

// A command with the player's name, built and dispatched: the server's
// command parser gives back the arguments as typed, with the whole name
// where the placeholder stood, whatever the name holds.
void TestPluginBuilder::commandKeepsItsArguments_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QStringList>("arguments");

    struct Typed
    {
        const char *row;
        QString command;
        QStringList arguments; // as typed, {player} where the name goes
    };
    const QList<Typed> typed = {
        { "in quotes", u"ban \"{player}\""_s, { u"ban"_s, u"{player}"_s } },
        { "in quotes, then a reason", u"kick \"{player}\" cheating"_s,
            { u"kick"_s, u"{player}"_s, u"cheating"_s } },
        { "alone", u"kick {player}"_s, { u"kick"_s, u"{player}"_s } },
        { "glued to a word", u"say Welcome {player}!"_s,
            { u"say"_s, u"Welcome"_s, u"{player}!"_s } },
        { "alone and in quotes", u"tell {player} \"Hi, {player}!\" now"_s,
            { u"tell"_s, u"{player}"_s, u"Hi, {player}!"_s, u"now"_s } },
        { "among escapes in quotes", u"say \"\\\"{player}\\\" is \\\\ here\""_s,
            { u"say"_s, u"\"{player}\" is \\ here"_s } },
        { "a word after the closing quote", u"say \"{player}\"again"_s,
            { u"say"_s, u"{player}"_s, u"again"_s } },
        { "in a word with escapes", u"say \\{player} a\\\"b"_s,
            { u"say"_s, u"\\{player}"_s, u"a\"b"_s } },
        { "after a quote never closed", u"say \"no end {player}"_s,
            { u"say"_s, u"\"no"_s, u"end"_s, u"{player}"_s } },
        { "before a quote never closed", u"say {player} \"no end"_s,
            { u"say"_s, u"{player}"_s, u"\"no"_s, u"end"_s } },
        { "after a quote that a backslash leaves open", u"say \"a {player}\\"_s,
            { u"say"_s, u"\"a"_s, u"{player}\\"_s } },
        { "between other blanks", u"say\u3000{player}\tfar"_s,
            { u"say"_s, u"{player}"_s, u"far"_s } },
        { "in the command's name", u"{player}_home set"_s, { u"{player}_home"_s, u"set"_s } },
        { "twice in a word, after empty quotes", u"say \"\" {player}{player}"_s,
            { u"say"_s, u"{player}{player}"_s } },
    };
    const QStringList players
        = { u"Steve"_s, u"Alex Smith"_s, u"Al\"ex"_s, u"C:\\new\\"_s, u"x_y"_s, u"\\\" b"_s };
    for (const Typed &command : typed) {
        for (const QString &player : players) {
            QStringList arguments;
            for (const QString &argument : command.arguments)
                arguments.append(QString(argument).replace(u"{player}"_s, player));
            QTest::addRow("%s, %s", command.row, qPrintable(player))
                << command.command << player << arguments;
        }
    }
}

void TestPluginBuilder::commandKeepsItsArguments()
{
    QFETCH(QString, command);
    QFETCH(QString, player);
    QFETCH(QStringList, arguments);

    QTemporaryDir root;
    const BuildResult result = build(
        projectFile(validSettings(), { actions(u"ev_4"_s, { { CommandActionId, command } }) }),
        requestIn(root));
    QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));
    const PhpRun php = loadOnServer(result.archivePath, u"5.0.0"_s, player);
    QVERIFY2(php.exitCode == 0 && php.err.isEmpty(), (php.out + php.err).constData());
    const QJsonArray commands = QJsonDocument::fromJson(php.out).object()[u"commands"_s].toArray();
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands.at(0).toArray().at(1).toArray(), QJsonArray::fromStringList(arguments));
}

// Commands and timers, built and driven: plugin.yml declares the commands
// and their permissions as the server reads them back, each command line
// goes the server's way (label, permission, quote-aware arguments) for a
// player, an operator or the console, and each timer's task runs once.
void TestPluginBuilder::commandPluginsRunOnTheServer_data()
{
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QList<QStringList>>("runs"); // [sender, line]
    QTest::addColumn<QList<QStringList>>("declared"); // [name, description, usage, permission]
    QTest::addColumn<QList<QStringList>>("permissions"); // [name, default]
    QTest::addColumn<QList<QStringList>>("tasks"); // [step, period]
    QTest::addColumn<QList<QStringList>>("ran"); // [sender, line, onCommand's result]
    QTest::addColumn<QList<QStringList>>("log"); // [step, message]
    QTest::addColumn<QList<QStringList>>("calls"); // [step, call, target, text]
    QTest::addColumn<QList<QStringList>>("commands"); // [step, dispatched words...]

    const auto permission = [](const QString &name) { return u"plugin.command."_s + name; };
    QTest::newRow("a command for everyone")
        << QList<Event> { command(u"rules"_s, CommandUsers::Everyone,
               { { ReplyActionId, u"Be nice, {sender}!"_s },
                   { BroadcastActionId, u"{sender} read the rules"_s } },
               u"Shows the rules"_s, u"/rules"_s) }
        << u"Steve"_s
        << QList<QStringList> { { u"player"_s, u"rules"_s }, { u"console"_s, u"rules"_s } }
        << QList<QStringList> { { u"rules"_s, u"Shows the rules"_s, u"/rules"_s,
               permission(u"rules"_s) } }
        << QList<QStringList> { { permission(u"rules"_s), u"true"_s } } << QList<QStringList>()
        << QList<QStringList> { { u"player"_s, u"rules"_s, u"true"_s },
               { u"console"_s, u"rules"_s, u"true"_s } }
        << QList<QStringList>()
        << QList<QStringList> { { u"/rules"_s, u"sendMessage"_s, u"Steve"_s, u"Be nice, Steve!"_s },
               { u"/rules"_s, u"broadcastMessage"_s, QString(), u"Steve read the rules"_s },
               { u"/rules"_s, u"sendMessage"_s, u"CONSOLE"_s, u"Be nice, CONSOLE!"_s },
               { u"/rules"_s, u"broadcastMessage"_s, QString(), u"CONSOLE read the rules"_s } }
        << QList<QStringList>();
    QTest::newRow("a command for operators")
        << QList<Event> { command(u"heal"_s, CommandUsers::Operators,
               { { PlayerMessageActionId, u"You are healed"_s }, { ReplyActionId, u"Done"_s } },
               u"Heals you"_s) }
        << u"Alex"_s
        << QList<QStringList> { { u"player"_s, u"heal"_s }, { u"op"_s, u"heal"_s },
               { u"console"_s, u"heal"_s } }
        << QList<QStringList> { { u"heal"_s, u"Heals you"_s, QString(), permission(u"heal"_s) } }
        << QList<QStringList> { { permission(u"heal"_s), u"op"_s } } << QList<QStringList>()
        << QList<QStringList> { { u"player"_s, u"heal"_s, u"null"_s },
               { u"op"_s, u"heal"_s, u"true"_s }, { u"console"_s, u"heal"_s, u"true"_s } }
        << QList<QStringList>()
        << QList<QStringList> { { u"/heal"_s, u"permissionDenied"_s, u"Alex"_s, u"heal"_s },
               { u"/heal"_s, u"sendMessage"_s, u"Alex"_s, u"You are healed"_s },
               { u"/heal"_s, u"sendMessage"_s, u"Alex"_s, u"Done"_s },
               { u"/heal"_s, u"sendMessage"_s, u"CONSOLE"_s, u"Done"_s },
               { u"/heal"_s, u"sendMessage"_s, u"CONSOLE"_s, NeedsPlayer } }
        << QList<QStringList>();
    QTest::newRow("several commands")
        << QList<Event> { command(u"a"_s, CommandUsers::Everyone, { { ReplyActionId, u"A"_s } }),
               command(u"b"_s, CommandUsers::Everyone, { { ReplyActionId, u"B: {args}"_s } }),
               command(u"c"_s, CommandUsers::Operators, { { ReplyActionId, u"C"_s } }) }
        << u"Steve"_s
        << QList<QStringList> { { u"player"_s, u"b x  y"_s }, { u"player"_s, u"a"_s },
               { u"player"_s, u"c"_s }, { u"op"_s, u"c"_s }, { u"player"_s, u"plugin:a"_s },
               { u"player"_s, u"d"_s } }
        << QList<QStringList> { { u"a"_s, QString(), QString(), permission(u"a"_s) },
               { u"b"_s, QString(), QString(), permission(u"b"_s) },
               { u"c"_s, QString(), QString(), permission(u"c"_s) } }
        << QList<QStringList> { { permission(u"a"_s), u"true"_s },
               { permission(u"b"_s), u"true"_s }, { permission(u"c"_s), u"op"_s } }
        << QList<QStringList>()
        << QList<QStringList> { { u"player"_s, u"b x  y"_s, u"true"_s },
               { u"player"_s, u"a"_s, u"true"_s }, { u"player"_s, u"c"_s, u"null"_s },
               { u"op"_s, u"c"_s, u"true"_s }, { u"player"_s, u"plugin:a"_s, u"true"_s },
               { u"player"_s, u"d"_s, u"null"_s } }
        << QList<QStringList>()
        << QList<QStringList> { { u"/b x  y"_s, u"sendMessage"_s, u"Steve"_s, u"B: x y"_s },
               { u"/a"_s, u"sendMessage"_s, u"Steve"_s, u"A"_s },
               { u"/c"_s, u"permissionDenied"_s, u"Steve"_s, u"c"_s },
               { u"/c"_s, u"sendMessage"_s, u"Steve"_s, u"C"_s },
               { u"/plugin:a"_s, u"sendMessage"_s, u"Steve"_s, u"A"_s },
               { u"/d"_s, u"unknownCommand"_s, u"Steve"_s, u"d"_s } }
        << QList<QStringList>();
    // The arguments are put in at run time: what they hold is never PHP. In
    // a command they are quoted as the server's command parser reads quotes.
    const QString line = uR"(echo "a \"b\"" $5\\x C:\new\ "" last)"_s;
    const QString sent = u'/' + line;
    // Without arguments the placeholders are empty, and nothing fails.
    QTest::newRow("arguments with quotes, dollars and backslashes, and none")
        << QList<Event> { command(u"echo"_s, CommandUsers::Everyone,
               { { ReplyActionId, u"{1}|{2}|{3}|{4}|{9}|{10}|{args}|{sender}|{player}"_s },
                   { MessageActionId, uR"("{1}" $x \{2})"_s },
                   { CommandActionId, uR"(tell {1} "{2}" {args}!)"_s } }) }
        << u"Ann $x\\y\""_s
        << QList<QStringList> { { u"player"_s, line }, { u"console"_s, u"echo"_s } }
        << QList<QStringList> { { u"echo"_s, QString(), QString(), permission(u"echo"_s) } }
        << QList<QStringList> { { permission(u"echo"_s), u"true"_s } } << QList<QStringList>()
        << QList<QStringList> { { u"player"_s, line, u"true"_s },
               { u"console"_s, u"echo"_s, u"true"_s } }
        << QList<QStringList> { { sent, uR"("a "b"" $x \$5\x)"_s },
               { u"/echo"_s, uR"("" $x \)"_s } }
        << QList<
               QStringList> { { sent, u"sendMessage"_s, u"Ann $x\\y\""_s,
                                  uR"(a "b"|$5\x|C:\new\|last||{10}|a "b" $5\x C:\new\ last|Ann $x\y"|{player})"_s },
               { sent, u"dispatchCommand"_s, u"CONSOLE"_s,
                   uR"(tell "a \"b\"" "$5\\x" "a \"b\" $5\\x C:\\new\\ last!")"_s },
               { u"/echo"_s, u"sendMessage"_s, u"CONSOLE"_s, u"|||||{10}||CONSOLE|{player}"_s },
               { u"/echo"_s, u"dispatchCommand"_s, u"CONSOLE"_s, uR"(tell "" "" "!")"_s } }
        << QList<QStringList> { { sent, u"tell"_s, u"a \"b\""_s, uR"($5\x)"_s,
                                    uR"(a "b" $5\x C:\new\ last!)"_s },
               { u"/echo"_s, u"tell"_s, u"!"_s } };
    QTest::newRow("the console uses a command with player actions")
        << QList<Event> { command(u"kit"_s, CommandUsers::Everyone,
               { { PlayerMessageActionId, u"Here is your kit"_s },
                   { KickActionId, u"Bye {sender}"_s },
                   { ReplyActionId, u"Kit given to {sender}"_s },
                   { BroadcastActionId, u"{sender} got a kit"_s } }) }
        << u"Steve"_s
        << QList<QStringList> { { u"console"_s, u"kit"_s }, { u"player"_s, u"kit"_s } }
        << QList<QStringList> { { u"kit"_s, QString(), QString(), permission(u"kit"_s) } }
        << QList<QStringList> { { permission(u"kit"_s), u"true"_s } } << QList<QStringList>()
        << QList<QStringList> { { u"console"_s, u"kit"_s, u"true"_s },
               { u"player"_s, u"kit"_s, u"true"_s } }
        << QList<QStringList>()
        << QList<QStringList> { { u"/kit"_s, u"sendMessage"_s, u"CONSOLE"_s,
                                    u"Kit given to CONSOLE"_s },
               { u"/kit"_s, u"broadcastMessage"_s, QString(), u"CONSOLE got a kit"_s },
               { u"/kit"_s, u"sendMessage"_s, u"CONSOLE"_s, NeedsPlayer },
               { u"/kit"_s, u"sendMessage"_s, u"Steve"_s, u"Here is your kit"_s },
               { u"/kit"_s, u"kick"_s, u"Steve"_s, u"Bye Steve"_s },
               { u"/kit"_s, u"sendMessage"_s, u"Steve"_s, u"Kit given to Steve"_s },
               { u"/kit"_s, u"broadcastMessage"_s, QString(), u"Steve got a kit"_s } }
        << QList<QStringList>();
    QTest::newRow("timers")
        << QList<Event> { timer(300,
                              { { BroadcastActionId, u"Vote for us!"_s },
                                  { CommandActionId, u"save-all"_s },
                                  { MessageActionId, u"announced {sender}"_s } }),
               timer(1, { { BroadcastActionId, u"tick"_s } }) }
        << u"Steve"_s << QList<QStringList>() << QList<QStringList>() << QList<QStringList>()
        << QList<QStringList> { { u"onEnable"_s, u"6000"_s }, { u"onEnable"_s, u"20"_s } }
        << QList<QStringList>() << QList<QStringList> { { u"task 1"_s, u"announced {sender}"_s } }
        << QList<QStringList> { { u"task 1"_s, u"broadcastMessage"_s, QString(),
                                    u"Vote for us!"_s },
               { u"task 1"_s, u"dispatchCommand"_s, u"CONSOLE"_s, u"save-all"_s },
               { u"task 2"_s, u"broadcastMessage"_s, QString(), u"tick"_s } }
        << QList<QStringList> { { u"task 1"_s, u"save-all"_s } };
    QTest::newRow("a timer beside the enable event, a listener and a command")
        << QList<Event> { command(u"vote"_s, CommandUsers::Everyone,
                              { { ReplyActionId, u"Thanks"_s } }),
               timer(60, { { BroadcastActionId, u"{player} is no one here"_s } }),
               actions(u"ev_4"_s, { { PlayerMessageActionId, u"Hi {player}"_s } }),
               actions(u"ev_1"_s, { { MessageActionId, u"enabled"_s } }) }
        << u"Steve"_s << QList<QStringList> { { u"player"_s, u"vote"_s } }
        << QList<QStringList> { { u"vote"_s, QString(), QString(), permission(u"vote"_s) } }
        << QList<QStringList> { { permission(u"vote"_s), u"true"_s } }
        << QList<QStringList> { { u"onEnable"_s, u"1200"_s } }
        << QList<QStringList> { { u"player"_s, u"vote"_s, u"true"_s } }
        << QList<QStringList> { { u"onEnable"_s, u"enabled"_s } }
        << QList<QStringList> { { u"onPlayerJoin"_s, u"sendMessage"_s, u"Steve"_s, u"Hi Steve"_s },
               { u"task 1"_s, u"broadcastMessage"_s, QString(), u"{player} is no one here"_s },
               { u"/vote"_s, u"sendMessage"_s, u"Steve"_s, u"Thanks"_s } }
        << QList<QStringList>();
}

void TestPluginBuilder::commandPluginsRunOnTheServer()
{
    QFETCH(QList<Event>, events);
    QFETCH(QString, player);
    QFETCH(QList<QStringList>, runs);
    QFETCH(QList<QStringList>, declared);
    QFETCH(QList<QStringList>, permissions);
    QFETCH(QList<QStringList>, tasks);
    QFETCH(QList<QStringList>, ran);
    QFETCH(QList<QStringList>, log);
    QFETCH(QList<QStringList>, calls);
    QFETCH(QList<QStringList>, commands);

    QTemporaryDir root;
    const BuildResult result = build(projectFile(validSettings(), events), requestIn(root));
    QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));
    QVERIFY(classLints(result.archivePath, u"src/Plugin/Main.php"_s, root));

    const PhpRun php = loadOnServer(result.archivePath, u"5.0.0"_s, player, runs);
    QVERIFY2(php.exitCode == 0 && php.err.isEmpty(), (php.out + php.err).constData());
    const QJsonObject loaded = QJsonDocument::fromJson(php.out).object();

    QJsonObject declaredCommands;
    for (const QStringList &entry : declared)
        declaredCommands.insert(entry.first(), QJsonArray::fromStringList(entry.mid(1)));
    QCOMPARE(loaded[u"declaredCommands"_s].toObject(), declaredCommands);
    QJsonObject declaredPermissions;
    for (const QStringList &entry : permissions)
        declaredPermissions.insert(entry.first(), entry.last());
    QCOMPARE(loaded[u"permissions"_s].toObject(), declaredPermissions);

    QJsonArray scheduled;
    for (const QStringList &task : tasks)
        scheduled.append(QJsonArray { task.first(), task.last().toInt() });
    QCOMPARE(loaded[u"tasks"_s].toArray(), scheduled);
    QJsonArray results;
    for (const QStringList &run : ran) {
        const QString &returned = run.last();
        results.append(QJsonArray { run[0], run[1],
            returned == u"null"_s ? QJsonValue() : QJsonValue(returned == u"true"_s) });
    }
    QCOMPARE(loaded[u"ran"_s].toArray(), results);
    QCOMPARE(loaded[u"log"_s].toArray(), jsonArray(log));
    QCOMPARE(loaded[u"calls"_s].toArray(), jsonArray(calls));
    QJsonArray dispatched;
    for (const QStringList &words : commands)
        dispatched.append(QJsonArray { words.first(), QJsonArray::fromStringList(words.mid(1)) });
    QCOMPARE(loaded[u"commands"_s].toArray(), dispatched);
}

// Names the check lets through are commands the server registers under
// them and players can type: each answers with its name.
void TestPluginBuilder::commandNamesThatPassRunOnTheServer()
{
    const QStringList names
        = { u"x"_s, u"a.b-c_d"_s, u"\u043f\u0440\u0430\u0432\u0438\u043b\u0430"_s,
              u"\u00e9\u00a7x"_s, u"1.5"_s, u"-"_s, u"-1a"_s, u"007x"_s, u"true"_s, u"null"_s,
              u"yes"_s, u"?!"_s, u"#tag"_s, u"a'b"_s, u"\U0001F600"_s, u"\u0130i"_s };
    QList<Event> events;
    QList<QStringList> runs;
    QJsonArray expected;
    for (const QString &name : names) {
        QVERIFY2(commandNameProblem(name, {}) == CommandNameProblem::None, qPrintable(name));
        events.append(command(name, CommandUsers::Everyone, { { ReplyActionId, name } }));
        runs.append({ u"player"_s, name + u" arg"_s });
        expected.append(QJsonArray { u'/' + name + u" arg"_s, u"sendMessage"_s, u"Steve"_s, name });
    }
    QTemporaryDir root;
    const BuildResult result = build(projectFile(validSettings(), events), requestIn(root));
    QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));
    const PhpRun php = loadOnServer(result.archivePath, u"5.0.0"_s, u"Steve"_s, runs);
    QVERIFY2(php.exitCode == 0 && php.err.isEmpty(), (php.out + php.err).constData());
    const QJsonObject loaded = QJsonDocument::fromJson(php.out).object();
    QCOMPARE(loaded[u"declaredCommands"_s].toObject().keys().size(), names.size());
    QCOMPARE(loaded[u"calls"_s].toArray(), expected);
}

// The block, entity and inventory events and the actions that cancel them,
// stop them or act on their player, built and run: what each handler sends,
// shows, gives and teleports reaches the stand-ins, and each event ends
// cancelled or not as its actions say.
void TestPluginBuilder::listenerActionsRunOnTheServer_data()
{
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("serverApi");
    QTest::addColumn<QString>("world"); // the server's default world
    QTest::addColumn<QString>("player");
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QList<QStringList>>("runs"); // [sender, line]
    QTest::addColumn<QList<QStringList>>("log"); // [step, message]
    QTest::addColumn<QList<QStringList>>("calls"); // [step, call, target, text...]
    QTest::addColumn<QList<QStringList>>("outcome"); // [step, cancelled: true, false or null]
    QTest::addColumn<QList<QStringList>>("ran"); // [sender, line, what onCommand returned]

    const QString steve = u"Steve"_s;
    const QString tricky = u"Ann $x\\y\""_s;
    const Event cancelled = { u"ev_0"_s, { actionWithValues(CancelActionId) } };
    const auto cancelIn = [&](const QString &id) { return Event { id, cancelled.actions }; };
    QTest::newRow("cancel in each cancellable event")
        << u"5.0.0"_s << u"5.0.0"_s << u"generated"_s << steve
        << QList<Event> { cancelIn(u"ev_6"_s), cancelIn(u"ev_11"_s), cancelIn(u"ev_12"_s),
               cancelIn(u"ev_13"_s), cancelIn(u"ev_14"_s), cancelIn(u"ev_15"_s) }
        << QList<QStringList>() << QList<QStringList>() << QList<QStringList>()
        << QList<QStringList> { { u"onPlayerChat"_s, u"true"_s }, { u"onBlockBreak"_s, u"true"_s },
               { u"onBlockPlace"_s, u"true"_s }, { u"onPlayerHurt"_s, u"true"_s },
               { u"onPlayerHurt (Zombie)"_s, u"false"_s }, { u"onPlayerDropItem"_s, u"true"_s },
               { u"onCraftItem"_s, u"true"_s } }
        << QList<QStringList>();
    // The names the server gives are put in at run time: what they hold is
    // never PHP, and a placeholder's name in them stays as it is.
    QTest::newRow("what the events put in for their placeholders")
        << u"5.0.0"_s << u"5.0.0"_s << u"generated"_s << tricky
        << QList<Event> { { u"ev_11"_s,
                              { actionWithValues(
                                  PopupActionId, { u"{player} broke {block}"_s }) } },
               { u"ev_12"_s,
                   { actionWithValues(TitleActionId, { u"{block}"_s, u"by {player}"_s }) } },
               { u"ev_13"_s,
                   { actionWithValues(PlayerMessageActionId, { u"-{damage} \u2665"_s }) } },
               { u"ev_14"_s,
                   { actionWithValues(BroadcastActionId, { u"{player} dropped {item}"_s }) } },
               { u"ev_15"_s, { actionWithValues(MessageActionId, { u"{player} crafted"_s }) } } }
        << QList<QStringList>()
        << QList<QStringList> { { u"onCraftItem"_s, tricky + u" crafted"_s } }
        << QList<QStringList> { { u"onBlockBreak"_s, u"sendPopup"_s, tricky,
                                    tricky + u" broke Stone \"x\" $y \\ {player}"_s },
               { u"onBlockPlace"_s, u"sendTitle"_s, tricky, u"Oak Door"_s, u"by "_s + tricky },
               { u"onPlayerHurt"_s, u"sendMessage"_s, tricky, u"-3.5 \u2665"_s },
               { u"onPlayerDropItem"_s, u"broadcastMessage"_s, QString(),
                   tricky + u" dropped Bread \"x\" $y \\ {item}"_s } }
        << QList<QStringList> { { u"onBlockBreak"_s, u"false"_s },
               { u"onBlockPlace"_s, u"false"_s }, { u"onPlayerHurt"_s, u"false"_s },
               { u"onPlayerHurt (Zombie)"_s, u"false"_s }, { u"onPlayerDropItem"_s, u"false"_s },
               { u"onCraftItem"_s, u"false"_s } }
        << QList<QStringList>();
    // The player is no operator: everyone has pocketmine.group.user, and
    // plugin.vip, which the plugin declares, operators and the console.
    // A condition that fails ends its own command only.
    QTest::newRow("permission conditions, true and false")
        << u"5.0.0"_s << u"5.0.0"_s << u"generated"_s << steve
        << QList<Event> { { u"ev_11"_s,
                              { actionWithValues(
                                    PermissionConditionId, { u"pocketmine.group.user"_s }),
                                  actionWithValues(PopupActionId, { u"may build"_s }) } },
               { u"ev_12"_s,
                   { actionWithValues(PermissionConditionId, { u"plugin.vip"_s }),
                       actionWithValues(CancelActionId),
                       actionWithValues(PopupActionId, { u"vip"_s }) } },
               { u"ev_14"_s,
                   { actionWithValues(NoPermissionConditionId, { u"plugin.vip"_s }),
                       actionWithValues(CancelActionId),
                       actionWithValues(PopupActionId, { u"not vip"_s }) } },
               { u"ev_15"_s,
                   { actionWithValues(NoPermissionConditionId, { u"pocketmine.group.user"_s }),
                       actionWithValues(CancelActionId) } },
               makeCommandEvent({ u"vip"_s, {}, {}, CommandUsers::Everyone },
                   { actionWithValues(PermissionConditionId, { u"plugin.vip"_s }),
                       actionWithValues(ReplyActionId, { u"welcome, vip"_s }) }),
               command(u"hello"_s, CommandUsers::Everyone, { { ReplyActionId, u"hello"_s } }) }
        << QList<QStringList> { { u"player"_s, u"vip"_s }, { u"op"_s, u"vip"_s },
               { u"console"_s, u"vip"_s }, { u"player"_s, u"hello"_s } }
        << QList<QStringList>()
        << QList<QStringList> { { u"onBlockBreak"_s, u"sendPopup"_s, steve, u"may build"_s },
               { u"onPlayerDropItem"_s, u"sendPopup"_s, steve, u"not vip"_s },
               { u"/vip"_s, u"sendMessage"_s, steve, u"welcome, vip"_s },
               { u"/vip"_s, u"sendMessage"_s, u"CONSOLE"_s, u"welcome, vip"_s },
               { u"/hello"_s, u"sendMessage"_s, steve, u"hello"_s } }
        << QList<QStringList> { { u"onBlockBreak"_s, u"false"_s },
               { u"onBlockPlace"_s, u"false"_s }, { u"onPlayerDropItem"_s, u"true"_s },
               { u"onCraftItem"_s, u"false"_s } }
        << QList<QStringList> { { u"player"_s, u"vip"_s, u"true"_s },
               { u"op"_s, u"vip"_s, u"true"_s }, { u"console"_s, u"vip"_s, u"true"_s },
               { u"player"_s, u"hello"_s, u"true"_s } };
    // In any letter case, Cyrillic too; quotes, dollars and backslashes are
    // text; an empty text is found in any. A failed condition in onEnable
    // comes after the listener and the timers, in a timer it ends that one.
    QTest::newRow("text conditions, true and false")
        << u"5.0.0"_s << u"5.0.0"_s << u"generated"_s << tricky
        << QList<Event> { { u"ev_6"_s,
                              { actionWithValues(TextConditionId, { u"{message}"_s, u"ALL"_s }),
                                  actionWithValues(PopupActionId, { u"found in {message}"_s }) } },
               { u"ev_11"_s,
                   { actionWithValues(TextConditionId, { u"{block}"_s, u"diamond"_s }),
                       actionWithValues(CancelActionId) } },
               { u"ev_14"_s,
                   { actionWithValues(TextConditionId,
                         { u"\u041f\u0420\u0418\u0412\u0415\u0422, \u043c\u0438\u0440"_s,
                             u"\u043f\u0440\u0438\u0432\u0435\u0442"_s }),
                       actionWithValues(PopupActionId, { u"ru"_s }) } },
               { u"ev_15"_s,
                   { actionWithValues(TextConditionId, { u"{player}"_s, u"$X\\y\""_s }),
                       actionWithValues(PopupActionId, { u"quoted"_s }) } },
               { u"ev_12"_s,
                   { actionWithValues(TextConditionId, { u"{block}"_s, QString() }),
                       actionWithValues(CancelActionId) } },
               { u"ev_1"_s,
                   { actionWithValues(TextConditionId, { u"x"_s, u"y"_s }),
                       actionWithValues(MessageActionId, { u"never"_s }) } },
               makeTimerEvent(5,
                   { actionWithValues(TextConditionId, { u"a"_s, u"b"_s }),
                       actionWithValues(BroadcastActionId, { u"never"_s }) }),
               makeTimerEvent(10, { actionWithValues(BroadcastActionId, { u"second"_s }) }),
               makeCommandEvent({ u"check"_s, {}, {}, CommandUsers::Everyone },
                   { actionWithValues(TextConditionId, { u"{args}"_s, u"bad"_s }),
                       actionWithValues(ReplyActionId, { u"bad: {args}"_s }) }) }
        << QList<QStringList> { { u"player"_s, u"check a BAD word"_s },
               { u"player"_s, u"check fine"_s } }
        << QList<QStringList>()
        << QList<QStringList> { { u"onPlayerChat"_s, u"sendPopup"_s, tricky,
                                    u"found in hi \"all\" {player} $x \\ end"_s },
               { u"onPlayerDropItem"_s, u"sendPopup"_s, tricky, u"ru"_s },
               { u"onCraftItem"_s, u"sendPopup"_s, tricky, u"quoted"_s },
               { u"task 2"_s, u"broadcastMessage"_s, QString(), u"second"_s },
               { u"/check a BAD word"_s, u"sendMessage"_s, tricky, u"bad: a BAD word"_s } }
        << QList<QStringList> { { u"onPlayerChat"_s, u"false"_s },
               { u"onBlockBreak"_s, u"false"_s }, { u"onPlayerDropItem"_s, u"false"_s },
               { u"onCraftItem"_s, u"false"_s }, { u"onBlockPlace"_s, u"true"_s } }
        << QList<QStringList> { { u"player"_s, u"check a BAD word"_s, u"true"_s },
               { u"player"_s, u"check fine"_s, u"true"_s } };
    const Event welcome = { u"ev_4"_s,
        { actionWithValues(TextConditionId, { QString(), QString() }),
            actionWithValues(TitleActionId, { u"Welcome"_s, u"{player}"_s }),
            actionWithValues(TitleActionId, { QString(), QString() }),
            actionWithValues(PopupActionId, { u"Hi {player}"_s }),
            actionWithValues(EffectActionId, { u"speed"_s, u"30"_s, u"2"_s }),
            actionWithValues(EffectActionId, { u"jump_boost"_s, u"1000000"_s, u"255"_s }),
            actionWithValues(SpawnTeleportActionId) } };
    const QList<QStringList> welcomed
        = { { u"onPlayerJoin"_s, u"sendTitle"_s, steve, u"Welcome"_s, steve },
              { u"onPlayerJoin"_s, u"sendTitle"_s, steve, QString(), QString() },
              { u"onPlayerJoin"_s, u"sendPopup"_s, steve, u"Hi Steve"_s },
              { u"onPlayerJoin"_s, u"addEffect"_s, steve, u"1"_s, u"600"_s, u"1"_s },
              { u"onPlayerJoin"_s, u"addEffect"_s, steve, u"8"_s, u"20000000"_s, u"254"_s } };
    const QList<QStringList> joined = { { u"onPlayerJoin"_s, u"null"_s } };
    // The safe spawn, above the spawn itself; the spawn where the terrain
    // there is not generated; nothing without a world.
    QTest::newRow("title, popup, effects and the teleport")
        << u"5.0.0"_s << u"5.0.0"_s << u"generated"_s << steve << QList<Event> { welcome }
        << QList<QStringList>() << QList<QStringList>()
        << welcomed
            + QList<QStringList> { { u"onPlayerJoin"_s, u"teleport"_s, steve, u"0.5 70 0.5"_s } }
        << joined << QList<QStringList>();
    QTest::newRow("the teleport where the spawn is not generated")
        << u"5.0.0"_s << u"5.0.0"_s << u"ungenerated"_s << steve << QList<Event> { welcome }
        << QList<QStringList>() << QList<QStringList>()
        << welcomed
            + QList<QStringList> { { u"onPlayerJoin"_s, u"teleport"_s, steve, u"0.5 64 0.5"_s } }
        << joined << QList<QStringList>();
    QTest::newRow("the teleport without a default world")
        << u"5.0.0"_s << u"5.0.0"_s << u"none"_s << steve << QList<Event> { welcome }
        << QList<QStringList>() << QList<QStringList>() << welcomed << joined
        << QList<QStringList>();
    // PocketMine 4 has the place event's block, no transaction.
    QTest::newRow("on PocketMine 4")
        << u"4.0.0"_s << u"4.12.0"_s << u"generated"_s << steve
        << QList<Event> { { u"ev_12"_s,
                              { actionWithValues(PopupActionId, { u"{block}"_s }),
                                  actionWithValues(CancelActionId) } },
               { u"ev_13"_s,
                   { actionWithValues(EffectActionId, { u"regeneration"_s, u"5"_s, u"1"_s }),
                       actionWithValues(CancelActionId) } } }
        << QList<QStringList>() << QList<QStringList>()
        << QList<QStringList> { { u"onBlockPlace"_s, u"sendPopup"_s, steve, u"Oak Door"_s },
               { u"onPlayerHurt"_s, u"addEffect"_s, steve, u"10"_s, u"100"_s, u"0"_s } }
        << QList<QStringList> { { u"onBlockPlace"_s, u"true"_s }, { u"onPlayerHurt"_s, u"true"_s },
               { u"onPlayerHurt (Zombie)"_s, u"false"_s } }
        << QList<QStringList>();
    QTest::newRow("in a command, on the player who used it")
        << u"5.0.0"_s << u"5.0.0"_s << u"generated"_s << steve
        << QList<Event> { makeCommandEvent({ u"kit"_s, {}, {}, CommandUsers::Everyone },
               { actionWithValues(TitleActionId, { u"Kit"_s, u"for {sender}"_s }),
                   actionWithValues(PopupActionId, { u"Enjoy"_s }),
                   actionWithValues(EffectActionId, { u"strength"_s, u"10"_s, u"1"_s }),
                   actionWithValues(SpawnTeleportActionId) }) }
        << QList<QStringList> { { u"player"_s, u"kit"_s }, { u"console"_s, u"kit"_s } }
        << QList<QStringList>()
        << QList<QStringList> { { u"/kit"_s, u"sendTitle"_s, steve, u"Kit"_s, u"for Steve"_s },
               { u"/kit"_s, u"sendPopup"_s, steve, u"Enjoy"_s },
               { u"/kit"_s, u"addEffect"_s, steve, u"5"_s, u"200"_s, u"0"_s },
               { u"/kit"_s, u"teleport"_s, steve, u"0.5 70 0.5"_s },
               { u"/kit"_s, u"sendMessage"_s, u"CONSOLE"_s, NeedsPlayer } }
        << QList<QStringList>()
        << QList<QStringList> { { u"player"_s, u"kit"_s, u"true"_s },
               { u"console"_s, u"kit"_s, u"true"_s } };
}

void TestPluginBuilder::listenerActionsRunOnTheServer()
{
    QFETCH(QString, api);
    QFETCH(QString, serverApi);
    QFETCH(QString, world);
    QFETCH(QString, player);
    QFETCH(QList<Event>, events);
    QFETCH(QList<QStringList>, runs);
    QFETCH(QList<QStringList>, log);
    QFETCH(QList<QStringList>, calls);
    QFETCH(QList<QStringList>, outcome);
    QFETCH(QList<QStringList>, ran);

    QTemporaryDir root;
    const BuildResult result
        = build(projectFile(validSettings({ { u"api"_s, api } }), events), requestIn(root));
    QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));
    QVERIFY(classLints(result.archivePath, u"src/Plugin/Main.php"_s, root));

    const PhpRun php = loadOnServer(result.archivePath, serverApi, player, runs, world);
    QVERIFY2(php.exitCode == 0 && php.err.isEmpty(), (php.out + php.err).constData());
    const QJsonObject loaded = QJsonDocument::fromJson(php.out).object();
    QCOMPARE(loaded[u"log"_s].toArray(), jsonArray(log));
    QCOMPARE(loaded[u"calls"_s].toArray(), jsonArray(calls));
    const auto flag = [](const QString &text) {
        return text == u"null"_s ? QJsonValue() : QJsonValue(text == u"true"_s);
    };
    QJsonArray ended;
    for (const QStringList &event : outcome)
        ended.append(QJsonArray { event[0], flag(event[1]) });
    QCOMPARE(loaded[u"events"_s].toArray(), ended);
    QJsonArray results;
    for (const QStringList &run : ran)
        results.append(QJsonArray { run[0], run[1], flag(run[2]) });
    QCOMPARE(loaded[u"ran"_s].toArray(), results);
}

// The effects of the program's table are PocketMine 5's; a server that
// lacks one (an older one, or a hand-edited name that passed no check)
// gives nothing, and nothing fails.
void TestPluginBuilder::effectTheServerLacksGivesNothing()
{
    const PluginSettings info = PluginSettings { u"Plugin"_s, u"Plugin\\Main"_s, u"1.0.0"_s,
        u"5.0.0"_s, u"YourName"_s, u"POSTWORLD"_s, u"example.com"_s };
    // Passes the program's check: the loader's server lacks it. The
    // generator itself builds only what passes.
    const QList<Event> events = { { u"ev_4"_s,
        { actionWithValues(EffectActionId, { u"darkness"_s, u"5"_s, u"1"_s }),
            actionWithValues(PopupActionId, { u"after"_s }) } } };
    QVERIFY(checkPlugin(info, events).isEmpty());
    QTemporaryDir root;
    const QString directory = root.filePath(u"compile"_s);
    const QString archive = root.filePath(u"Plugin.phar"_s);
    QStringList lines = mainClassLines(splitMain(info.main), info.api, events);
    for (QString &line : lines)
        line.replace(u"parse(\"darkness\")"_s, u"parse(\"bad_omen\")"_s);
    QVERIFY(writeFile(directory + u"/compile.php"_s,
        textFileBytes(packingScriptLines(info, directory, archive, false))));
    QVERIFY(writeFile(directory + u"/plugin.yml"_s, textFileBytes(pluginYmlLines(info, events))));
    QVERIFY(writeFile(directory + u"/src/Plugin/Main.php"_s, textFileBytes(lines)));
    const PhpRun pack
        = PhpRun::run({ u"-d"_s, u"phar.readonly=0"_s, directory + u"/compile.php"_s });
    QVERIFY2(pack.exitCode == 0, (pack.out + pack.err).constData());

    const PhpRun php = loadOnServer(archive);
    QVERIFY2(php.exitCode == 0 && php.err.isEmpty(), (php.out + php.err).constData());
    QCOMPARE(QJsonDocument::fromJson(php.out).object()[u"calls"_s].toArray(),
        jsonArray({ { u"onPlayerJoin"_s, u"sendPopup"_s, u"Steve"_s, u"after"_s } }));
}

// Command names the check refuses, built without it: the loader shows why,
// as the server would, or the check's rules rest on nothing.
void TestPluginBuilder::loaderRefusesCommandsTheCheckRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line"); // run by an operator
    QTest::addColumn<QString>("outcome"); // on stderr, or the call the run made

    QTest::newRow("a colon") << u"a:b"_s << u"a:b"_s << u"unknownCommand"_s;
    QTest::newRow("a blank") << u"a b"_s << u"a b"_s << u"unknownCommand"_s;
    QTest::newRow("a leading slash") << u"/x"_s << u"x"_s << u"unknownCommand"_s;
    // Typed as they are, the server's parser takes the quotes or a backslash away.
    QTest::newRow("quotes") << u"\"a\""_s << u"\"a\""_s << u"unknownCommand"_s;
    QTest::newRow("backslashes") << u"a\\\\b"_s << u"a\\\\b"_s << u"unknownCommand"_s;
    QTest::newRow("the server's say") << u"say"_s << u"say"_s << u"serverCommand"_s;
    QTest::newRow("the server's alias msg") << u"msg"_s << u"msg"_s << u"serverCommand"_s;
    QTest::newRow("a number") << u"123"_s << u"123"_s
                              << u"Invalid Plugin commands, key must be the name of the command"_s;
    QTest::newRow("a semicolon") << u"a;b"_s << u"a;b"_s
                                 << u"Cannot use non-existing permission \"plugin.command.a\""_s;
}

void TestPluginBuilder::loaderRefusesCommandsTheCheckRefuses()
{
    QFETCH(QString, name);
    QFETCH(QString, line);
    QFETCH(QString, outcome);
    QVERIFY(commandNameProblem(name, {}) != CommandNameProblem::None);

    const PluginSettings info = PluginSettings { u"Plugin"_s, u"Plugin\\Main"_s, u"1.0.0"_s,
        u"5.0.0"_s, u"YourName"_s, u"POSTWORLD"_s, u"example.com"_s };
    const QList<Event> events
        = { command(name, CommandUsers::Everyone, { { ReplyActionId, u"ran"_s } }) };
    QTemporaryDir root;
    const QString directory = root.filePath(u"compile"_s);
    const QString archive = root.filePath(u"Plugin.phar"_s);
    QVERIFY(writeFile(directory + u"/compile.php"_s,
        textFileBytes(packingScriptLines(info, directory, archive, false))));
    QVERIFY(writeFile(directory + u"/plugin.yml"_s, textFileBytes(pluginYmlLines(info, events))));
    QVERIFY(writeFile(directory + u"/src/Plugin/Main.php"_s,
        textFileBytes(mainClassLines(splitMain(info.main), info.api, events))));
    const PhpRun pack
        = PhpRun::run({ u"-d"_s, u"phar.readonly=0"_s, directory + u"/compile.php"_s });
    QVERIFY2(pack.exitCode == 0, (pack.out + pack.err).constData());

    const PhpRun php = loadOnServer(archive, u"5.0.0"_s, u"Steve"_s, { { u"op"_s, line } });
    const QString output = QString::fromUtf8(php.out + php.err);
    if (outcome.front().isLower()) {
        QVERIFY2(php.exitCode == 0, qPrintable(output));
        const QJsonArray calls = QJsonDocument::fromJson(php.out).object()[u"calls"_s].toArray();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).toArray().at(1).toString(), outcome);
    } else {
        QVERIFY(php.exitCode != 0);
        QVERIFY2(output.contains(outcome), qPrintable(output));
    }
}

// Plugin events and the message action, as every project was before the
// player events: the files are byte for byte what they were.
void TestPluginBuilder::projectOfPluginEventsCompilesToTheSameBytes()
{
    QTemporaryDir root;
    const BuildRequest request = requestIn(root, u"Greeter.phar"_s);
    const QList<Event> events = { messages(u"ev_2"_s, { u"Loading \"$name\" \\ {player}"_s }),
        messages(u"ev_1"_s, { u"\u00a7aHello!"_s, u"?> <?php exit(3);"_s }),
        Event { u"ev_3"_s, {} } };
    const BuildResult result = build(projectFile(validSettings({ { u"name"_s, u"Greeter"_s },
                                                     { u"main"_s, u"Greeter\\Main"_s } }),
                                         events),
        request);
    QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));
    const QJsonObject entries = inspectArchive(result.archivePath)[u"entries"_s].toObject();
    const auto entry = [&](const QString &name) {
        return QByteArray::fromBase64(entries[name][u"data"_s].toString().toLatin1());
    };
    QCOMPARE(entries.keys(), (QStringList { u"plugin.yml"_s, u"src/Greeter/Main.php"_s }));
    QCOMPARE(entry(u"src/Greeter/Main.php"_s),
        readFile(QStringLiteral(LUMAVANE_TEST_DATA "/build/plugin-events/Main.php")));
    QCOMPARE(entry(u"plugin.yml"_s),
        readFile(QStringLiteral(LUMAVANE_TEST_DATA "/build/plugin-events/plugin.yml")));
}

// Methods without ": void" on a PocketMine 4 or later base are a fatal
// error; the loader must show it, or the test above proves nothing.
void TestPluginBuilder::loaderFailsMethodsWithoutVoid()
{
    QTemporaryDir root;
    const BuildRequest request = requestIn(root);
    const BuildResult result = build(projectFile(validSettings({ { u"api"_s, u"3.0.0"_s } }),
                                         { messages(u"ev_1"_s, { u"Hi"_s }) }),
        request);
    QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));
    QCOMPARE(loadOnServer(result.archivePath, u"3.0.0"_s).exitCode, 0);

    const PhpRun rewrite = PhpRun::run({ u"-d"_s, u"phar.readonly=0"_s, u"-r"_s,
        uR"($p = new Phar($argv[1]); $p['plugin.yml'] = str_replace('api: 3.0.0', 'api: 5.0.0', $p['plugin.yml']->getContent());)"_s,
        result.archivePath });
    QVERIFY2(rewrite.exitCode == 0, rewrite.err.constData());
    const PhpRun php = loadOnServer(result.archivePath);
    QVERIFY(php.exitCode != 0);
    QVERIFY2(php.err.contains(
                 "must be compatible with pocketmine\\plugin\\PluginBase::onEnable(): void"),
        (php.out + php.err).constData());
}

// A listener the server would fail, made from a good one: the loader must
// fail it too, or the tests that drive handlers prove nothing.
void TestPluginBuilder::loaderHoldsListenersToTheServersRules_data()
{
    QTest::addColumn<QString>("from"); // replaced in the generated class
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("reason"); // what stderr holds
    const QString registration
        = u"$this->getServer()->getPluginManager()->registerEvents($this, $this);"_s;
    QTest::newRow("registered before enabled")
        << u"public function onEnable() : void{\r\n"_s + registration
        << u"protected function onLoad() : void{\r\n"_s + registration
            + u"\r\n}\r\npublic function onEnable() : void{"_s
        << u"Plugin attempted to register Plugin\\Main while not enabled"_s;
    QTest::newRow("an abstract event")
        << u"(PlayerJoinEvent $event)"_s << u"(\\pocketmine\\event\\player\\PlayerEvent $event)"_s
        << u"Cannot handle the abstract event"_s;
    QTest::newRow("no such event class")
        << u"(PlayerJoinEvent $event)"_s << u"(PlayerJoinedEvent $event)"_s
        << u"PlayerJoinedEvent\" does not exist"_s;
}

void TestPluginBuilder::loaderHoldsListenersToTheServersRules()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, reason);
    QTemporaryDir root;
    const BuildRequest request = requestIn(root);
    const BuildResult result
        = build(projectFile(validSettings(),
                    { actions(u"ev_4"_s, { { PlayerMessageActionId, u"Hi"_s } }) }),
            request);
    QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));
    QCOMPARE(loadOnServer(result.archivePath).exitCode, 0);

    const PhpRun rewrite = PhpRun::run({ u"-d"_s, u"phar.readonly=0"_s, u"-r"_s,
        uR"($p = new Phar($argv[1]); $class = $p['src/Plugin/Main.php']->getContent();
if (!str_contains($class, $argv[2])) { fwrite(STDERR, "nothing to replace\n"); exit(1); }
$p['src/Plugin/Main.php'] = str_replace($argv[2], $argv[3], $class);)"_s,
        result.archivePath, from, to });
    QVERIFY2(rewrite.exitCode == 0, rewrite.err.constData());
    const PhpRun php = loadOnServer(result.archivePath);
    QVERIFY(php.exitCode != 0);
    QVERIFY2(QString::fromUtf8(php.err).contains(reason), (php.out + php.err).constData());
}

// Archives packed from the generated files without the plugin check, as
// builds were before it: the loader must refuse each as the server does, or
// the tests that load plugins prove nothing.
void TestPluginBuilder::loaderRefusesWhatTheServerRefuses_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QString>("reason"); // what stderr holds

    const QList<Event> hello = { messages(u"ev_1"_s, { u"Hello"_s }) };
    const auto row = [&](const char *name, const Settings &changes, const QString &reason) {
        QTest::newRow(name) << validSettings(changes) << hello << reason;
    };
    row("name in Russian",
        { { u"name"_s, u"\u041c\u043e\u0439 \u043f\u043b\u0430\u0433\u0438\u043d"_s } },
        u"Invalid Plugin name"_s);
    row("name with Minecraft", { { u"name"_s, u"MinecraftGreeter"_s } }, u"Restricted name"_s);
    // PHP looks no class of that name up: it is no name.
    row("main with a hyphen", { { u"main"_s, u"My-Plugin\\Main"_s } },
        u"Main class My-Plugin\\Main not found"_s);
    row("main digit first", { { u"main"_s, u"1a\\Main"_s } }, u"Parse error"_s);
    row("main keyword", { { u"main"_s, u"Plugin\\Class"_s } }, u"Parse error"_s);
    row("main reserved", { { u"main"_s, u"Plugin\\Mixed"_s } },
        u"Cannot use 'Mixed' as class name"_s);
    row("main in pocketmine", { { u"main"_s, u"pocketmine\\Main"_s } },
        u"cannot start within the PocketMine namespace"_s);
    row("api 5", { { u"api"_s, u"5"_s } }, u"Invalid API version"_s);
    row("api 5..0", { { u"api"_s, u"5..0"_s } }, u"Invalid API version"_s);
    row("api 1.0.0", { { u"api"_s, u"1.0.0"_s } }, u"Incompatible API version"_s);
    row("api 3.0.0", { { u"api"_s, u"3.0.0"_s } }, u"Incompatible API version"_s);
    row("api newer than the server", { { u"api"_s, u"5.1.0"_s } }, u"Incompatible API version"_s);
    row("load yes", { { u"loading"_s, u"yes"_s } }, u"Invalid Plugin load order"_s);
    // The server cannot make the plugin's data folder.
    row("name past the folder name limit", { { u"name"_s, QString(256, u'a') } },
        u"mkdir(): File name too long"_s);
    QTest::newRow("an event twice")
        << validSettings()
        << QList<Event> { messages(u"ev_1"_s, { u"a"_s }), messages(u"ev_1"_s, { u"b"_s }) }
        << u"Cannot redeclare"_s;
}

void TestPluginBuilder::loaderRefusesWhatTheServerRefuses()
{
    QFETCH(Settings, settings);
    QFETCH(QList<Event>, events);
    QFETCH(QString, reason);

    const PluginSettings info { value(settings, u"name"_s), value(settings, u"main"_s),
        value(settings, u"version"_s), value(settings, u"api"_s), value(settings, u"creator"_s),
        value(settings, u"loading"_s), value(settings, u"site"_s) };
    const MainClassName main = splitMain(info.main);
    QTemporaryDir root;
    const QString directory = root.filePath(u"compile"_s);
    const QString archive = root.filePath(u"Plugin.phar"_s);
    QVERIFY(
        QDir().mkpath(directory + u"/src/"_s + QString(main.namespaceName).replace(u'\\', u'/')));
    QVERIFY(writeFile(directory + u"/compile.php"_s,
        textFileBytes(packingScriptLines(info, directory, archive, false))));
    QVERIFY(writeFile(directory + u"/plugin.yml"_s, textFileBytes(pluginYmlLines(info))));
    QVERIFY(writeFile(directory + u"/src/"_s + QString(main.namespaceName).replace(u'\\', u'/')
            + u'/' + main.className + u".php"_s,
        textFileBytes(mainClassLines(main, info.api, events))));
    const PhpRun pack
        = PhpRun::run({ u"-d"_s, u"phar.readonly=0"_s, directory + u"/compile.php"_s });
    QVERIFY2(pack.exitCode == 0, (pack.out + pack.err).constData());

    const PhpRun php = loadOnServer(archive);
    QVERIFY(php.exitCode != 0);
    QVERIFY2(
        QString::fromUtf8(php.out + php.err).contains(reason), (php.out + php.err).constData());
}

// Values just within the length limits build, read back with PHP's Phar
// and load on the server, which makes the data folder of the name.
void TestPluginBuilder::valuesAtTheLengthLimitsBuild_data()
{
    QTest::addColumn<Settings>("settings");
    const auto row = [](const char *name, const QString &setting, const QString &value) {
        QTest::newRow(name) << validSettings({ { setting, value } });
    };
    row("name", u"name"_s, QString(FileNameBytes, u'a'));
    row("class", u"main"_s, u"Plugin\\"_s + QString(FileNameBytes - 4, u'C'));
    row("main alone", u"main"_s, QString(FileNameBytes - 4, u'M'));
    row("namespace", u"main"_s, QString(FileNameBytes, u'N') + u"\\Main"_s);
    row("path", u"main"_s, mainWithClassPathBytes(ArchivePathBytes));
}

void TestPluginBuilder::valuesAtTheLengthLimitsBuild()
{
    QFETCH(Settings, settings);
    QTemporaryDir root;
    const BuildResult result
        = build(projectFile(settings, { messages(u"ev_1"_s, { u"Hi"_s }) }), requestIn(root));
    QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));

    const QString main = value(settings, u"main"_s);
    const QJsonObject archived = inspectArchive(result.archivePath);
    QCOMPARE(archived[u"entries"_s].toObject().keys(),
        (QStringList { u"plugin.yml"_s, mainClassPath(splitMain(main)) }));
    QCOMPARE(archived[u"yaml"_s][u"name"_s].toString(), value(settings, u"name"_s));

    const PhpRun php = loadOnServer(result.archivePath);
    QVERIFY2(php.exitCode == 0 && php.err.isEmpty(), (php.out + php.err).constData());
    const QJsonObject loaded = QJsonDocument::fromJson(php.out).object();
    QCOMPARE(loaded[u"main"_s].toString(), mainClassReference(main));
    QCOMPARE(loaded[u"log"_s].toArray(), jsonArray({ { u"onEnable"_s, u"Hi"_s } }));
}

// The rows of the loader test above: refused with every reason at once,
// before anything is deleted or written.
void TestPluginBuilder::refusedPluginWritesNothing_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("reasons");
    const auto row = [](const char *name, const Settings &changes, int reasons) {
        QTest::newRow(name) << validSettings(changes) << reasons;
    };
    row("name in Russian",
        { { u"name"_s, u"\u041c\u043e\u0439 \u043f\u043b\u0430\u0433\u0438\u043d"_s } }, 1);
    row("name with Minecraft", { { u"name"_s, u"MinecraftGreeter"_s } }, 1);
    row("main with a hyphen", { { u"main"_s, u"My-Plugin\\Main"_s } }, 1);
    row("main keyword", { { u"main"_s, u"Plugin\\List"_s } }, 1);
    row("main in pocketmine", { { u"main"_s, u"pocketmine\\Main"_s } }, 1);
    row("api 5..0", { { u"api"_s, u"5..0"_s } }, 1);
    row("main outside the build directory", { { u"main"_s, u"..\\..\\Evil"_s } }, 1);
    row("main with slashes", { { u"main"_s, u"Plugin/../../Main"_s } }, 1);
    row("main empty", { { u"main"_s, QString() } }, 1);
    row("name past the limit", { { u"name"_s, QString(FileNameBytes + 1, u'a') } }, 1);
    row("class past the limit", { { u"main"_s, u"Plugin\\"_s + QString(FileNameBytes - 3, u'C') } },
        1);
    row("namespace past the limit",
        { { u"main"_s, QString(FileNameBytes + 1, u'N') + u"\\Main"_s } }, 1);
    row("path past the limit", { { u"main"_s, mainWithClassPathBytes(ArchivePathBytes + 1) } }, 1);
    row("everything at once",
        { { u"name"_s, u"Mojang"_s }, { u"main"_s, u"pocketmine\\Main-1"_s }, { u"api"_s, u"5"_s },
            { u"loading"_s, QString() } },
        5);
}

void TestPluginBuilder::refusedPluginWritesNothing()
{
    QFETCH(Settings, settings);
    QFETCH(int, reasons);
    QTemporaryDir root;
    const QString archive = root.filePath(u"My.phar"_s);
    QVERIFY(writeFile(archive, "an older archive"));
    // Not even a stopped build's leftovers are removed.
    const QString leftover = root.filePath(u"program/compile/stale.txt"_s);
    QVERIFY(QDir().mkpath(root.filePath(u"program/compile"_s)));
    QVERIFY(writeFile(leftover, "stale"));

    BuildRequest request;
    request.programDirectory = QStringLiteral(LUMAVANE_DIST_DIR "/");
    request.buildDirectory = root.filePath(u"program/compile"_s);
    request.target = archive;
    const BuildResult result
        = build(projectFile(settings, { messages(u"ev_1"_s, { u"Hi"_s }) }), request);
    QVERIFY(!result.ok);
    QCOMPARE(result.failure, BuildResult::Failure::Refused);
    const QStringList errors = problemMessages(result.problems, PluginProblem::Severity::Error);
    QCOMPARE(errors.size(), reasons);
    // Every reason, each with the settings row that fixes it, then that
    // nothing was built.
    const QStringList blocks = result.error.split(u"\n\n"_s);
    QCOMPARE(blocks.size(), reasons + 1);
    for (qsizetype i = 0; i < errors.size(); ++i) {
        QVERIFY(blocks[i].startsWith(errors[i] + u'\n'));
        QVERIFY(blocks[i].endsWith(whereToFix(result.problems.at(i))));
    }
    QCOMPARE(blocks.constLast(), languageString(u"chck23"));
    QCOMPARE(entriesOf(root.path()), (QStringList { u"My.phar"_s, u"program"_s }));
    QCOMPARE(readFile(archive), QByteArray("an older archive"));
    QCOMPARE(entriesOf(root.filePath(u"program/compile"_s)), QStringList { u"stale.txt"_s });
}

// The build counts its own directory: a class file that PHP can still read
// builds, one a byte longer is named before anything is written.
void TestPluginBuilder::buildDirectoryCountsToThePathLimit_data()
{
    QTest::addColumn<int>("pastTheLimit"); // bytes
    QTest::newRow("at the limit") << 0;
    QTest::newRow("a byte past it") << 1;
}

void TestPluginBuilder::buildDirectoryCountsToThePathLimit()
{
    QFETCH(int, pastTheLimit);
    QTemporaryDir root;
    const QString archive = root.filePath(u"My.phar"_s);
    QVERIFY(writeFile(archive, "an older archive"));
    const QString classPath = u"/src/Plugin/Main.php"_s;
    BuildRequest request;
    request.programDirectory = QStringLiteral(LUMAVANE_DIST_DIR "/");
    request.buildDirectory
        = folderOfBytes(root.path(), PathBytes - classPath.size() + pastTheLimit);
    request.target = archive;
    const QString classFile = request.buildDirectory + classPath;
    QCOMPARE(classFile.toUtf8().size(), PathBytes + pastTheLimit);

    const BuildResult result
        = build(projectFile(validSettings(), { messages(u"ev_1"_s, { u"Hi"_s }) }), request);
    if (pastTheLimit == 0) {
        QVERIFY2(result.ok, qPrintable(result.error + result.packerOutput));
        QCOMPARE(inspectArchive(archive)[u"entries"_s].toObject().keys(),
            (QStringList { u"plugin.yml"_s, classPath.mid(1) }));
        QVERIFY(!QFileInfo::exists(request.buildDirectory));
    } else {
        QVERIFY(!result.ok);
        QCOMPARE(result.failure, BuildResult::Failure::WriteFailed);
        QVERIFY2(result.error.startsWith(QDir::toNativeSeparators(classFile) + u": "_s),
            qPrintable(result.error));
        QCOMPARE(readFile(archive), QByteArray("an older archive"));
        QCOMPARE(entriesOf(root.path()), QStringList { u"My.phar"_s });
    }
}

void TestPluginBuilder::failedPackerKeepsOldArchive_data()
{
    QTest::addColumn<QString>("packer"); // the program at bin/php/php; empty: none
    QTest::addColumn<int>("timeout");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("output");
    // The messages in the interface language, the packer's output after them.
    QTest::newRow("fails") << u"#!/bin/sh\necho 'Fatal error: packer broke' >&2\nexit 1\n"_s
                           << 60000 << languageText(u"bld4", { { u"code"_s, u"1"_s } })
                           << u"Fatal error: packer broke"_s;
    QTest::newRow("writes no archive")
        << u"#!/bin/sh\necho done\n"_s << 60000 << languageString(u"bld5") << u"done"_s;
    // Up to the system's reason.
    QTest::newRow("cannot start")
        << QString() << 60000
        << languageString(u"bld1").section(u"{reason}"_s, 0, 0).section(u"{program}"_s, 0, 0)
        << QString();
    QTest::newRow("too slow") << u"#!/bin/sh\necho waiting\nexec sleep 60\n"_s << 5000
                              << languageText(u"bld2", { { u"seconds"_s, u"5"_s } })
                              << u"waiting"_s;
}

void TestPluginBuilder::failedPackerKeepsOldArchive()
{
    QFETCH(QString, packer);
    QFETCH(int, timeout);
    QFETCH(QString, error);
    QFETCH(QString, output);

    QTemporaryDir root;
    const QString archive = root.filePath(u"My.phar"_s);
    QVERIFY(writeFile(archive, "an older archive"));
    BuildRequest request;
    request.programDirectory = programDirectoryWithPacker(packer);
    request.buildDirectory = root.filePath(u"compile"_s);
    request.target = archive;
    request.packerTimeout = std::chrono::milliseconds(timeout);
    const BuildResult result = build(projectFile(validSettings(), {}), request);
    QVERIFY(!result.ok);
    QCOMPARE(result.failure, BuildResult::Failure::PackerFailed);
    QVERIFY2(result.error.startsWith(error), qPrintable(result.error));
    QVERIFY2(result.error.contains(output), qPrintable(result.error));
    QVERIFY2(result.packerOutput.contains(output), qPrintable(result.packerOutput));
    QCOMPARE(readFile(archive), QByteArray("an older archive"));
    QCOMPARE(entriesOf(root.path()), QStringList { u"My.phar"_s });
}

void TestPluginBuilder::writeFailureIsReported_data()
{
    QTest::addColumn<QString>("buildDirectory"); // relative to a fresh directory
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("named");
    // A regular file where a folder should be: unwritable, also for root.
    QTest::newRow("build directory") << u"blocker/compile"_s << u"My.phar"_s << u"compile.php"_s;
    QTest::newRow("target folder") << u"compile"_s << u"blocker/My.phar"_s << u"blocker"_s;
    QTest::newRow("target is a folder") << u"compile"_s << u"folder.phar"_s << u"folder.phar"_s;
}

void TestPluginBuilder::writeFailureIsReported()
{
    QFETCH(QString, buildDirectory);
    QFETCH(QString, target);
    QFETCH(QString, named);

    QTemporaryDir root;
    QVERIFY(writeFile(root.filePath(u"blocker"_s), "a file"));
    QVERIFY(QDir().mkpath(root.filePath(u"folder.phar/inside"_s)));
    const QStringList before = entriesOf(root.path());
    BuildRequest request;
    request.programDirectory = QStringLiteral(LUMAVANE_DIST_DIR "/");
    request.buildDirectory = root.filePath(buildDirectory);
    request.target = root.filePath(target);
    const BuildResult result = build(projectFile(validSettings(), {}), request);
    QVERIFY(!result.ok);
    QCOMPARE(result.failure, BuildResult::Failure::WriteFailed);
    QVERIFY2(result.error.contains(named), qPrintable(result.error));
    QCOMPARE(entriesOf(root.path()), before);
    QVERIFY(QFileInfo::exists(root.filePath(u"folder.phar/inside"_s)));
}

// No build directory: a private one, never the working directory, which
// the end of a build would remove.
void TestPluginBuilder::emptyBuildDirectoryBuildsInAPrivateFolder()
{
    QTemporaryDir root;
    QVERIFY(writeFile(root.filePath(u"keep.txt"_s), "kept"));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.path()));
    BuildRequest request;
    request.programDirectory = QStringLiteral(LUMAVANE_DIST_DIR "/");
    request.target = root.filePath(u"My.phar"_s);
    const BuildResult result = build(projectFile(validSettings(), {}), request);
    QDir::setCurrent(previous);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(entriesOf(root.path()), (QStringList { u"keep.txt"_s, u"My.phar"_s }));
}

void TestPluginBuilder::programBuildsBesideItselfOneAtATime_data()
{
    QTest::addColumn<BuildRuns>("runs");
    QTest::addColumn<bool>("readOnly"); // the program's folder
    QTest::addColumn<bool>("beside"); // else a private build directory
    QTest::newRow("window") << BuildRuns::OneAtATime << false << true;
    QTest::newRow("window, installed") << BuildRuns::OneAtATime << true << false;
    QTest::newRow("side by side") << BuildRuns::SideBySide << false << false;
}

void TestPluginBuilder::programBuildsBesideItselfOneAtATime()
{
    QFETCH(BuildRuns, runs);
    QFETCH(bool, readOnly);
    QFETCH(bool, beside);
    QTemporaryDir root;
    const QString program = root.filePath(u"program"_s);
    QVERIFY(QDir().mkpath(program));
    std::optional<ReadOnlyFolder> locked;
    if (readOnly) {
        locked.emplace(program);
        if (!locked->isReadOnly())
            QSKIP(qPrintable(locked->reason()));
    }
    setProgramDirectory(program);
    const BuildRequest request = programBuildRequest(root.filePath(u"My.phar"_s), runs);
    setProgramDirectory(QString());
    QCOMPARE(request.programDirectory, program + u'/');
    QCOMPARE(request.buildDirectory, beside ? program + u"/compile"_s : QString());
    QCOMPARE(request.target, root.filePath(u"My.phar"_s));
}

// lumavane-compile starts PHP before it reads the project.
void TestPluginBuilder::packerStartedAheadPacksTheSameArchive()
{
    QTemporaryDir root;
    const QByteArray project = projectFile(validSettings(),
        { messages(u"ev_1"_s, { u"Hello"_s }),
            actions(u"ev_4"_s, { { BroadcastActionId, u"Hi {player}"_s } }) });
    const BuildResult usual = build(project, requestIn(root, u"Usual.phar"_s));
    QVERIFY2(usual.ok, qPrintable(usual.error + usual.packerOutput));

    BuildRequest request = requestIn(root, u"Ahead.phar"_s);
    Packer packer(request.programDirectory);
    request.packer = &packer;
    const BuildResult ahead = build(project, request);
    QVERIFY2(ahead.ok, qPrintable(ahead.error + ahead.packerOutput));

    QJsonObject usualArchive = inspectArchive(usual.archivePath);
    QJsonObject aheadArchive = inspectArchive(ahead.archivePath);
    QVERIFY(!usualArchive.isEmpty());
    // The only difference that may be: the second in which each was made.
    for (QJsonObject *archive : { &usualArchive, &aheadArchive }) {
        QJsonObject metadata = (*archive)[u"metadata"_s].toObject();
        QVERIFY(metadata.contains(u"creationDate"_s));
        metadata.remove(u"creationDate"_s);
        (*archive)[u"metadata"_s] = metadata;
        archive->remove(u"signature"_s);
    }
    QCOMPARE(aheadArchive, usualArchive);
}

QTEST_GUILESS_MAIN(TestPluginBuilder)
#include "test_pluginbuilder.moc"
