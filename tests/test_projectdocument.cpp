#include "project/pluginsettings.h"
#include "project/projectdocument.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Lumavane::ProjectDocument;

using DocumentStep = std::function<void(ProjectDocument &)>;
using Attributes = QList<std::pair<QString, QString>>;
Q_DECLARE_METATYPE(DocumentStep)

namespace {

const QString Separator = QString(QChar(0x2063));

QString argsOf(const QString &value) { return Separator + u":["_s + value + u"]"_s + Separator; }

QByteArray cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// A windows-1251 project file around the given content of <plugin>.
QByteArray projectFile(const QString &pluginContent, const QString &root = u"plugin"_s)
{
    return cp1251(u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<"_s + root + u'>'
        + pluginContent + u"</"_s + root + u'>');
}

const QString Events = QStringView(Lumavane::EventsElementName).toString();

const QStringList SettingNames
    = { u"name"_s, u"creator"_s, u"version"_s, u"site"_s, u"api"_s, u"loading"_s, u"main"_s };

QStringList eventIds(const QList<ProjectDocument::Event> &events)
{
    QStringList ids;
    for (const auto &event : events)
        ids.append(event.id);
    return ids;
}

ProjectDocument openedFrom(const QByteArray &data)
{
    ProjectDocument doc;
    QString error;
    if (!doc.openData(data, &error))
        qWarning("%s", qPrintable(error));
    return doc;
}

} // namespace

class TestProjectDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newProjectTextLines();
    void newProjectSavesGoldenBytes();
    void newProjectSettings_data();
    void newProjectSettings();
    void documentStates();
    void argsRoundTripThroughWindows1251();
    void findsElementsByName_data();
    void findsElementsByName();
    void missingSettingsAppended();
    void openSaveRoundTrip_data();
    void openSaveRoundTrip();
    void settingWriteKeepsAttributeOrder();
    void actionsAreEveryChildElement();
    void writeEventsKeepsOrderAndSkipsEmpty();
    void writeEventsNeedsEventsElement();
    void eventAttributesReadAndWritten();
    void eventAttributesThatWouldNotReopenRefused_data();
    void eventAttributesThatWouldNotReopenRefused();
    void revisionFollowsTheContent_data();
    void revisionFollowsTheContent();
    void externalEntitiesNotResolved_data();
    void externalEntitiesNotResolved();
    void entityExpansionBounded_data();
    void entityExpansionBounded();
    void parseErrorReported_data();
    void parseErrorReported();
    void unreadableFileReported();
    void unstorableCharacterRefused();
    void failedSaveReported();
    void saveReopensOrRefuses_data();
    void saveReopensOrRefuses();
    void crowdedMarkupRefused_data();
    void crowdedMarkupRefused();
};

void TestProjectDocument::newProjectTextLines()
{
    const QString text = ProjectDocument::newProjectText();
    QVERIFY(!text.endsWith(u"\r\n"_s));
    const QStringList lines = text.split(u"\r\n"_s);
    QCOMPARE(lines.size(), 20);
    for (const QString &line : lines)
        QVERIFY2(!line.contains(u'\n') && !line.contains(u'\r'), qPrintable(line));
    QCOMPARE(lines.at(0), u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>"_s);
    QCOMPARE(lines.at(17), u"<"_s + Events + u"/>"_s);
}

void TestProjectDocument::newProjectSavesGoldenBytes()
{
    const QByteArray golden = readFile(QStringLiteral(LUMAVANE_TEST_DATA "/new-project.lvx"));
    QVERIFY(!golden.isEmpty());
    // The events element name in windows-1251.
    QVERIFY(golden.contains(QByteArray::fromHex("f068f05f6de069ef5f66696ce5")));

    ProjectDocument doc;
    doc.resetToNewProject();
    QCOMPARE(doc.serialize(), golden);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.lvx"_s);
    QString error;
    QVERIFY2(doc.saveFile(path, &error), qPrintable(error));
    QCOMPARE(readFile(path), golden);

    // Reading it back and saving again changes nothing.
    ProjectDocument reopened;
    QVERIFY2(reopened.openFile(path, &error), qPrintable(error));
    QCOMPARE(reopened.serialize(), golden);
}

void TestProjectDocument::newProjectSettings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("name") << u"name"_s << u"Plugin"_s;
    QTest::newRow("creator") << u"creator"_s << u"YourName"_s;
    QTest::newRow("version") << u"version"_s << u"1.0.0"_s;
    QTest::newRow("site") << u"site"_s << u"example.com"_s;
    QTest::newRow("api") << u"api"_s << u"5.0.0"_s;
    QTest::newRow("loading") << u"loading"_s << u"POSTWORLD"_s;
    QTest::newRow("main") << u"main"_s << u"Plugin\\Main"_s;
    QTest::newRow("unknown") << u"colour"_s << QString();
}

void TestProjectDocument::newProjectSettings()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    ProjectDocument doc;
    doc.resetToNewProject();
    QCOMPARE(doc.setting(name), value);
    QVERIFY(!doc.isEmpty());
    const auto events = doc.events();
    QVERIFY(events.has_value());
    QVERIFY(events->isEmpty());
}

void TestProjectDocument::documentStates()
{
    ProjectDocument doc;
    QVERIFY(doc.isEmpty());
    QCOMPARE(doc.setting(u"name"_s), QString());
    QVERIFY(!doc.events().has_value());
    QVERIFY(!doc.writeEvents({}));
    doc.setSetting(u"name"_s, u"Lost"_s);
    QCOMPARE(doc.setting(u"name"_s), QString());
    QTemporaryDir dir;
    QString error;
    QVERIFY(!doc.saveFile(dir.filePath(u"a.lvx"_s), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(u"a.lvx"_s)));

    doc.resetToNewProject();
    QVERIFY(!doc.isEmpty());

    // A confirmed edit lives in the tree until the next reset.
    doc.setSetting(u"name"_s, u"Edited"_s);
    QCOMPARE(doc.setting(u"name"_s), u"Edited"_s);
    doc.resetToNewProject();
    QCOMPARE(doc.setting(u"name"_s), u"Plugin"_s);
}

void TestProjectDocument::argsRoundTripThroughWindows1251()
{
    ProjectDocument doc;
    doc.resetToNewProject();
    ProjectDocument::Event enable { u"ev_1"_s, { { 1, argsOf(u"Hello"_s) } } };
    QVERIFY(doc.writeEvents({ enable }));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"hello.lvx"_s);
    QString error;
    QVERIFY2(doc.saveFile(path, &error), qPrintable(error));
    const QByteArray bytes = readFile(path);
    const QByteArray element = "<ev_1><actn id=\"1\" args=\"&#8291;:[Hello]&#8291;\"/></ev_1>";
    QVERIFY2(bytes.contains(element), bytes.constData());
    // Nothing of U+2063 in UTF-8 or a replacement character.
    QVERIFY(!bytes.contains("\xE2\x81\xA3"));
    QVERIFY(!bytes.contains("?:["));

    ProjectDocument reopened;
    QVERIFY2(reopened.openFile(path, &error), qPrintable(error));
    const auto events = reopened.events();
    QVERIFY(events.has_value());
    QCOMPARE(events->size(), 1);
    QCOMPARE(events->at(0).id, u"ev_1"_s);
    QCOMPARE(events->at(0).actions.size(), 1);
    QCOMPARE(events->at(0).actions.at(0).id, std::optional<int>(1));
    QCOMPARE(events->at(0).actions.at(0).args, argsOf(u"Hello"_s));

    // Characters of the declared encoding stay as they are, in a setting too.
    reopened.setSetting(u"name"_s, u"Привет \u2063"_s);
    QVERIFY2(reopened.saveFile(path, &error), qPrintable(error));
    QVERIFY(readFile(path).contains(cp1251(u"name=\"Привет "_s) + "&#8291;\""));
    ProjectDocument third;
    QVERIFY(third.openFile(path));
    QCOMPARE(third.setting(u"name"_s), u"Привет \u2063"_s);
}

void TestProjectDocument::findsElementsByName_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("eventsFound");
    QTest::addColumn<QStringList>("ids");

    const QString events = u"<phpscripts><"_s + Events
        + u"><ev_2><actn id=\"1\" args=\"x\"/></ev_2></"_s + Events + u"></phpscripts>"_s;
    QTest::newRow("settings first") << projectFile(u"<settings name=\"N\"/>"_s + events) << u"N"_s
                                    << true << QStringList { u"ev_2"_s };
    QTest::newRow("phpscripts first") << projectFile(events + u"<settings name=\"N\"/>"_s) << u"N"_s
                                      << true << QStringList { u"ev_2"_s };
    QTest::newRow("other root name")
        << projectFile(u"<settings name=\"N\"/>"_s + events, u"project"_s) << u"N"_s << true
        << QStringList { u"ev_2"_s };
    QTest::newRow("first settings wins")
        << projectFile(u"<settings name=\"A\"/><settings name=\"B\"/>"_s + events) << u"A"_s << true
        << QStringList { u"ev_2"_s };
    QTest::newRow("settings deeper is not it")
        << projectFile(u"<x><settings name=\"N\"/></x>"_s + events) << QString() << true
        << QStringList { u"ev_2"_s };
    QTest::newRow("latin events name") << projectFile(
        u"<settings name=\"N\"/><phpscripts><php_main_file><ev_1/></php_main_file></phpscripts>"_s)
                                       << u"N"_s << false << QStringList();
    QTest::newRow("prefixed events name")
        << projectFile(u"<settings name=\"N\"/><phpscripts xmlns:p=\"urn:p\"><p:"_s + Events
               + u"><ev_1/></p:"_s + Events + u"></phpscripts>"_s)
        << u"N"_s << false << QStringList();
    QTest::newRow("no phpscripts") << projectFile(u"<settings name=\"N\"/><"_s + Events + u"/>"_s)
                                   << u"N"_s << false << QStringList();
    QTest::newRow("utf-8 without declaration")
        << (u"<plugin><settings name=\"Имя\"/><phpscripts><"_s + Events
               + u"/></phpscripts></plugin>"_s)
               .toUtf8()
        << u"Имя"_s << true << QStringList();
}

void TestProjectDocument::findsElementsByName()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(bool, eventsFound);
    QFETCH(QStringList, ids);

    ProjectDocument doc = openedFrom(file);
    QVERIFY(!doc.isEmpty());
    QCOMPARE(doc.setting(u"name"_s), name);
    const auto events = doc.events();
    QCOMPARE(events.has_value(), eventsFound);
    if (events)
        QCOMPARE(eventIds(*events), ids);
}

void TestProjectDocument::missingSettingsAppended()
{
    // Appended at opening, so that reading only reads.
    ProjectDocument doc = openedFrom(projectFile(u"<!--c--><phpscripts/>"_s));
    QVERIFY(doc.serialize().endsWith("<plugin><!--c--><phpscripts/><settings/></plugin>\n"));
    for (const QString &name : SettingNames)
        QCOMPARE(doc.setting(name), QString());
    QVERIFY(doc.serialize().endsWith("<plugin><!--c--><phpscripts/><settings/></plugin>\n"));

    doc.setSetting(u"main"_s, u"A\\B"_s);
    QVERIFY(doc.serialize().endsWith("<phpscripts/><settings main=\"A\\B\"/></plugin>\n"));
}

void TestProjectDocument::openSaveRoundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");

    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";
    const QString indented
        = u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
          u"<plugin>\r\n  <settings\r\n    name=\"P\"/>\r\n  <phpscripts>\r\n    <"_s
        + Events
        + u">\r\n      <ev_1>\r\n\t<actn id=\"1\" args=\"a\"/>\r\n      </ev_1>\r\n    </"_s
        + Events + u">\r\n  </phpscripts>\r\n</plugin>\r\n"_s;
    const QString flat = u"<plugin><settings name=\"P\"/><phpscripts><"_s + Events
        + u"><ev_1><actn id=\"1\" args=\"a\"/></ev_1></"_s + Events
        + u"></phpscripts></plugin>\n"_s;
    QTest::newRow("indentation dropped") << cp1251(indented) << declaration + cp1251(flat);
    QTest::newRow("white space alone in an element")
        << projectFile(u"<settings name=\"P\">\n   </settings><phpscripts>  </phpscripts>"_s)
        << declaration + "<plugin><settings name=\"P\"/><phpscripts/></plugin>\n";
    QTest::newRow("comments and processing instructions kept")
        << projectFile(u"\n<!-- one -->\n<?app data?>\n<settings/>\n<!--two\r\nlines-->\n"_s)
        << declaration + "<plugin><!-- one --><?app data?><settings/><!--two\nlines--></plugin>\n";
    const QString topLevel = u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                             u"<!--\r\nА\r\n-->\r\n<plugin><settings/></plugin>\r\n<!--end-->"_s;
    QTest::newRow("top-level comments kept")
        << cp1251(topLevel)
        << declaration + cp1251(u"<!--\nА\n-->\n<plugin><settings/></plugin>\n<!--end-->\n"_s);
    QTest::newRow("attribute order kept")
        << projectFile(u"<settings main=\"M\" zz=\"1\" name=\"N\" api=\"A\"/>"_s)
        << declaration + "<plugin><settings main=\"M\" zz=\"1\" name=\"N\" api=\"A\"/></plugin>\n";
    QTest::newRow("mixed text kept")
        << projectFile(u"<settings/><note> a <b/> c </note>"_s)
        << declaration + "<plugin><settings/><note> a <b/> c </note></plugin>\n";
    QTest::newRow("declared space kept")
        << projectFile(u"<settings/><note xml:space=\"preserve\"> <b/> </note>"_s)
        << declaration + "<plugin><settings/><note xml:space=\"preserve\"> <b/> </note></plugin>\n";
    // The check of a save reads the saved bytes element by element.
    const QString mixedEvents = u"<settings name=\"P\"/><phpscripts><"_s + Events
        + u"><ev_1>a<actn id=\"1\" args=\"x\"/>b<![CDATA[c]]><actn id=\"2\" args=\"y\"><z/>d</actn>"
          u"e<!--f--><actn id=\"3\" args=\"w\"/>g</ev_1><ev_3>h</ev_3></"_s
        + Events + u"></phpscripts>"_s;
    QTest::newRow("text among the actions kept") << projectFile(
        mixedEvents) << declaration + cp1251(u"<plugin>"_s + mixedEvents + u"</plugin>\n"_s);
    const QString escaped = u"<settings name=\"&lt;&amp;&quot;&#10;\"/><t>&lt;&amp;&gt;</t>"_s;
    QTest::newRow("escaping") << projectFile(escaped)
                              << declaration + "<plugin>" + escaped.toLatin1() + "</plugin>\n";
    QTest::newRow("utf-8 stays utf-8")
        << (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><plugin><settings name=\"Ω\u2063\"/></plugin>"_s)
               .toUtf8()
        << (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plugin><settings name=\"Ω\u2063\"/></plugin>\n"_s)
               .toUtf8();
}

void TestProjectDocument::openSaveRoundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"in.lvx"_s);
    QVERIFY(writeFile(path, file));
    ProjectDocument doc;
    QString error;
    QVERIFY2(doc.openFile(path, &error), qPrintable(error));
    QVERIFY2(doc.saveFile(path, &error), qPrintable(error));
    QCOMPARE(readFile(path), saved);

    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(doc.save(&buffer, &error));
    QCOMPARE(buffer.data(), saved);
}

void TestProjectDocument::settingWriteKeepsAttributeOrder()
{
    ProjectDocument doc
        = openedFrom(projectFile(u"<settings main=\"M\" name=\"N\"/><phpscripts/>"_s));
    doc.setSetting(u"name"_s, u"New & \"quoted\" <name>"_s);
    doc.setSetting(u"creator"_s, u"C"_s);
    doc.setSetting(u"main"_s, QString());
    QVERIFY(
        doc.serialize().endsWith("<plugin><settings main=\"\" name=\"New &amp; &quot;quoted&quot; "
                                 "&lt;name&gt;\" creator=\"C\"/><phpscripts/></plugin>\n"));
    QCOMPARE(doc.setting(u"name"_s), u"New & \"quoted\" <name>"_s);
    // No value is trimmed or converted.
    doc.setSetting(u"site"_s, u"  a\tb\r\nc  "_s);
    ProjectDocument reopened = openedFrom(doc.serialize());
    QCOMPARE(reopened.setting(u"site"_s), u"  a\tb\r\nc  "_s);
}

void TestProjectDocument::actionsAreEveryChildElement()
{
    ProjectDocument doc = openedFrom(projectFile(u"<phpscripts><"_s + Events
        + u"><ev_1><actn id=\"1\" args=\"a\"/><!--x--><other args=\"b\" id=\"7\"/><actn id=\"x\" "
          u"args=\"c\"/><actn/>"
          u"<actn id=\" 2\"/><actn id=\"-3\"/><actn id=\"99999999999\"/></ev_1>text<ev_3/></"_s
        + Events + u"></phpscripts>"_s));
    const auto events = doc.events();
    QVERIFY(events.has_value());
    QCOMPARE(eventIds(*events), QStringList({ u"ev_1"_s, u"ev_3"_s }));
    const QList<ProjectDocument::Action> &actions = events->at(0).actions;
    const QList<std::optional<int>> ids
        = { 1, 7, std::nullopt, std::nullopt, std::nullopt, -3, std::nullopt };
    const QStringList args = { u"a"_s, u"b"_s, u"c"_s, QString(), QString(), QString(), QString() };
    QCOMPARE(actions.size(), ids.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions.at(i).id, ids.at(i));
        QCOMPARE(actions.at(i).args, args.at(i));
    }
    QVERIFY(events->at(1).actions.isEmpty());
}

void TestProjectDocument::writeEventsKeepsOrderAndSkipsEmpty()
{
    ProjectDocument doc = openedFrom(projectFile(u"<settings name=\"N\"/><phpscripts><"_s + Events
        + u"><!--old--><ev_2><actn id=\"1\" args=\"old\"/></ev_2></"_s + Events
        + u"><after/></phpscripts>"_s));
    const QList<ProjectDocument::Event> written = {
        { u"ev_3"_s, { { 1, argsOf(u"bye"_s) } } },
        { u"ev_2"_s, {} },
        { u"ev_1"_s, { { 1, argsOf(u"one"_s) }, { 1, argsOf(u"two"_s) } } },
    };
    QVERIFY(doc.writeEvents(written));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"order.lvx"_s);
    QString error;
    QVERIFY2(doc.saveFile(path, &error), qPrintable(error));
    ProjectDocument reopened;
    QVERIFY2(reopened.openFile(path, &error), qPrintable(error));
    const auto events = reopened.events();
    QVERIFY(events.has_value());
    QCOMPARE(eventIds(*events), QStringList({ u"ev_3"_s, u"ev_1"_s }));
    QCOMPARE(events->at(0).actions.size(), 1);
    QCOMPARE(events->at(0).actions.at(0).args, argsOf(u"bye"_s));
    QCOMPARE(events->at(1).actions.size(), 2);
    QCOMPARE(events->at(1).actions.at(0).args, argsOf(u"one"_s));
    QCOMPARE(events->at(1).actions.at(1).args, argsOf(u"two"_s));
    // The rest of the tree is untouched.
    QCOMPARE(reopened.setting(u"name"_s), u"N"_s);
    QVERIFY(readFile(path).contains("</phpscripts>") && readFile(path).contains("<after/>"));

    // Deleting every action leaves the events element empty, in the short form.
    QVERIFY(reopened.writeEvents({ { u"ev_1"_s, {} } }));
    QVERIFY(reopened.serialize().contains(
        cp1251(u"<phpscripts><"_s + Events + u"/><after/></phpscripts>"_s)));

    // A name that would make a file that does not open again changes nothing.
    QVERIFY(!reopened.writeEvents(
        { { u"ev_1"_s, { { 1, u"a"_s } } }, { u"1 x"_s, { { 1, u"b"_s } } } }));
    QVERIFY(reopened.events()->isEmpty());
}

void TestProjectDocument::writeEventsNeedsEventsElement()
{
    ProjectDocument doc
        = openedFrom(projectFile(u"<settings/><phpscripts><php_main_file/></phpscripts>"_s));
    const QByteArray before = doc.serialize();
    QVERIFY(!doc.writeEvents({ { u"ev_1"_s, { { 1, u"a"_s } } } }));
    QCOMPARE(doc.serialize(), before);
}

// The settings of commands and timers: an event element's attributes, in
// file order, kept with the event, also when it has no actions.
void TestProjectDocument::eventAttributesReadAndWritten()
{
    ProjectDocument doc = openedFrom(projectFile(u"<settings name=\"N\"/><phpscripts><"_s + Events
        + u"><ev_9 users=\"op\" name=\"a &amp; &#8291;b\"><actn id=\"6\" args=\"x\"/></ev_9>"
          u"<ev_10 seconds=\"5\"/><ev_1><actn id=\"1\" args=\"y\"/></ev_1></"_s
        + Events + u"></phpscripts>"_s));
    const QList<ProjectDocument::Event> read = {
        { u"ev_9"_s, { { 6, u"x"_s } },
            { { u"users"_s, u"op"_s }, { u"name"_s, u"a & \u2063b"_s } } },
        { u"ev_10"_s, {}, { { u"seconds"_s, u"5"_s } } },
        { u"ev_1"_s, { { 1, u"y"_s } } },
    };
    QCOMPARE(doc.events(), std::optional(read));

    const QList<ProjectDocument::Event> written = {
        { u"ev_10"_s, {}, { { u"seconds"_s, u"60"_s } } },
        { u"ev_9"_s, { { 6, argsOf(u"hi"_s) } },
            { { u"name"_s, u"\u043f\u0440\u0430\u0432\u0438\u043b\u0430"_s },
                { u"description"_s, u"\"<&>\"\u4E2D"_s } } },
        { u"ev_2"_s, {} },
    };
    QVERIFY(doc.writeEvents(written));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"attributes.lvx"_s);
    QString error;
    QVERIFY2(doc.saveFile(path, &error), qPrintable(error));
    ProjectDocument reopened;
    QVERIFY2(reopened.openFile(path, &error), qPrintable(error));
    // The event without actions or attributes is not written.
    QCOMPARE(reopened.events(), std::optional(written.first(2)));
    QVERIFY(readFile(path).contains(cp1251(u"<"_s + Events
        + u"><ev_10 seconds=\"60\"/><ev_9 name=\"\u043f\u0440\u0430\u0432\u0438\u043b\u0430\" "
          u"description=\"&quot;&lt;&amp;&gt;&quot;&#20013;\"><actn"_s)));
}

void TestProjectDocument::eventAttributesThatWouldNotReopenRefused_data()
{
    QTest::addColumn<Attributes>("attributes");
    QTest::newRow("a name with a blank") << Attributes { { u"a b"_s, u"x"_s } };
    QTest::newRow("a name digit first") << Attributes { { u"1x"_s, u"x"_s } };
    QTest::newRow("an empty name") << Attributes { { QString(), u"x"_s } };
    QTest::newRow("a name twice") << Attributes { { u"name"_s, u"x"_s }, { u"name"_s, u"y"_s } };
}

void TestProjectDocument::eventAttributesThatWouldNotReopenRefused()
{
    QFETCH(Attributes, attributes);
    ProjectDocument doc;
    doc.resetToNewProject();
    QVERIFY(doc.writeEvents({ { u"ev_1"_s, { { 1, argsOf(u"a"_s) } } } }));
    const QByteArray before = doc.serialize();
    QVERIFY(!doc.writeEvents(
        { { u"ev_3"_s, { { 1, argsOf(u"b"_s) } } }, { u"ev_9"_s, {}, attributes } }));
    QCOMPARE(doc.serialize(), before);
}

void TestProjectDocument::externalEntitiesNotResolved_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("opens");
    // %1 is the URL of the secret file.
    QTest::newRow("general entity in content")
        << u"<!DOCTYPE plugin [<!ENTITY x SYSTEM \"%1\">]><plugin><settings name=\"n\"/><phpscripts>&x;</phpscripts></plugin>"_s
        << true;
    QTest::newRow("entity in events element")
        << u"<!DOCTYPE plugin [<!ENTITY x SYSTEM \"%1\">]><plugin><phpscripts><"_s + Events
            + u">&x;</"_s + Events + u"></phpscripts></plugin>"_s
        << true;
    QTest::newRow("parameter entity")
        << u"<!DOCTYPE plugin [<!ENTITY % x SYSTEM \"%1\"> %x;]><plugin><settings name=\"n\"/></plugin>"_s
        << true;
    QTest::newRow("external subset")
        << u"<!DOCTYPE plugin SYSTEM \"%1\"><plugin><settings name=\"n\"/></plugin>"_s << true;
    QTest::newRow("entity in attribute")
        << u"<!DOCTYPE plugin [<!ENTITY x SYSTEM \"%1\">]><plugin><settings name=\"&x;\"/></plugin>"_s
        << false;
}

void TestProjectDocument::externalEntitiesNotResolved()
{
    QFETCH(QString, body);
    QFETCH(bool, opens);

    QTemporaryDir dir;
    const QByteArray secret = "SECRETWORD";
    const QString secretPath = dir.filePath(u"secret.txt"_s);
    // Also a valid entity and DTD text, should anything read it.
    QVERIFY(writeFile(secretPath, "<!ENTITY e 'SECRETWORD'>" + secret));
    const QString url = QUrl::fromLocalFile(secretPath).toString();
    const QByteArray file = (u"<?xml version=\"1.0\"?>\n"_s + body.replace(u"%1"_s, url)).toUtf8();
    const QString path = dir.filePath(u"x.lvx"_s);
    QVERIFY(writeFile(path, file));

    ProjectDocument doc;
    QString error;
    QCOMPARE(doc.openFile(path, &error), opens);
    QVERIFY(!error.contains(QString::fromLatin1(secret)));
    if (!opens)
        return;
    QVERIFY(!doc.serialize().contains(secret));
    for (const QString &name : SettingNames)
        QVERIFY(!doc.setting(name).contains(QString::fromLatin1(secret)));
    if (const auto events = doc.events()) {
        for (const auto &event : *events) {
            QVERIFY(!event.id.contains(QString::fromLatin1(secret)));
            for (const auto &action : event.actions)
                QVERIFY(!action.args.contains(QString::fromLatin1(secret)));
        }
    }
}

void TestProjectDocument::entityExpansionBounded_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("main"); // when it opens

    QByteArray laughs = "<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&l" + QByteArray::number(i - 1) + ';';
        laughs += "\">";
    }
    const QByteArray head = "<?xml version=\"1.0\"?><!DOCTYPE plugin [";
    QTest::newRow("billion laughs in content")
        << head + laughs + "]><plugin><settings/>&l9;</plugin>" << false << QString();
    QTest::newRow("billion laughs in attribute")
        << head + laughs + "]><plugin><settings main=\"&l9;\"/></plugin>" << false << QString();

    // 10,000 references to a 10,000-character entity: 100 MB from 60 kB.
    const QByteArray big = "<!ENTITY big \"" + QByteArray(10000, 'x') + "\">]>";
    QByteArray refs;
    for (int i = 0; i < 10000; ++i)
        refs += "&big;";
    QTest::newRow("quadratic in attribute")
        << head + big + "<plugin><settings main=\"" + refs + "\"/></plugin>" << false << QString();
    // References in content stay references: the tree and the saved file stay small.
    QTest::newRow("quadratic in content")
        << head + big + "<plugin><settings main=\"m\"/>" + refs + "</plugin>" << true << u"m"_s;
    const QByteArray small = "<!ENTITY e \"b&amp;\"><!ENTITY f \"&e;&e;\">]>";
    QTest::newRow("small entity in attribute")
        << head + small + "<plugin><settings main=\"a&f;c\"/></plugin>" << true << u"ab&b&c"_s;
}

void TestProjectDocument::entityExpansionBounded()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, opens);
    QFETCH(QString, main);

    ProjectDocument doc;
    doc.resetToNewProject();
    QString error;
    QCOMPARE(doc.openData(file, &error), opens);
    if (!opens) {
        QVERIFY(error.contains(u"entit"_s, Qt::CaseInsensitive));
        QCOMPARE(doc.setting(u"main"_s), u"Plugin\\Main"_s);
        return;
    }
    QCOMPARE(doc.setting(u"main"_s), main);
    QVERIFY(doc.serialize().size() < 200000);
}

void TestProjectDocument::parseErrorReported_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("where");

    const QByteArray mismatch = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                                "<plugin>\r\n<settings>\r\n</plugin>\r\n";
    QTest::newRow("tag mismatch") << mismatch << u"Opening and ending tag mismatch"_s
                                  << u"(line 4): </plugin>"_s;
    QTest::newRow("text before the root")
        << QByteArray("garbage") << u"Start tag expected"_s << u"(line 1): garbage"_s;
    QTest::newRow("empty") << QByteArray() << u"empty"_s << QString();
    QTest::newRow("not utf-8") << QByteArray("<a>\n<b>\xff</b></a>") << u"not proper UTF-8"_s
                               << u"(line 2): <b>\uFFFD</b></a>"_s;
    QTest::newRow("long line cut")
        << QByteArray("<plugin><settings name=\"" + QByteArray(200, 'a') + "\" <oops/></plugin>")
        << u"error parsing attribute name"_s
        << u"(line 1): ..."_s + QString(30 - 2, u'a') + u"\" <oops/></p..."_s;
    QTest::newRow("unsupported encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"no-such\"?><plugin/>")
        << u"Unsupported encoding no-such"_s << u"(line 1)"_s;
    QTest::newRow("byte outside windows-1251")
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<plugin>\x98</plugin>")
        << u"conversion failed"_s << u"0x98 0x3C 0x2F 0x70 (line 2)"_s;
    QTest::newRow("cyrillic excerpt")
        << cp1251(u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<plugin>\n<имя></плагин>"_s)
        << u"mismatch"_s << u"(line 3): <имя></плагин>"_s;
}

void TestProjectDocument::parseErrorReported()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    QFETCH(QString, where);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"bad.lvx"_s);
    QVERIFY(writeFile(path, file));
    ProjectDocument doc;
    doc.resetToNewProject();
    doc.setSetting(u"name"_s, u"Kept"_s);
    QString error;
    QVERIFY(!doc.openFile(path, &error));
    QVERIFY2(error.startsWith(QDir::toNativeSeparators(path) + u": "_s), qPrintable(error));
    QVERIFY2(error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
    QVERIFY2(error.contains(where), qPrintable(error));
    QVERIFY2(!error.contains(u'\n'), qPrintable(error));
    QCOMPARE(doc.setting(u"name"_s), u"Kept"_s);
}

void TestProjectDocument::unreadableFileReported()
{
    QTemporaryDir dir;
    ProjectDocument doc;
    doc.resetToNewProject();
    QString error;
    const QString missing = dir.filePath(u"missing.lvx"_s);
    QVERIFY(!doc.openFile(missing, &error));
    QVERIFY2(error.startsWith(QDir::toNativeSeparators(missing)), qPrintable(error));
    QVERIFY2(error.contains(u"No such file"_s), qPrintable(error));

    QVERIFY(QDir(dir.path()).mkdir(u"folder.lvx"_s));
    error.clear();
    QVERIFY(!doc.openFile(dir.filePath(u"folder.lvx"_s), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(doc.setting(u"name"_s), u"Plugin"_s);
}

void TestProjectDocument::unstorableCharacterRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.lvx"_s);
    ProjectDocument doc;
    doc.resetToNewProject();
    QVERIFY(doc.saveFile(path));
    const QByteArray before = readFile(path);

    // Written out, these would make a file that no longer opens.
    for (const QString &value : { u"a\u0001b"_s, u"\uFFFE"_s }) {
        doc.setSetting(u"name"_s, value);
        QString error;
        QVERIFY(!doc.saveFile(path, &error));
        QVERIFY2(error.contains(u"\"name\""_s), qPrintable(error));
        QCOMPARE(readFile(path), before);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(!doc.save(&buffer));
        QVERIFY(buffer.data().isEmpty());
    }
    QVERIFY(doc.writeEvents({ { u"ev_1"_s, { { 1, u"\u0007"_s } } } }));
    doc.setSetting(u"name"_s, u"ok"_s);
    QString error;
    QVERIFY(!doc.saveFile(path, &error));
    QVERIFY2(error.contains(u"U+0007"_s), qPrintable(error));
}

void TestProjectDocument::failedSaveReported()
{
    QTemporaryDir dir;
    ProjectDocument doc;
    doc.resetToNewProject();
    QString error;
    const QString path = dir.filePath(u"no/such/dir/a.lvx"_s);
    QVERIFY(!doc.saveFile(path, &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void TestProjectDocument::revisionFollowsTheContent_data()
{
    QTest::addColumn<DocumentStep>("step");
    QTest::addColumn<bool>("changes");
    using Doc = ProjectDocument;
    const QList<Doc::Event> stored = { { u"ev_1"_s, { { 1, u"hi"_s } } } };

    QTest::newRow("reading") << DocumentStep([](Doc &doc) {
        doc.setting(u"name"_s);
        doc.setting(u"site"_s);
        doc.events();
        doc.serialize();
    }) << false;
    QTest::newRow("a setting set to its value")
        << DocumentStep([](Doc &doc) { doc.setSetting(u"name"_s, u"A"_s); }) << false;
    QTest::newRow("an empty setting set to empty")
        << DocumentStep([](Doc &doc) { doc.setSetting(u"creator"_s, QString()); }) << false;
    QTest::newRow("a missing setting set to empty")
        << DocumentStep([](Doc &doc) { doc.setSetting(u"site"_s, QString()); }) << true;
    QTest::newRow("a changed setting")
        << DocumentStep([](Doc &doc) { doc.setSetting(u"name"_s, u"B"_s); }) << true;
    QTest::newRow("the same events written")
        << DocumentStep([stored](Doc &doc) { doc.writeEvents(stored); }) << false;
    QTest::newRow("other events written") << DocumentStep([](Doc &doc) {
        doc.writeEvents({ { u"ev_1"_s, { { 1, argsOf(u"bye"_s) } } } });
    }) << true;
    QTest::newRow("every action deleted") << DocumentStep([](Doc &doc) {
        doc.writeEvents({ { u"ev_1"_s, {} } });
    }) << true;
    QTest::newRow("opened again") << DocumentStep([](Doc &doc) {
        doc.openData(projectFile(u"<settings name=\"A\"/>"_s));
    }) << true;
    QTest::newRow("a refused open")
        << DocumentStep([](Doc &doc) { doc.openData("<plugin><settings"); }) << false;
    QTest::newRow("made new") << DocumentStep([](Doc &doc) { doc.resetToNewProject(); }) << true;
}

void TestProjectDocument::revisionFollowsTheContent()
{
    QFETCH(DocumentStep, step);
    QFETCH(bool, changes);
    ProjectDocument doc
        = openedFrom(projectFile(u"<settings name=\"A\" creator=\"\"/><phpscripts><"_s + Events
            + u"><ev_1><actn id=\"1\" args=\"hi\"/></ev_1></"_s + Events + u"></phpscripts>"_s));
    const quint64 before = doc.revision();
    const ProjectDocument other = openedFrom(projectFile(QString()));
    QVERIFY(other.revision() != before);
    step(doc);
    QCOMPARE(doc.revision() != before, changes);
    if (changes)
        QVERIFY(doc.revision() != other.revision());
}

void TestProjectDocument::saveReopensOrRefuses_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name"); // the name setting, as opened
    QTest::addColumn<QString>("args"); // of the first action
    QTest::addColumn<QString>("refusal"); // the cause named when refused; empty: it saves

    const QString events = u"<phpscripts><"_s + Events
        + u"><ev_1><actn id=\"1\" args=\"%1\"/></ev_1></"_s + Events + u"></phpscripts>"_s;
    const QString nested = u"<!DOCTYPE plugin [<!ENTITY e0 \"x\">"
                           u"<!ENTITY e1 \"&e0;&e0;&e0;&e0;&e0;&e0;&e0;\">"
                           u"<!ENTITY e2 \"&e1;&e1;&e1;&e1;&e1;&e1;&e1;\">]>"_s;
    const struct
    {
        const char *kind;
        QString doctype, rootAttributes, content, name, args, refusal;
    } kinds[] = {
        { "U+2063 in a message", {}, {},
            u"<settings name=\"Имя\"/>"_s + events.arg(u"&#8291;:[Привет]&#8291;"_s), u"Имя"_s,
            argsOf(u"Привет"_s), {} },
        { "Chinese at the end of values", {}, {},
            u"<settings name=\"Имя&#20013;\"/>"_s
                + events.arg(u"&#8291;:[&#20013;]&#8291;&#20013;"_s),
            u"Имя\u4E2D"_s, argsOf(u"\u4E2D"_s) + u"\u4E2D"_s, {} },
        { "leading U+FEFF", {}, {},
            u"<settings name=\"&#65279;&#65279;N\"/>"_s + events.arg(u"&#65279;x"_s),
            u"\uFEFF\uFEFFN"_s, u"\uFEFFx"_s, {} },
        { "content entity", u"<!DOCTYPE plugin [<!ENTITY e \"x&#20013;\">]>"_s, {},
            u"<settings name=\"&e;\"/><note>&e;</note>"_s + events.arg(u"&e;"_s), u"x\u4E2D"_s,
            u"x\u4E2D"_s, {} },
        // libxml2 writes the URI unescaped, and counts the entity expansions
        // differently once the attribute holds the text: neither file opens.
        { "namespace URI with <", {}, u" xmlns:p=\"urn:a&lt;b\""_s,
            u"<settings name=\"N\"/><p:note/>"_s + events.arg(u"a"_s), u"N"_s, u"a"_s,
            u"The saved file would not open again: Unescaped '<'"_s },
        { "nested entity in an attribute and in content", nested, {},
            u"<settings name=\"&e2;\"/><note>&e2;</note>"_s + events.arg(u"a"_s), QString(49, u'x'),
            u"a"_s, u"The saved file would not open again: Detected an entity reference loop"_s },
    };
    for (const char *spelling :
        { "windows-1251", "windows1251", "WINDOWS1251", "windows_1251", "CP-1251", "x-cp1251" }) {
        for (const auto &kind : kinds) {
            const QByteArray file = "<?xml version=\"1.0\" encoding=\"" + QByteArray(spelling)
                + "\"?>\r\n"
                + cp1251(kind.doctype + u"<plugin"_s + kind.rootAttributes + u'>' + kind.content
                    + u"</plugin>"_s);
            QTest::addRow("%s, %s", spelling, kind.kind)
                << file << kind.name << kind.args << kind.refusal;
        }
    }
}

void TestProjectDocument::saveReopensOrRefuses()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, args);
    QFETCH(QString, refusal);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"p.lvx"_s);
    QVERIFY(writeFile(path, file));
    ProjectDocument doc;
    QString error;
    QVERIFY2(doc.openFile(path, &error), qPrintable(error));
    QCOMPARE(doc.setting(u"name"_s), name);
    QCOMPARE(doc.events()->at(0).actions.at(0).args, args);
    doc.setSetting(u"version"_s, u"2.0.0"_s);

    if (!refusal.isEmpty()) {
        QVERIFY(!doc.saveFile(path, &error));
        const QString message = Lumavane::languageString(u"msg11").remove(u"{reason}"_s);
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(path) + u": "_s + message),
            qPrintable(error));
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(readFile(path), file);
        return;
    }
    QVERIFY2(doc.saveFile(path, &error), qPrintable(error));
    // The standard name, so that the next save goes through iconv as well.
    QVERIFY(readFile(path).startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"));
    ProjectDocument reopened;
    QVERIFY2(reopened.openFile(path, &error), qPrintable(error));
    QVERIFY(Lumavane::PluginSettings::fromDocument(reopened)
        == Lumavane::PluginSettings::fromDocument(doc));
    QCOMPARE(reopened.setting(u"name"_s), name);
    QCOMPARE(reopened.events(), doc.events());
}

void TestProjectDocument::crowdedMarkupRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("opens");

    const auto attributes = [](int count, const char *equals = "=\"\"") {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += " a" + QByteArray::number(i) + equals;
        return text;
    };
    QTest::newRow("100,000 attributes")
        << "<plugin><settings" + attributes(100000) + "/></plugin>" << false;
    QTest::newRow("256 attributes")
        << "<plugin><settings" + attributes(256) + "/></plugin>" << true;
    QTest::newRow("257 attributes after a large project") << "<plugin>" + QByteArray(1000, ' ')
            + "<x" + attributes(100) + "/><settings" + attributes(257)
            + "/></plugin>" << false;
    // What looks like an attribute inside a value, comment, CDATA section
    // or processing instruction is none.
    const QByteArray equals(1000, '=');
    QTest::newRow("'=' in values, comments, CDATA, instructions")
        << "<?xml version=\"1.0\"?><?pi " + equals + "?><plugin><!--" + equals + "--><settings a=\""
            + equals + "\" b='" + equals + "'/><![CDATA[" + equals + "]]>" + equals + "</plugin>"
        << true;
    // Character references can make the '=' of an element in an entity.
    QTest::newRow("elements in an entity value")
        << "<!DOCTYPE plugin [<!ENTITY e \"<x" + attributes(300, "&#61;''") + "/>\">]><plugin/>"
        << false;
    QTest::newRow("DTD with small entities")
        << "<!DOCTYPE plugin [<!-- ' --><!ENTITY e \"<x" + attributes(200, "=''")
            + "/>\"><!ATTLIST plugin a CDATA '[]>'>]><plugin" + attributes(200) + ">&e;</plugin>"
        << true;
    // Each prefix is looked up among all namespaces in scope.
    const auto namespaces = [](int from, int count) {
        QByteArray text;
        for (int i = from; i < from + count; ++i)
            text += " xmlns:n" + QByteArray::number(i) + "='urn:x'";
        return text;
    };
    QTest::newRow("64 namespaces")
        << "<plugin" + namespaces(0, 32) + "><n1:x" + namespaces(32, 32) + "/></plugin>" << true;
    QTest::newRow("65 namespaces, one in an entity")
        << "<!DOCTYPE plugin [<!ENTITY e \"<x xmlns='urn:y'/>\">]><plugin" + namespaces(0, 32)
            + "><n1:x" + namespaces(32, 32) + "/></plugin>"
        << false;
    QString utf16
        = u"<plugin><settings"_s + QString::fromLatin1(attributes(1000)) + u"/></plugin>"_s;
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE")
            + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2)
                            << false;
}

void TestProjectDocument::crowdedMarkupRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, opens);

    ProjectDocument doc;
    QString error;
    QCOMPARE(doc.openData(file, &error), opens);
    if (!opens)
        QVERIFY2(error.startsWith(u"An element has more than 256 attributes (line 1)"_s)
                || error.startsWith(u"The file declares more than 64 namespaces (line 1)"_s),
            qPrintable(error));
}

QTEST_APPLESS_MAIN(TestProjectDocument)
#include "test_projectdocument.moc"
