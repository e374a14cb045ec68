#include "phprun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Compiler = QStringLiteral(LUMAVANE_DIST_DIR "/lumavane-compile");
const QString Example = QStringLiteral(LUMAVANE_SOURCE_DIR "/examples/HelloWorld.lvx");
const QString JoinGreeting = QStringLiteral(LUMAVANE_SOURCE_DIR "/examples/JoinGreeting.lvx");
const QString ServerRules = QStringLiteral(LUMAVANE_SOURCE_DIR "/examples/ServerRules.lvx");
const QString SpawnProtection = QStringLiteral(LUMAVANE_SOURCE_DIR "/examples/SpawnProtection.lvx");
const QString BadWordFilter = QStringLiteral(LUMAVANE_SOURCE_DIR "/examples/BadWordFilter.lvx");

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run compile(const QStringList &arguments, const QString &workingDirectory)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(Compiler, arguments);
    Run run;
    if (!process.waitForStarted() || !process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A project with a valid name, version and load phase and these settings.
QByteArray project(
    const QByteArray &main, const QByteArray &api = "5.0.0", const QByteArray &name = "P")
{
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?><plugin><settings name=\"" + name
        + "\" version=\"1\" loading=\"POSTWORLD\" main=\"" + main + "\" api=\"" + api
        + "\"/><phpscripts><\xF0h\xF0_m\xE0i\xEF_fil\xE5/></phpscripts></plugin>";
}

} // namespace

class TestCompileMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void exitStatusAndMessages_data();
    void exitStatusAndMessages();
    void exampleCompiles();
    void joinGreetingExampleGreetsOnTheServer();
    void serverRulesExampleAnswersAndAnnounces();
    void spawnProtectionExampleProtectsTheSpawn();
    void badWordFilterExampleKeepsTheWordOut_data();
    void badWordFilterExampleKeepsTheWordOut();
    void buildsRunSideBySide();
    void failingPackerIsReported_data();
    void failingPackerIsReported();

private:
    QTemporaryDir m_dir;
};

void TestCompileMain::initTestCase()
{
    QVERIFY(QFileInfo(Compiler).isExecutable());
    const auto write = [this](const QString &name, const QByteArray &data) {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
    QVERIFY(write(u"Good.lvx"_s, project("Plugin\\Main")));
    QVERIFY(write(u"Old.lvx"_s, project("Plugin\\Main", "3.0.0")));
    QVERIFY(write(u"Refused.lvx"_s, project("Plugin\\Main", "5", "&#1052;&#1086;&#1081;")));
    QVERIFY(write(u"Escape.lvx"_s, project("..\\..\\Evil")));
    QVERIFY(write(u"Broken.lvx"_s, "<plugin><settings"));
    QVERIFY(write(u"Project.xml"_s, project("Plugin\\Main")));
}

void TestCompileMain::exitStatusAndMessages_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // what stdout starts with; after a build, the archive's path
    QTest::addColumn<QString>("err"); // what stderr holds
    QTest::addColumn<QString>("archive"); // the file that must exist afterwards, or none

    QTest::newRow("help") << QStringList { u"--help"_s } << 0
                          << u"Usage: lumavane-compile PROJECT.lvx TARGET.phar"_s << QString()
                          << QString();
    QTest::newRow("no arguments") << QStringList() << 2 << QString()
                                  << u"error: expected a project file and a target archive\n"_s
                                  << QString();
    QTest::newRow("unknown option")
        << QStringList { u"--fast"_s, u"Good.lvx"_s, u"out.phar"_s } << 2 << QString()
        << u"error: unknown option \"--fast\"\n"_s << QString();
    QTest::newRow("compiled") << QStringList { u"Good.lvx"_s, u"Good"_s } << 0 << QString()
                              << QString() << u"Good.phar"_s;
    QTest::newRow("options end") << QStringList { u"--"_s, u"Good.lvx"_s, u"-dash.phar"_s } << 0
                                 << QString() << QString() << u"-dash.phar"_s;
    QTest::newRow("not a project")
        << QStringList { u"Project.xml"_s, u"x.phar"_s } << 1 << QString()
        << u"error: \"Project.xml\" is not a plugin project: its name must end in \".lvx\"\n"_s
        << QString();
    QTest::newRow("missing project")
        << QStringList { u"Missing.lvx"_s, u"x.phar"_s } << 1 << QString()
        << u"error: cannot open project \"Missing.lvx\": "_s << QString();
    QTest::newRow("malformed project")
        << QStringList { u"Broken.lvx"_s, u"x.phar"_s } << 1 << QString()
        << u"error: cannot open project \"Broken.lvx\": "_s << QString();
    const QString refused
        = u"error: The plugin name \"\u041c\u043e\u0439\" is not allowed by PocketMine: it may "
          u"hold only Latin letters, digits, blanks and the characters _ . - and must not contain "
          u"pocketmine, minecraft or mojang. The name contains characters that are not allowed: "
          u"\"\u041c\", \"\u043e\", \"\u0439\".\n"
          u"error: The API version \"5\" is not valid for PocketMine: it needs three numbers "
          u"separated by dots, such as 5.0.0.\n"_s;
    const QString old = u"warning: API 3.0.0: loads only on PocketMine 3.x servers\n"_s;
    QTest::newRow("refused, every reason named")
        << QStringList { u"Refused.lvx"_s, u"x.phar"_s } << 1 << QString() << refused << QString();
    QTest::newRow("older API warns")
        << QStringList { u"Old.lvx"_s, u"Old.phar"_s } << 0 << QString() << old << u"Old.phar"_s;
    QTest::newRow("main outside the build directory")
        << QStringList { u"Escape.lvx"_s, u"x.phar"_s } << 1 << QString()
        << u"error: The main class \"..\\..\\Evil\" is not a PHP class name: \"..\" holds "
           u"characters other than Latin letters, digits and _: \".\". "_s
        << QString();
    QTest::newRow("check passes") << QStringList { u"--check"_s, u"Good.lvx"_s } << 0 << QString()
                                  << QString() << QString();
    QTest::newRow("check refuses")
        << QStringList { u"Refused.lvx"_s, u"--check"_s } << 1 << QString() << refused << QString();
    QTest::newRow("check warns") << QStringList { u"--check"_s, u"Old.lvx"_s } << 0 << QString()
                                 << old << QString();
    QTest::newRow("check with a target")
        << QStringList { u"--check"_s, u"Good.lvx"_s, u"x.phar"_s } << 2 << QString()
        << u"error: --check expects a project file and nothing else\n"_s << QString();
    QTest::newRow("target folder missing")
        << QStringList { u"Good.lvx"_s, u"missing/x.phar"_s } << 1 << QString()
        << u"error: "_s + m_dir.filePath(u"missing"_s) << QString();
}

void TestCompileMain::exitStatusAndMessages()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, archive);

    const QStringList before
        = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const Run run = compile(arguments, m_dir.path());
    QCOMPARE(run.exitCode, exitCode);
    if (!archive.isEmpty())
        QCOMPARE(run.out, m_dir.filePath(archive) + u'\n');
    else if (exitCode == 0)
        QVERIFY2(run.out.startsWith(out), qPrintable(run.out));
    else
        QCOMPARE(run.out, QString());
    if (err.isEmpty())
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.startsWith(err), qPrintable(run.err));

    QStringList after
        = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!archive.isEmpty()) {
        QVERIFY(after.removeOne(archive));
        QVERIFY(QFile::remove(m_dir.filePath(archive)));
    }
    QCOMPARE(after, before);
    // The command-line compiler builds in a directory of its own.
    QVERIFY(!QFileInfo::exists(QStringLiteral(LUMAVANE_DIST_DIR "/compile")));
}

void TestCompileMain::exampleCompiles()
{
    QTemporaryDir out;
    const QString archive = out.filePath(u"HelloWorld.phar"_s);
    const Run run = compile({ Example, archive }, out.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, archive + u'\n');
    const PhpRun php = PhpRun::run({ u"-r"_s, uR"(
$p = new Phar($argv[1]); $prefix = 'phar://' . $argv[1] . '/';
$y = yaml_parse(file_get_contents($prefix . 'plugin.yml'));
echo $y['name'], ' ', $y['main'], ' ', $y['api'], "\n", file_get_contents($prefix . 'src/HelloWorld/Main.php');)"_s,
        archive });
    QCOMPARE(php.err, QByteArray());
    QCOMPARE(php.out,
        "HelloWorld HelloWorld\\Main 5.0.0\n<?php \r\n\r\nnamespace HelloWorld;\r\n\r\n"
        "use pocketmine\\plugin\\PluginBase;\r\n\r\nclass Main extends PluginBase{\r\n\r\n"
        "public function onEnable() : void{\r\n$this->getLogger()->info(\"\xC2\xA7"
        "aHello from Lumavane!\");\r\n}\r\n"
        "public function onDisable() : void{\r\n$this->getLogger()->info(\"\xC2\xA7"
        "eGoodbye from Lumavane!\");\r\n}\r\n"
        "}\r\n\r\n?>\r\n");
}

void TestCompileMain::joinGreetingExampleGreetsOnTheServer()
{
    QTemporaryDir out;
    const QString archive = out.filePath(u"JoinGreeting.phar"_s);
    const Run run = compile({ JoinGreeting, archive }, out.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    const PhpRun php = PhpRun::run(
        { QStringLiteral(LUMAVANE_TEST_DATA "/pmloader.php"), archive, u"5.0.0"_s, u"Alex"_s });
    QVERIFY2(php.exitCode == 0, php.err.constData());
    const QJsonObject loaded = QJsonDocument::fromJson(php.out).object();
    const auto call = [](const char *step, const char *call, const char *target, const char *text) {
        return QJsonArray { QString::fromUtf8(step), QString::fromUtf8(call),
            QString::fromUtf8(target), QString::fromUtf8(text) };
    };
    QCOMPARE(loaded[u"calls"_s].toArray(),
        (QJsonArray { call("onPlayerJoin", "sendMessage", "Alex",
                          "\xC2\xA7"
                          "aWelcome to the server, Alex!"),
            call("onPlayerJoin", "broadcastMessage", "",
                "\xC2\xA7"
                "eAlex is here, say hi!"),
            call("onPlayerQuit", "broadcastMessage", "",
                "\xC2\xA7"
                "7Bye, Alex!") }));
}

void TestCompileMain::serverRulesExampleAnswersAndAnnounces()
{
    QTemporaryDir out;
    const QString archive = out.filePath(u"ServerRules.phar"_s);
    const Run run = compile({ ServerRules, archive }, out.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    const PhpRun php = PhpRun::run({ QStringLiteral(LUMAVANE_TEST_DATA "/pmloader.php"), archive,
        u"5.0.0"_s, u"Alex"_s, uR"([["player","rules"]])"_s });
    QVERIFY2(php.exitCode == 0, php.err.constData());
    const QJsonObject loaded = QJsonDocument::fromJson(php.out).object();
    QCOMPARE(loaded[u"declaredCommands"_s].toObject(),
        (QJsonObject { { u"rules"_s,
            QJsonArray {
                u"Shows the server rules"_s, u"/rules"_s, u"serverrules.command.rules"_s } } }));
    QCOMPARE(loaded[u"permissions"_s].toObject(),
        (QJsonObject { { u"serverrules.command.rules"_s, u"true"_s } }));
    QCOMPARE(loaded[u"tasks"_s].toArray(),
        (QJsonArray { QJsonValue(QJsonArray { u"onEnable"_s, 6000 }) }));
    const auto call = [](const char *step, const char *call, const char *target, const char *text) {
        return QJsonArray { QString::fromUtf8(step), QString::fromUtf8(call),
            QString::fromUtf8(target), QString::fromUtf8(text) };
    };
    QCOMPARE(loaded[u"calls"_s].toArray(),
        (QJsonArray { call("task 1", "broadcastMessage", "",
                          "\xC2\xA7"
                          "bType /rules to read the server rules."),
            call("/rules", "sendMessage", "Alex",
                "\xC2\xA7"
                "e1. Be kind to everyone."),
            call("/rules", "sendMessage", "Alex",
                "\xC2\xA7"
                "e2. No griefing, no cheating."),
            call("/rules", "sendMessage", "Alex",
                "\xC2\xA7"
                "e3. Have fun, Alex!") }));
}

// Breaking and placing are cancelled for a player without the permission,
// which the plugin declares for operators.
void TestCompileMain::spawnProtectionExampleProtectsTheSpawn()
{
    QTemporaryDir out;
    const QString archive = out.filePath(u"SpawnProtection.phar"_s);
    const Run run = compile({ SpawnProtection, archive }, out.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    const PhpRun php = PhpRun::run(
        { QStringLiteral(LUMAVANE_TEST_DATA "/pmloader.php"), archive, u"5.0.0"_s, u"Alex"_s });
    QVERIFY2(php.exitCode == 0, php.err.constData());
    const QJsonObject loaded = QJsonDocument::fromJson(php.out).object();
    QCOMPARE(loaded[u"permissions"_s].toObject(),
        (QJsonObject { { u"spawnprotection.build"_s, u"op"_s } }));
    const QString popup = u"\u00a7cThe spawn is protected, Alex."_s;
    QCOMPARE(loaded[u"calls"_s].toArray(),
        (QJsonArray { QJsonArray { u"onBlockBreak"_s, u"sendPopup"_s, u"Alex"_s, popup },
            QJsonArray { u"onBlockPlace"_s, u"sendPopup"_s, u"Alex"_s, popup } }));
    QCOMPARE(loaded[u"events"_s].toArray(),
        (QJsonArray {
            QJsonArray { u"onBlockBreak"_s, true }, QJsonArray { u"onBlockPlace"_s, true } }));
}

void TestCompileMain::badWordFilterExampleKeepsTheWordOut_data()
{
    QTest::addColumn<QString>("chat");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("the word, in capitals") << u"You are an IDIOT!"_s << true;
    QTest::newRow("inside another word") << u"idiotic"_s << true;
    QTest::newRow("without it") << u"Hello, Alex"_s << false;
}

// The message is cancelled, the player told why and the console told what.
void TestCompileMain::badWordFilterExampleKeepsTheWordOut()
{
    QFETCH(QString, chat);
    QFETCH(bool, cancelled);
    QTemporaryDir out;
    const QString archive = out.filePath(u"BadWordFilter.phar"_s);
    const Run run = compile({ BadWordFilter, archive }, out.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    const PhpRun php = PhpRun::run({ QStringLiteral(LUMAVANE_TEST_DATA "/pmloader.php"), archive,
        u"5.0.0"_s, u"Alex"_s, u"[]"_s, u"generated"_s, chat });
    QVERIFY2(php.exitCode == 0, php.err.constData());
    const QJsonObject loaded = QJsonDocument::fromJson(php.out).object();
    QJsonArray events;
    events.append(QJsonArray { u"onPlayerChat"_s, cancelled });
    QCOMPARE(loaded[u"events"_s].toArray(), events);
    QJsonArray calls;
    QJsonArray log;
    if (cancelled) {
        calls.append(QJsonArray { u"onPlayerChat"_s, u"sendMessage"_s, u"Alex"_s,
            u"\u00a7cPlease keep the chat friendly, Alex."_s });
        log.append(QJsonArray { u"onPlayerChat"_s, u"Kept out of the chat: Alex: "_s + chat });
    }
    QCOMPARE(loaded[u"calls"_s].toArray(), calls);
    QCOMPARE(loaded[u"log"_s].toArray(), log);
}

void TestCompileMain::buildsRunSideBySide()
{
    QTemporaryDir out;
    QList<QProcess *> processes;
    for (int i = 0; i < 4; ++i) {
        auto *process = new QProcess(this);
        process->start(Compiler, { Example, out.filePath(u"Hello%1.phar"_s.arg(i)) });
        processes.append(process);
    }
    for (QProcess *process : processes) {
        QVERIFY(process->waitForFinished(120000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
        delete process;
    }
    for (int i = 0; i < 4; ++i)
        QVERIFY(QFileInfo(out.filePath(u"Hello%1.phar"_s.arg(i))).size() > 0);
}

// The packer that lumavane-compile starts before it loads the compiler,
// failing: a program folder whose PHP is a script that prints and fails.
void TestCompileMain::failingPackerIsReported_data()
{
    QTest::addColumn<QByteArray>("php");
    QTest::addColumn<QString>("error");
    QTest::newRow("exit code") << QByteArray("echo \"no phar here\"\nexit 3\n")
                               << u"error: The packer failed with exit code 3.\n\nno phar here\n"_s;
    QTest::newRow("crash") << QByteArray("echo \"going down\"\nkill -SEGV $$\n")
                           << u"error: The packer crashed.\n\ngoing down\n"_s;
    // Its output closed first, as PHP does once the script has run: how it
    // ends still decides.
    QTest::newRow("exit code after its output")
        << QByteArray("echo \"half done\"\nexec >&- 2>&-\nsleep 0.2\nexit 3\n")
        << u"error: The packer failed with exit code 3.\n\nhalf done\n"_s;
    QTest::newRow("crash after its output")
        << QByteArray("echo \"half done\"\nexec >&- 2>&-\nkill -SEGV $$\n")
        << u"error: The packer crashed.\n\nhalf done\n"_s;
}

void TestCompileMain::failingPackerIsReported()
{
    QFETCH(QByteArray, php);
    QFETCH(QString, error);
    QTemporaryDir program;
    QVERIFY(program.isValid());
    for (const QString &name : { u"lumavane-compile"_s, u"lumavane-compiler.so"_s })
        QVERIFY(QFile::copy(QStringLiteral(LUMAVANE_DIST_DIR "/") + name, program.filePath(name)));
    QVERIFY(QDir().mkpath(program.filePath(u"bin/php"_s)));
    QFile script(program.filePath(u"bin/php/php"_s));
    QVERIFY(script.open(QIODevice::WriteOnly));
    QVERIFY(script.write("#!/bin/sh\ncat >/dev/null\n" + php) > 0);
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFile(program.filePath(u"bin/php/php.ini"_s)).open(QIODevice::WriteOnly));

    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(program.filePath(u"lumavane-compile"_s), { u"Good.lvx"_s, u"Failed.phar"_s });
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), error);
    QVERIFY(!QFileInfo::exists(m_dir.filePath(u"Failed.phar"_s)));
}

QTEST_APPLESS_MAIN(TestCompileMain)
#include "test_compilemain.moc"
