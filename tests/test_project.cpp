#include "project/project.h"

#include "common/messagesink.h"
#include "i18n/languagestrings.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Lumavane::Project;
using Lumavane::RecordingMessageSink;

namespace {

QByteArray projectNamed(const QByteArray &name)
{
    return "<?xml version=\"1.0\"?><plugin><settings name=\"" + name + "\"/></plugin>";
}

// A project opened from its own file, in a folder of its own, that holds
// projectNamed(name); check opened.
struct OpenedProject
{
    explicit OpenedProject(const QByteArray &name, const QString &fileName = u"p.lvx"_s)
        : path(dir.filePath(fileName))
    {
        opened = writeFile(path, projectNamed(name)) && project.OpenPlugin(path, sink);
    }

    QTemporaryDir dir;
    const QString path;
    Project project;
    RecordingMessageSink sink;
    bool opened = false;
};

} // namespace

class TestProject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newPlugin();
    void openRefusesOtherExtensions_data();
    void openRefusesOtherExtensions();
    void openBindsToFile();
    void failedOpenKeepsProject_data();
    void failedOpenKeepsProject();
    void saveAsBindsWithoutAddingExtension();
    void failedSaveKeepsBinding();
    void saveWritesBoundFile();
};

void TestProject::initTestCase()
{
    Lumavane::GetStringsLanguage(); // the default strings
}

void TestProject::newPlugin()
{
    Project project;
    project.GlobalPluginDirectory = u"/somewhere/old.lvx"_s;
    project.NewPlugin();
    QCOMPARE(project.ProjectName, u"Новый плагин.lvx"_s);
    QVERIFY(project.GlobalPluginDirectory.isEmpty());
    QVERIFY(!project.document.isEmpty());
    QCOMPARE(project.document.setting(u"main"_s), u"Plugin\\Main"_s);
    QVERIFY(!project.isModified());
    project.document.setSetting(u"name"_s, u"Changed"_s);
    QVERIFY(project.isModified());
    project.NewPlugin();
    QVERIFY(!project.isModified());
}

void TestProject::openRefusesOtherExtensions_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("upper case") << u"x.LVX"_s;
    QTest::newRow("mixed case") << u"x.Lvx"_s;
    QTest::newRow("other extension") << u"x.lvx.bak"_s;
    QTest::newRow("no dot") << u"lvx"_s;
    QTest::newRow("dot in the folder only") << u"d.lvx/x"_s;
    QTest::newRow("xml") << u"x.xml"_s;
}

void TestProject::openRefusesOtherExtensions()
{
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"d.lvx"_s));
    const QString path = dir.filePath(fileName);
    QVERIFY(writeFile(path, projectNamed("Other")));

    Project project;
    project.NewPlugin();
    project.document.setSetting(u"name"_s, u"Current"_s);
    const QByteArray before = project.document.serialize();
    RecordingMessageSink sink;
    QVERIFY(!project.OpenPlugin(path, sink));
    QCOMPARE(sink.messages, QStringList { Lumavane::languageString(u"msg5") });
    QCOMPARE(sink.messageKinds, QList<Lumavane::MessageKind> { Lumavane::MessageKind::Warning });
    QVERIFY(!sink.messages.first().isEmpty());
    QVERIFY(sink.errors.isEmpty());
    QCOMPARE(project.ProjectName, u"Новый плагин.lvx"_s);
    QVERIFY(project.GlobalPluginDirectory.isEmpty());
    QCOMPARE(project.document.serialize(), before);
    QVERIFY(project.isModified());
}

void TestProject::openBindsToFile()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"sub.dir"_s));
    const QString path = dir.filePath(u"sub.dir/My plugin.v2.lvx"_s);
    // Any well-formed XML opens; what is missing reads as empty.
    QVERIFY(writeFile(path, "<?xml version=\"1.0\"?><notes><note>hi</note></notes>"));

    Project project;
    project.NewPlugin();
    project.document.setSetting(u"name"_s, u"Changed"_s);
    RecordingMessageSink sink;
    QVERIFY(project.OpenPlugin(path, sink));
    QVERIFY(!project.isModified());
    QVERIFY(sink.messages.isEmpty() && sink.errors.isEmpty());
    QCOMPARE(project.ProjectName, u"My plugin.v2.lvx"_s);
    QCOMPARE(project.GlobalPluginDirectory, path);
    QCOMPARE(project.document.setting(u"name"_s), QString());
    QVERIFY(!project.document.events().has_value());
}

void TestProject::failedOpenKeepsProject_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("reason");
    QTest::newRow("not well-formed") << QByteArray("<plugin><settings></plugin>")
                                     << u"tag mismatch: settings line 1 and plugin (line 1)"_s;
    QTest::newRow("missing") << QByteArray() << u"No such file"_s;
}

void TestProject::failedOpenKeepsProject()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    OpenedProject opened("Good", u"good.lvx"_s);
    QVERIFY(opened.opened);
    const QString &good = opened.path;
    const QString bad = opened.dir.filePath(u"bad.lvx"_s);
    if (!content.isEmpty())
        QVERIFY(writeFile(bad, content));

    Project &project = opened.project;
    RecordingMessageSink &sink = opened.sink;
    project.document.setSetting(u"creator"_s, u"unsaved edit"_s);
    QVERIFY(!project.OpenPlugin(bad, sink));
    QCOMPARE(sink.errors.size(), 1);
    QVERIFY2(sink.errors.first().contains(reason), qPrintable(sink.errors.first()));
    QVERIFY(sink.messages.isEmpty());
    QCOMPARE(project.ProjectName, u"good.lvx"_s);
    QCOMPARE(project.GlobalPluginDirectory, good);
    QCOMPARE(project.document.setting(u"name"_s), u"Good"_s);
    QCOMPARE(project.document.setting(u"creator"_s), u"unsaved edit"_s);
    QVERIFY(project.isModified());
}

void TestProject::saveAsBindsWithoutAddingExtension()
{
    QTemporaryDir dir;
    Project project;
    project.NewPlugin();
    project.document.setSetting(u"name"_s, u"Changed"_s);
    RecordingMessageSink sink;
    const QString path = dir.filePath(u"a"_s);
    QVERIFY(project.saveAs(path, sink));
    QVERIFY(!project.isModified());
    QVERIFY(sink.errors.isEmpty());
    QCOMPARE(project.ProjectName, u"a"_s);
    QCOMPARE(project.GlobalPluginDirectory, path);
    QVERIFY(readFile(path).startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
    QVERIFY(!QFile::exists(path + u".lvx"_s));

    // An existing file is replaced without a question.
    const QString other = dir.filePath(u"b.lvx"_s);
    QVERIFY(writeFile(other, "old"));
    QVERIFY(project.saveAs(other, sink));
    QCOMPARE(readFile(other), readFile(path));
    QCOMPARE(project.ProjectName, u"b.lvx"_s);
}

void TestProject::failedSaveKeepsBinding()
{
    OpenedProject opened("P");
    QVERIFY(opened.opened);
    const QString &path = opened.path;
    Project &project = opened.project;
    RecordingMessageSink &sink = opened.sink;

    QVERIFY(!project.saveAs(opened.dir.filePath(u"missing/q.lvx"_s), sink));
    QCOMPARE(sink.errors.size(), 1);
    QCOMPARE(project.ProjectName, u"p.lvx"_s);
    QCOMPARE(project.GlobalPluginDirectory, path);

    // A value the file cannot hold: the old file stays whole.
    project.document.setSetting(u"name"_s, u"\u0001"_s);
    QVERIFY(!project.save(sink));
    QCOMPARE(sink.errors.size(), 2);
    QVERIFY(project.isModified());
    QCOMPARE(readFile(path), projectNamed("P"));

    Project unbound;
    unbound.NewPlugin();
    QVERIFY(!unbound.save(sink));
    QCOMPARE(sink.errors.size(), 3);
}

void TestProject::saveWritesBoundFile()
{
    OpenedProject opened("P");
    QVERIFY(opened.opened);
    const QString &path = opened.path;
    Project &project = opened.project;
    RecordingMessageSink &sink = opened.sink;
    project.document.setSetting(u"name"_s, u"Q"_s);
    QVERIFY(project.isModified());
    QVERIFY(project.save(sink));
    QVERIFY(!project.isModified());
    QVERIFY(sink.errors.isEmpty());
    QCOMPARE(readFile(path),
        QByteArray("<?xml version=\"1.0\"?>\n<plugin><settings name=\"Q\"/></plugin>\n"));
    QCOMPARE(project.ProjectName, u"p.lvx"_s);
    QCOMPARE(project.GlobalPluginDirectory, path);
}

QTEST_APPLESS_MAIN(TestProject)
#include "test_project.moc"
