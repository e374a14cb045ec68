#include "events/catalog.h"
#include "events/serverevents.h"

#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "project/pluginsettings.h"
#include "project/projectdocument.h"
#include "testsupport.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

using Event = ProjectDocument::Event;
using Problem = CommandNameProblem;
Q_DECLARE_METATYPE(Lumavane::CommandNameProblem)

namespace {

ProjectDocument::Action reply(const QString &text)
{
    return { ReplyActionId, writeArgumentField(text) };
}

} // namespace

class TestServerEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        LanguageFile.reset(); // the Russian defaults
        GetStringsLanguage();
    }

    void commandNames_data();
    void commandNames();
    void commandNameMessages();
    void commandSettingsRoundTrip();
    void wrongUsersAreNoSettings_data();
    void wrongUsersAreNoSettings();
    void intervals_data();
    void intervals();
    void captions();
    void savedAndOpenedAgain();
    void rulesExampleIsWhatTheDocumentMakes();
};

void TestServerEvents::commandNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<Problem>("problem");

    const auto row = [](const char *title, const QString &name, Problem problem,
                         const QStringList &others = {}) {
        QTest::newRow(title) << name << others << problem;
    };
    row("plain", u"rules"_s, Problem::None);
    row("dots, hyphens, underscores", u"a.b-c_d"_s, Problem::None);
    row("Cyrillic, capitals too", u"\u041f\u0440\u0430\u0432\u0438\u043b\u0430"_s, Problem::None);
    row("a decimal fraction", u"1.5"_s, Problem::None);
    row("a hyphen alone", u"-"_s, Problem::None);
    row("a leading zero before a letter", u"007x"_s, Problem::None);
    row("like a server command", u"sayx"_s, Problem::None);
    row("a slash inside", u"a/b"_s, Problem::None);
    row("another name taken", u"rules"_s, Problem::None, { u"rule"_s, u"rules2"_s });

    row("empty", QString(), Problem::Empty, { QString() });
    row("a blank", u"a b"_s, Problem::NotALabel);
    row("a leading blank", u" rules"_s, Problem::NotALabel);
    row("a tab", u"a\tb"_s, Problem::NotALabel);
    row("an ideographic space", u"a\u3000b"_s, Problem::NotALabel);
    row("a no-break space", u"a\u00a0b"_s, Problem::NotALabel);
    row("a control character", u"a\u0001"_s, Problem::NotALabel);
    row("delete", u"x\u007f"_s, Problem::NotALabel);
    row("a colon", u"plugin:rules"_s, Problem::NotALabel);
    row("a semicolon", u"a;b"_s, Problem::NotALabel);
    row("a quote", u"a\"b"_s, Problem::NotALabel);
    row("a backslash", u"a\\b"_s, Problem::NotALabel);
    row("a capital", u"Rules"_s, Problem::NotALabel);
    row("a leading slash", u"/rules"_s, Problem::NotALabel);
    row("a slash alone", u"/"_s, Problem::NotALabel);
    row("a number", u"123"_s, Problem::NotALabel);
    row("a negative number", u"-5"_s, Problem::NotALabel);
    row("zero", u"0"_s, Problem::NotALabel);
    row("a number with a leading zero", u"007"_s, Problem::NotALabel);

    row("say", u"say"_s, Problem::ServerCommand);
    row("help's alias", u"?"_s, Problem::ServerCommand);
    row("tell's alias", u"msg"_s, Problem::ServerCommand);
    row("ban-ip", u"ban-ip"_s, Problem::ServerCommand);

    row("twice", u"rules"_s, Problem::Duplicate, { u"heal"_s, u"rules"_s });
    // Told apart by the server and the client alike.
    row("Cyrillic in other cases", u"\u043f\u0440\u0430\u0432\u0438\u043b\u0430"_s, Problem::None,
        { u"\u041f\u0440\u0430\u0432\u0438\u043b\u0430"_s });
}

void TestServerEvents::commandNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, others);
    QFETCH(Problem, problem);
    QCOMPARE(commandNameProblem(name, others), problem);
    QCOMPARE(commandNameMessage(name, problem).isEmpty(), problem == Problem::None);
}

void TestServerEvents::commandNameMessages()
{
    useEnglish();
    QCOMPARE(commandNameMessage(QString(), Problem::Empty),
        u"The command has no name: type one, without /."_s);
    QCOMPARE(commandNameMessage(u"a b"_s, Problem::NotALabel),
        u"The command name \"a b\" does not work in PocketMine: it must not hold blanks, control "
        u"characters, capital Latin letters or the characters : ; \" \\, begin with / or be a "
        u"whole number."_s);
    QCOMPARE(commandNameMessage(u"say"_s, Problem::ServerCommand),
        u"PocketMine already has a command /say: choose another name."_s);
    QCOMPARE(commandNameMessage(u"rules"_s, Problem::Duplicate),
        u"The plugin already has a command /rules."_s);
    QCOMPARE(commandNameMessage(u"rules"_s, Problem::None), QString());
    // Every name of the server's is refused, and only as its own.
    for (const QString &name : serverCommandNames())
        QCOMPARE(commandNameProblem(name, {}), Problem::ServerCommand);
}

void TestServerEvents::commandSettingsRoundTrip()
{
    const CommandSettings settings { u"rules"_s, u"Shows \"the\" rules"_s, u"/rules [page]"_s,
        CommandUsers::Operators };
    const Event event = makeCommandEvent(settings, { reply(u"Be nice"_s) });
    QCOMPARE(event.id, u"ev_9"_s);
    QCOMPARE(event.actions.size(), 1);
    const QList<std::pair<QString, QString>> attributes
        = { { u"name"_s, u"rules"_s }, { u"description"_s, u"Shows \"the\" rules"_s },
              { u"usage"_s, u"/rules [page]"_s }, { u"users"_s, u"operators"_s } };
    QCOMPARE(event.attributes, attributes);
    QCOMPARE(commandSettings(event), std::optional(settings));
    QCOMPARE(storedCommandSettings(event), settings);
    QCOMPARE(commandName(event), u"rules"_s);

    const CommandSettings everyone { u"x"_s, {}, {}, CommandUsers::Everyone };
    QCOMPARE(commandUsersText(makeCommandEvent(everyone)), u"everyone"_s);
    QCOMPARE(commandSettings(makeCommandEvent(everyone)), std::optional(everyone));

    // Only a command event has them.
    Event other = event;
    other.id = u"ev_1"_s;
    QCOMPARE(commandSettings(other), std::nullopt);
    QCOMPARE(Lumavane::timerSeconds(event), std::nullopt);
}

void TestServerEvents::wrongUsersAreNoSettings_data()
{
    QTest::addColumn<QString>("users");
    QTest::newRow("other word") << u"admins"_s;
    QTest::newRow("capitals") << u"Operators"_s;
    QTest::newRow("blank") << u"everyone "_s;
    QTest::newRow("empty") << QString();
}

void TestServerEvents::wrongUsersAreNoSettings()
{
    QFETCH(QString, users);
    const Event event { u"ev_9"_s, {}, { { u"name"_s, u"rules"_s }, { u"users"_s, users } } };
    QCOMPARE(commandSettings(event), std::nullopt);
    QCOMPARE(commandUsersText(event), users);
    QCOMPARE(commandName(event), u"rules"_s);
    QCOMPARE(commandSettings(Event { u"ev_9"_s, {}, { { u"name"_s, u"rules"_s } } }), std::nullopt);
    // What the settings dialog starts from: the rest as stored, for everyone.
    QCOMPARE(storedCommandSettings(event),
        (CommandSettings { u"rules"_s, {}, {}, CommandUsers::Everyone }));
}

void TestServerEvents::intervals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds"); // 0: not valid
    QTest::newRow("one") << u"1"_s << 1;
    QTest::newRow("five minutes") << u"300"_s << 300;
    QTest::newRow("leading zero") << u"0300"_s << 300;
    QTest::newRow("the longest") << QString::number(MaxTimerSeconds) << MaxTimerSeconds;
    QTest::newRow("one longer") << QString::number(MaxTimerSeconds + 1) << 0;
    QTest::newRow("ten digits") << u"1000000000"_s << 0;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("negative") << u"-1"_s << 0;
    QTest::newRow("plus") << u"+5"_s << 0;
    QTest::newRow("blank before") << u" 5"_s << 0;
    QTest::newRow("blank after") << u"5 "_s << 0;
    QTest::newRow("fraction") << u"1.5"_s << 0;
    QTest::newRow("exponent") << u"1e3"_s << 0;
    QTest::newRow("Arabic-Indic digit") << u"\u0663"_s << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestServerEvents::intervals()
{
    QFETCH(QString, text);
    QFETCH(int, seconds);
    const std::optional<int> parsed = parseTimerSeconds(text);
    QCOMPARE(parsed.value_or(0), seconds);
    const Event stored { u"ev_10"_s, {}, { { u"seconds"_s, text } } };
    QCOMPARE(Lumavane::timerSeconds(stored), parsed);
    QCOMPARE(timerSecondsText(stored), text);
    if (seconds > 0) {
        const Event made = makeTimerEvent(seconds);
        QCOMPARE(made.id, u"ev_10"_s);
        QCOMPARE(Lumavane::timerSeconds(made), std::optional(seconds));
    }
}

void TestServerEvents::captions()
{
    const Event rules = makeCommandEvent({ u"rules"_s, {}, {}, CommandUsers::Everyone });
    const Event fiveMinutes = makeTimerEvent(300);
    const Event broken { u"ev_10"_s, {}, { { u"seconds"_s, u"soon"_s } } };
    QCOMPARE(eventCaption(rules), u"/rules"_s);
    QCOMPARE(eventCaption(fiveMinutes), u"Каждые 300 с"_s);
    QCOMPARE(eventCaption(broken), u"Каждые soon с"_s);
    QCOMPARE(eventCaption(Event { u"ev_4"_s, {} }), u"При Входе Игрока"_s);
    QCOMPARE(eventCaption(Event { u"ev_99"_s, {} }), QString());

    useEnglish();
    QCOMPARE(eventCaption(rules), u"/rules"_s);
    QCOMPARE(eventCaption(fiveMinutes), u"Every 300 s"_s);
    QCOMPARE(timerSecondsMessage(u"soon"_s),
        u"The interval \"soon\" is not valid: it must be a whole number of seconds from 1 to "
        u"107374182."_s);
    // What is typed stays as it is, also where it looks like a placeholder.
    QCOMPARE(timerSecondsMessage(u"{limit}"_s),
        u"The interval \"{limit}\" is not valid: it must be a whole number of seconds from 1 to "
        u"107374182."_s);
}

// The file keeps each command and timer as an event element of its own with
// its settings as attributes, and opens to the same events after a save.
void TestServerEvents::savedAndOpenedAgain()
{
    ProjectDocument document;
    document.resetToNewProject();
    const QList<Event> events = {
        makeCommandEvent({ u"rules"_s, u"Shows the rules"_s, u"/rules"_s, CommandUsers::Everyone },
            { reply(u"Be nice, {sender}!"_s) }),
        makeTimerEvent(300, { { BroadcastActionId, writeArgumentField(u"Vote!"_s) } }),
        makeCommandEvent(
            { u"heal"_s, u"\u041b\u0435\u0447\u0438\u0442 & <\u043b\u0435\u0447\u0438\u0442>"_s,
                QString(), CommandUsers::Operators }),
        makeTimerEvent(60),
    };
    QVERIFY(document.writeEvents(events));
    QCOMPARE(document.events(), std::optional(events));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"Rules.lvx"_s);
    QString error;
    QVERIFY2(document.saveFile(path, &error), qPrintable(error));
    ProjectDocument reopened;
    QVERIFY2(reopened.openFile(path, &error), qPrintable(error));
    QCOMPARE(reopened.events(), std::optional(events));

    QStringDecoder decoder("windows-1251");
    const QString text = decoder.decode(readFile(path));
    QVERIFY2(text.contains(u"<ev_9 name=\"rules\" description=\"Shows the rules\" usage=\"/rules\" "
                           u"users=\"everyone\"><actn id=\"6\" args=\"&#8291;:[Be nice, "
                           u"{sender}!]&#8291;\"/></ev_9><ev_10 seconds=\"300\"><actn id=\"3\" "
                           u"args=\"&#8291;:[Vote!]&#8291;\"/></ev_10>"_s),
        qPrintable(text));
    // Kept without actions: their settings are what they are.
    QVERIFY2(
        text.contains(u"<ev_9 name=\"heal\" description=\"\u041b\u0435\u0447\u0438\u0442 &amp; "
                      u"&lt;\u043b\u0435\u0447\u0438\u0442&gt;\" usage=\"\" "
                      u"users=\"operators\"/><ev_10 seconds=\"60\"/>"_s),
        qPrintable(text));
}

// examples/ServerRules.lvx: a new project with its settings, a /rules
// command and an announcement every five minutes, saved.
void TestServerEvents::rulesExampleIsWhatTheDocumentMakes()
{
    ProjectDocument document;
    document.resetToNewProject();
    PluginSettings settings = PluginSettings::fromDocument(document);
    settings.name = u"ServerRules"_s;
    settings.creator = u"Lumavane"_s;
    settings.main = u"ServerRules\\Main"_s;
    settings.writeTo(document);
    const auto texts = [](int id, const QStringList &list) {
        QList<ProjectDocument::Action> actions;
        for (const QString &text : list)
            actions.append({ id, writeArgumentField(text) });
        return actions;
    };
    QVERIFY(document.writeEvents({
        makeCommandEvent(
            { u"rules"_s, u"Shows the server rules"_s, u"/rules"_s, CommandUsers::Everyone },
            texts(ReplyActionId,
                { u"\u00a7e1. Be kind to everyone."_s, u"\u00a7e2. No griefing, no cheating."_s,
                    u"\u00a7e3. Have fun, {sender}!"_s })),
        makeTimerEvent(
            300, texts(BroadcastActionId, { u"\u00a7bType /rules to read the server rules."_s })),
    }));
    const QString example = QStringLiteral(LUMAVANE_TEST_DATA "/../../examples/ServerRules.lvx");
    QCOMPARE(readFile(example), document.serialize());
}

QTEST_APPLESS_MAIN(TestServerEvents)
#include "test_serverevents.moc"
