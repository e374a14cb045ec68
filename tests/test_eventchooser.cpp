#include "eventeditorfixture.h"

#include "events/ui/eventimages.h"

#include <QTemporaryDir>
#include <QUndoStack>

using namespace EventEditorTest;

class TestEventChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categoryButtonsArePlacedWithTheirPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("image"); // in the event image list
        QTest::newRow("plugin") << u"sBitBtn1"_s << QRect(0, 0, 154, 33) << 0;
        QTest::newRow("entity") << u"sBitBtn5"_s << QRect(154, 0, 154, 33) << 16;
        QTest::newRow("player") << u"sBitBtn2"_s << QRect(0, 31, 154, 33) << 4;
        QTest::newRow("block") << u"sBitBtn3"_s << QRect(154, 31, 154, 33) << 13;
        QTest::newRow("inventory") << u"sBitBtn6"_s << QRect(0, 64, 154, 31) << 18;
        QTest::newRow("server") << u"sBitBtn4"_s << QRect(0, 95, 154, 33) << 10;
    }
    void categoryButtonsArePlacedWithTheirPictures()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, image);
        loadDefaultStrings();
        TForm2 chooser;
        chooser.show();
        QCOMPARE(chooser.size(), QSize(307, 126));
        const auto *button = chooser.findChild<QPushButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->geometry(), geometry);
        QVERIFY(button->isEnabled());
        QVERIFY(!button->text().isEmpty());
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->icon().cacheKey(), eventImage(image).cacheKey());
    }

    void menuShowsTheEventsAndHidesEmptyNames()
    {
        Fixture f;
        setLanguageString(u"evnt2", QString());
        f.chooser.show();
        QTest::mouseClick(f.chooser.findChild<QPushButton *>(u"sBitBtn1"_s), Qt::LeftButton);
        QMenu *menu = f.chooser.PopupMenu1();
        QVERIFY(menu->isVisible());
        QStringList shown;
        for (const QAction *item : menu->actions()) {
            if (item->isVisible())
                shown.append(item->objectName() + u"="_s + withoutAccessKey(item->text()));
            QVERIFY(!item->isVisible() || !item->icon().isNull());
        }
        QCOMPARE(shown, QStringList({ u"N1="_s + evnt(1), u"N3="_s + evnt(3) }));
        menu->close();
    }

    void categoryMenuShowsItsEvents_data()
    {
        QTest::addColumn<QString>("before"); // opened first, so that no item of its menu stays
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("expected"); // each with its access key
        QTest::newRow("player events")
            << u"sBitBtn1"_s << u"sBitBtn2"_s
            << QStringList({ u"N1=&При Входе Игрока"_s, u"N2=П&ри Выходе Игрока"_s,
                   u"N3=Пр&и Сообщении Игрока в Чат"_s, u"N4=При &Смерти Игрока"_s,
                   u"N5=При &Возрождении Игрока"_s });
        QTest::newRow("server events: a command and a timer")
            << u"sBitBtn2"_s << u"sBitBtn4"_s
            << QStringList({ u"N1=&"_s + evnt(9), u"N2=&"_s + evnt(10) });
        QTest::newRow("block events")
            << u"sBitBtn2"_s << u"sBitBtn3"_s
            << QStringList({ u"N1=&При Разрушении Блока"_s, u"N2=П&ри Установке Блока"_s });
        QTest::newRow("entity events")
            << u"sBitBtn3"_s << u"sBitBtn5"_s << QStringList { u"N1=&При Уроне Игроку"_s };
        QTest::newRow("inventory events")
            << u"sBitBtn2"_s << u"sBitBtn6"_s
            << QStringList({ u"N1=&При Выбрасывании Предмета"_s, u"N2=П&ри Создании Предмета"_s });
    }
    void categoryMenuShowsItsEvents()
    {
        QFETCH(QString, before);
        QFETCH(QString, button);
        QFETCH(QStringList, expected);
        Fixture f;
        f.chooser.show();
        QTest::mouseClick(f.chooser.findChild<QPushButton *>(before), Qt::LeftButton);
        f.chooser.PopupMenu1()->close();
        QTest::mouseClick(f.chooser.findChild<QPushButton *>(button), Qt::LeftButton);
        QMenu *menu = f.chooser.PopupMenu1();
        QVERIFY(menu->isVisible());
        QStringList shown;
        for (const QAction *item : menu->actions()) {
            if (!item->isVisible())
                continue;
            shown.append(item->objectName() + u"="_s + item->text());
            QVERIFY(!item->icon().isNull());
        }
        QCOMPARE(shown, expected);
        menu->close();
    }

    // Each command and timer is an event of its own, named by its settings,
    // in the list's order with the other events; OK writes their settings.
    void commandsAndTimersAreAddedWithTheirSettings()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        const CommandSettings rules { u"rules"_s, u"Shows the server rules"_s, u"/rules"_s,
            CommandUsers::Everyone };
        CommandSettings shown { u"?"_s, u"?"_s, u"?"_s, CommandUsers::Operators };
        f.answerCommand(rules, true, nullptr, &shown);
        QVERIFY(f.choose(f.editor.sBitBtn5(), 9));
        // A new command starts empty, for everyone.
        QCOMPARE(shown, (CommandSettings { {}, {}, {}, CommandUsers::Everyone }));
        QCOMPARE(f.opened, QStringList({ languageString(u"ttl2"), languageString(u"ttl7") }));
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(3), evnt(1), u"/rules"_s }));
        QCOMPARE(f.selectedEvent(), u"/rules"_s);
        QCOMPARE(EventScriptEditor::imageIndexOf(f.editor.selectedEvent()), 11);
        QVERIFY(f.actionCaptions().isEmpty());

        const CommandSettings info { u"info"_s, {}, {}, CommandUsers::Operators };
        f.answerCommand(info);
        QVERIFY(f.choose(f.editor.sBitBtn5(), 9));
        QString seconds = u"?"_s;
        f.answerTimer(u"300"_s, true, nullptr, &seconds);
        QVERIFY(f.choose(f.editor.sBitBtn5(), 10));
        QCOMPARE(seconds, QString());
        QCOMPARE(f.opened.last(), languageString(u"ttl8"));
        QCOMPARE(EventScriptEditor::imageIndexOf(f.editor.selectedEvent()), 12);
        // Two timers may share an interval.
        f.answerTimer(u"300"_s);
        QVERIFY(f.choose(f.editor.sBitBtn5(), 10));
        QCOMPARE(f.eventCaptions(),
            QStringList(
                { evnt(3), evnt(1), u"/rules"_s, u"/info"_s, every(u"300"_s), every(u"300"_s) }));
        QVERIFY(f.ui.messages.isEmpty());

        f.addMessage(u"§bType /rules to read the server rules."_s);
        f.editor.sBitBtn3Click();
        const QList<ProjectDocument::Event> events = *f.project.document.events();
        QCOMPARE(events.size(), 6);
        QCOMPARE(events.at(2), makeCommandEvent(rules));
        QCOMPARE(events.at(3), makeCommandEvent(info));
        QCOMPARE(events.at(4), makeTimerEvent(300));
        QCOMPARE(events.at(5),
            makeTimerEvent(300,
                { { MessageActionId,
                    writeArgumentField(u"§bType /rules to read the server rules."_s) } }));
    }

    // Cancelling the settings adds nothing; the chooser stays for another pick.
    void cancelledSettingsAddNothing()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        f.answerTimer(u"60"_s, false);
        QVERIFY(!f.choose(f.editor.sBitBtn5(), 10));
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(3), evnt(1) }));
        QCOMPARE(f.editor.undoStack()->count(), 0);
        QVERIFY(!f.editor.hasUncommittedEdits());
    }

    // The names of the list's other commands are taken; editing a command
    // keeps its own name free for it.
    void aCommandNameIsRefusedWhileTheDialogStaysOpen()
    {
        Fixture f;
        QVERIFY(f.open(projectWithEvents(
            commandElement(u"rules"_s, messageAction(u"r"_s)) + commandElement(u"info"_s))));
        bool stayed = false;
        f.answerCommand({ u"rules"_s, {}, {}, CommandUsers::Everyone }, true, &stayed);
        QVERIFY(!f.choose(f.editor.sBitBtn5(), 9));
        QVERIFY(stayed);
        const QString duplicate = commandNameMessage(u"rules"_s, CommandNameProblem::Duplicate);
        QCOMPARE(f.ui.messages, QStringList { duplicate });
        QCOMPARE(f.eventCaptions(), QStringList({ u"/rules"_s, u"/info"_s }));

        // Edit: the command may keep its name, not take another's.
        f.editor.selectEvent(f.editor.sListView2()->topLevelItem(0));
        f.answerCommand({ u"info"_s, {}, {}, CommandUsers::Everyone }, true, &stayed);
        QTest::mouseClick(f.editor.sBitBtn7(), Qt::LeftButton);
        QVERIFY(stayed);
        QCOMPARE(
            f.ui.messages.last(), commandNameMessage(u"info"_s, CommandNameProblem::Duplicate));
        f.answerCommand(
            { u"rules"_s, u"now described"_s, {}, CommandUsers::Everyone }, true, &stayed);
        QTest::mouseClick(f.editor.sBitBtn7(), Qt::LeftButton);
        QVERIFY(!stayed);
        QCOMPARE(f.ui.messages.size(), 2);
        f.editor.sBitBtn3Click();
        QCOMPARE(f.project.document.events()->at(0),
            makeCommandEvent({ u"rules"_s, u"now described"_s, {}, CommandUsers::Everyone },
                { { MessageActionId, writeArgumentField(u"r"_s) } }));
    }

    // Edit and Duplicate of a command or a timer open its settings at once,
    // starting from what it has; Duplicate copies its actions.
    void editAndDuplicateOfACommandOrATimerUseItsSettings()
    {
        Fixture f;
        QVERIFY(f.open(
            projectWithEvents(commandElement(u"rules"_s, actionElement(ReplyActionId, u"r"_s),
                                  u"operators"_s, u"Shows the rules"_s)
                + timerElement(u"300"_s, actionElement(BroadcastActionId, u"t"_s)))));
        QCOMPARE(f.eventCaptions(), QStringList({ u"/rules"_s, every(u"300"_s) }));
        const QStringList replies = f.actionCaptions();

        CommandSettings shown;
        const CommandSettings changed { u"regeln"_s, u"Zeigt die Regeln"_s, u"/regeln"_s,
            CommandUsers::Everyone };
        f.answerCommand(changed, true, nullptr, &shown);
        QTest::mouseClick(f.editor.sBitBtn7(), Qt::LeftButton);
        QCOMPARE(shown,
            (CommandSettings {
                u"rules"_s, u"Shows the rules"_s, u"/rules"_s, CommandUsers::Operators }));
        QCOMPARE(f.opened, QStringList { languageString(u"ttl7") }); // no chooser
        QCOMPARE(f.eventCaptions(), QStringList({ u"/regeln"_s, every(u"300"_s) }));
        QCOMPARE(f.selectedEvent(), u"/regeln"_s);
        QCOMPARE(f.actionCaptions(), replies);

        // The copy needs a name of its own.
        bool stayed = false;
        f.answerCommand(changed, true, &stayed, &shown);
        QTest::mouseClick(f.editor.sBitBtn8(), Qt::LeftButton);
        QVERIFY(stayed);
        QCOMPARE(shown, changed);
        QCOMPARE(f.ui.messages,
            QStringList { commandNameMessage(u"regeln"_s, CommandNameProblem::Duplicate) });
        const CommandSettings copy { u"rules"_s, {}, {}, CommandUsers::Operators };
        f.answerCommand(copy);
        QTest::mouseClick(f.editor.sBitBtn8(), Qt::LeftButton);
        QCOMPARE(f.eventCaptions(), QStringList({ u"/regeln"_s, every(u"300"_s), u"/rules"_s }));
        QCOMPARE(f.selectedEvent(), u"/rules"_s);
        QCOMPARE(f.actionCaptions(), replies);

        f.editor.selectEvent(f.editor.sListView2()->topLevelItem(1));
        const QStringList broadcasts = f.actionCaptions();
        QString seconds;
        f.answerTimer(u"600"_s, true, nullptr, &seconds);
        QTest::mouseClick(f.editor.sBitBtn7(), Qt::LeftButton);
        QCOMPARE(seconds, u"300"_s);
        f.answerTimer(u"30"_s, true, nullptr, &seconds);
        QTest::mouseClick(f.editor.sBitBtn8(), Qt::LeftButton);
        QCOMPARE(seconds, u"600"_s);
        QCOMPARE(f.eventCaptions(),
            QStringList({ u"/regeln"_s, every(u"600"_s), u"/rules"_s, every(u"30"_s) }));
        QCOMPARE(f.actionCaptions(), broadcasts);

        f.editor.sBitBtn3Click();
        const QList<ProjectDocument::Event> events = *f.project.document.events();
        const QList<ProjectDocument::Action> reply
            = { { ReplyActionId, writeArgumentField(u"r"_s) } };
        const QList<ProjectDocument::Action> broadcast
            = { { BroadcastActionId, writeArgumentField(u"t"_s) } };
        QCOMPARE(events,
            QList<ProjectDocument::Event>(
                { makeCommandEvent(changed, reply), makeTimerEvent(600, broadcast),
                    makeCommandEvent(copy, reply), makeTimerEvent(30, broadcast) }));
    }

    // An event becomes or is copied into a command or a timer when its
    // actions may go there; a command becomes no other event with a reply.
    void eventsBecomeCommandsAndTimersWhereTheirActionsMayGo_data()
    {
        QTest::addColumn<int>("button"); // 7 edit, 8 duplicate
        QTest::addColumn<QString>("event"); // the selected event's element
        QTest::addColumn<int>("target"); // the event picked, 1..10
        QTest::addColumn<QString>("refusal"); // the message's key; empty: done
        const QString kick = u"<ev_4>"_s + actionElement(KickActionId, u"k"_s) + u"</ev_4>"_s;
        const QString broadcast
            = u"<ev_4>"_s + actionElement(BroadcastActionId, u"b"_s) + u"</ev_4>"_s;
        const QString reply = commandElement(u"rules"_s, actionElement(ReplyActionId, u"r"_s));
        for (int button : { 7, 8 }) {
            QTest::addRow("sBitBtn%d, kick to a timer", button)
                << button << kick << 10 << u"msg16"_s;
            QTest::addRow("sBitBtn%d, kick to a command", button)
                << button << kick << 9 << QString();
            QTest::addRow("sBitBtn%d, broadcast to a timer", button)
                << button << broadcast << 10 << QString();
            QTest::addRow("sBitBtn%d, reply to ev_1", button) << button << reply << 1 << u"msg35"_s;
            QTest::addRow("sBitBtn%d, reply to a timer", button)
                << button << reply << 10 << u"msg35"_s;
        }
    }
    void eventsBecomeCommandsAndTimersWhereTheirActionsMayGo()
    {
        QFETCH(int, button);
        QFETCH(QString, event);
        QFETCH(int, target);
        QFETCH(QString, refusal);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(event)));
        const QStringList captions = f.eventCaptions();
        const QStringList lines = f.actionCaptions();
        const bool done = refusal.isEmpty();
        if (target == 9)
            f.answerCommand({ u"new"_s, {}, {}, CommandUsers::Everyone }, done);
        else if (target == 10)
            f.answerTimer(u"60"_s, done);
        // The chooser as Edit and Duplicate open it for the other events.
        f.chooser.setWindowTitle(languageString(button == 7 ? u"ttl3" : u"ttl4"));
        bool picked = false;
        QObject::connect(&f.chooser, &TForm2::eventPicked, &f.chooser, [&] { picked = true; });
        f.chooser.AddEvent(evnt(target));
        QVERIFY(picked);
        if (!done) {
            QCOMPARE(f.ui.messages, QStringList { languageString(refusal) });
            QVERIFY(f.opened.isEmpty()); // refused before any settings are asked for
            QCOMPARE(f.eventCaptions(), captions);
            QCOMPARE(f.actionCaptions(), lines);
            QCOMPARE(f.editor.undoStack()->count(), 0);
            return;
        }
        QVERIFY(f.ui.messages.isEmpty());
        const QString caption = target == 9 ? u"/new"_s : every(u"60"_s);
        QCOMPARE(f.eventCaptions(),
            button == 7 ? QStringList { caption } : captions + QStringList { caption });
        QCOMPARE(f.selectedEvent(), caption);
        QCOMPARE(f.actionCaptions(), lines);
        QCOMPARE(f.editor.actionLinesOf(f.editor.selectedEvent()), lines);
        // An edited event leaves no lines behind.
        QCOMPARE(f.lines(4).isEmpty(), button == 7);
    }

    // Add, edit and duplicate work on player events as on plugin events.
    void playerEventsAreAddedEditedAndDuplicated()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        QVERIFY(f.choose(f.editor.sBitBtn5(), 4));
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(3), evnt(1), evnt(4) }));
        QCOMPARE(f.selectedEvent(), evnt(4));
        QCOMPARE(EventScriptEditor::imageIndexOf(f.editor.selectedEvent()), 5);
        QVERIFY(!f.editor.selectedEvent()->icon(0).isNull());

        // A plugin event becomes a player event with its actions.
        f.editor.selectEvent(f.editor.sListView2()->topLevelItem(0));
        const QStringList ev3 = f.lines(3);
        QVERIFY(f.choose(f.editor.sBitBtn7(), 6));
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(6), evnt(1), evnt(4) }));
        QCOMPARE(f.lines(6), ev3);
        QVERIFY(f.lines(3).isEmpty());
        QCOMPARE(EventScriptEditor::imageIndexOf(f.editor.selectedEvent()), 7);

        QVERIFY(f.choose(f.editor.sBitBtn8(), 8));
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(6), evnt(1), evnt(4), evnt(8) }));
        QCOMPARE(f.selectedEvent(), evnt(8));
        QCOMPARE(f.lines(8), ev3);
        QCOMPARE(f.actionCaptions(), ev3);

        QVERIFY(!f.choose(f.editor.sBitBtn5(), 4));
        QCOMPARE(f.ui.messages, QStringList { languageString(u"msg6") });

        f.editor.sBitBtn3Click();
        const auto events = f.project.document.events();
        QCOMPARE(events->size(), 3);
        QCOMPARE(events->at(0).id, u"ev_6"_s);
        QCOMPARE(events->at(1).id, u"ev_1"_s);
        QCOMPARE(events->at(2).id, u"ev_8"_s);
    }

    // Each event of the plugin, player, block, entity and inventory menus is
    // added with its own picture, and only once.
    void everyEventIsAddedFromItsCategoryMenu_data()
    {
        QTest::addColumn<int>("event"); // ev_n
        QTest::addColumn<int>("image");
        const int images[] = { 0, 1, 3, 2, 5, 6, 7, 8, 9, 11, 12, 14, 15, 17, 19, 20 };
        for (int n = 1; n <= 15; ++n) {
            if (n != 9 && n != 10) // the settings dialog comes first for those
                QTest::addRow("ev_%d", n) << n << images[n];
        }
    }
    void everyEventIsAddedFromItsCategoryMenu()
    {
        QFETCH(int, event);
        QFETCH(int, image);
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        const bool present = event == 1 || event == 3;
        QCOMPARE(f.choose(f.editor.sBitBtn5(), event), !present);
        if (present) {
            QCOMPARE(f.ui.messages, QStringList { languageString(u"msg6") });
            QCOMPARE(f.eventCaptions(), QStringList({ evnt(3), evnt(1) }));
            return;
        }
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(3), evnt(1), evnt(event) }));
        QCOMPARE(f.selectedEvent(), evnt(event));
        QCOMPARE(EventScriptEditor::imageIndexOf(f.editor.selectedEvent()), image);
        QCOMPARE(f.editor.selectedEvent()->icon(0).cacheKey(), eventImage(image).cacheKey());
        QCOMPARE(f.editor.undoStack()->count(), 1);

        QVERIFY(!f.choose(f.editor.sBitBtn5(), event));
        QCOMPARE(f.ui.messages, QStringList { languageString(u"msg6") });
        QCOMPARE(f.eventCaptions().size(), 3);
    }

    // Edit and Duplicate carry the actions to and from the block, entity and
    // inventory events where they may go; a project with them reads back as
    // it was saved.
    void listenerEventsAreEditedDuplicatedAndSaved()
    {
        Fixture f;
        const QString cancel = getActionName(CancelActionId);
        QVERIFY(f.open(projectWithEvents(u"<ev_11><actn id=\"7\" args=\"\"/>"_s
            + actionElement(PlayerMessageActionId, u"{block}"_s) + u"</ev_11>"_s)));
        const QStringList lines = f.lines(11);
        QCOMPARE(lines, QStringList({ cancel, actionLine(PlayerMessageActionId, u"{block}"_s) }));
        QCOMPARE(EventScriptEditor::imageIndexOf(f.editor.selectedEvent()), 14);

        QVERIFY(f.choose(f.editor.sBitBtn7(), 12));
        QCOMPARE(f.eventCaptions(), QStringList { evnt(12) });
        QCOMPARE(f.lines(12), lines);
        QVERIFY(f.lines(11).isEmpty());
        QCOMPARE(EventScriptEditor::imageIndexOf(f.editor.selectedEvent()), 15);
        QVERIFY(f.choose(f.editor.sBitBtn8(), 14));
        QVERIFY(f.choose(f.editor.sBitBtn8(), 13));
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(12), evnt(14), evnt(13) }));
        QCOMPARE(f.lines(13), lines);
        QCOMPARE(f.actionCaptions(), lines);
        QVERIFY(f.ui.messages.isEmpty());

        // The join event cannot be cancelled, nor can a timer.
        QVERIFY(!f.choose(f.editor.sBitBtn7(), 4));
        QVERIFY(!f.choose(f.editor.sBitBtn8(), 4));
        const QString joinRefused = actionRefusalMessage(u"ev_4"_s, CancelActionId);
        QVERIFY(joinRefused.contains(evnt(4)));
        QCOMPARE(f.ui.messages, QStringList({ joinRefused, joinRefused }));
        QVERIFY(!f.choose(f.editor.sBitBtn7(), 10));
        QCOMPARE(f.ui.messages.last(), actionRefusalMessage(u"ev_10"_s, CancelActionId));
        QVERIFY(!f.opened.contains(languageString(u"ttl8"))); // refused before the settings
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(12), evnt(14), evnt(13) }));
        QCOMPARE(f.lines(13), lines);

        f.editor.sBitBtn3Click();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"listeners.lvx"_s);
        QVERIFY(f.project.saveAs(path, f.ui));
        Project reopened;
        QVERIFY(reopened.OpenPlugin(path, f.ui));
        const QList<ProjectDocument::Action> actions = { { CancelActionId, QString() },
            { PlayerMessageActionId, writeArgumentField(u"{block}"_s) } };
        QCOMPARE(*reopened.document.events(),
            QList<ProjectDocument::Event>(
                { { u"ev_12"_s, actions }, { u"ev_14"_s, actions }, { u"ev_13"_s, actions } }));
        QVERIFY(f.open(reopened.document.serialize()));
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(12), evnt(14), evnt(13) }));
        QCOMPARE(f.lines(14), lines);
    }

    // Sending to or kicking the player cannot move to an event without one.
    void actionsThatNeedAPlayerStayOnPlayerEvents_data()
    {
        QTest::addColumn<int>("button"); // 7 edit, 8 duplicate
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("event");
        QTest::addColumn<bool>("refused");
        for (int button : { 7, 8 }) {
            QTest::addRow("sBitBtn%d, message to the player to ev_1", button)
                << button << 2 << 1 << true;
            QTest::addRow("sBitBtn%d, kick to ev_3", button) << button << 4 << 3 << true;
            QTest::addRow("sBitBtn%d, kick to ev_5", button) << button << 4 << 5 << false;
            QTest::addRow("sBitBtn%d, broadcast to ev_2", button) << button << 3 << 2 << false;
            QTest::addRow("sBitBtn%d, command to ev_2", button) << button << 5 << 2 << false;
        }
    }
    void actionsThatNeedAPlayerStayOnPlayerEvents()
    {
        QFETCH(int, button);
        QFETCH(int, action);
        QFETCH(int, event);
        QFETCH(bool, refused);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_4>"_s + messageAction(u"hi"_s)
            + actionElement(action, u"{player}"_s) + u"</ev_4>"_s)));
        const QStringList lines = f.lines(4);
        QCOMPARE(lines.size(), 2);
        QVERIFY(
            f.choose(button == 7 ? f.editor.sBitBtn7() : f.editor.sBitBtn8(), event) != refused);
        if (refused) {
            QCOMPARE(f.ui.messages, QStringList { languageString(u"msg16") });
            QCOMPARE(f.eventCaptions(), QStringList { evnt(4) });
            QCOMPARE(f.lines(4), lines);
            QVERIFY(f.lines(event).isEmpty());
        } else {
            QVERIFY(f.ui.messages.isEmpty());
            QCOMPARE(f.lines(event), lines);
        }
    }

    void addAppendsAndSelectsTheNewEvent()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        QVERIFY(f.choose(f.editor.sBitBtn5(), 2));
        QCOMPARE(f.opened, QStringList { languageString(u"ttl2") });
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(3), evnt(1), evnt(2) }));
        QCOMPARE(f.selectedEvent(), evnt(2));
        QVERIFY(f.actionCaptions().isEmpty());
        QVERIFY(f.lines(2).isEmpty());
        QCOMPARE(f.lines(3).size(), 2);
    }

    void editMovesTheActionsAndKeepsThePlace()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        const QByteArray document = f.project.document.serialize();
        const QStringList ev3 = f.lines(3);
        QVERIFY(f.choose(f.editor.sBitBtn7(), 2));
        QCOMPARE(f.opened, QStringList { languageString(u"ttl3") });
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(2), evnt(1) }));
        QCOMPARE(f.selectedEvent(), evnt(2));
        QCOMPARE(f.lines(2), ev3);
        QVERIFY(f.lines(3).isEmpty());
        QCOMPARE(f.actionCaptions(), ev3);
        QCOMPARE(f.project.document.serialize(), document);

        f.editor.sBitBtn3Click();
        QCOMPARE(f.project.document.events()->first().id, u"ev_2"_s);
    }

    void duplicateCopiesTheActionsToANewEvent()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        const QStringList ev3 = f.lines(3);
        QVERIFY(f.choose(f.editor.sBitBtn8(), 2));
        QCOMPARE(f.opened, QStringList { languageString(u"ttl4") });
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(3), evnt(1), evnt(2) }));
        QCOMPARE(f.selectedEvent(), evnt(2));
        QCOMPARE(f.lines(2), ev3);
        QCOMPARE(f.lines(3), ev3);
        QCOMPARE(f.actionCaptions(), ev3);
    }

    void duplicateOfAnEventWithoutActionsWritesNeither()
    {
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_1>"_s + messageAction(u"c"_s) + u"</ev_1>"_s)));
        QVERIFY(f.choose(f.editor.sBitBtn5(), 2));
        QVERIFY(f.choose(f.editor.sBitBtn8(), 3));
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(1), evnt(2), evnt(3) }));
        QVERIFY(f.lines(3).isEmpty());
        f.editor.sBitBtn3Click();
        const auto events = f.project.document.events();
        QCOMPARE(events->size(), 1);
        QCOMPARE(events->first().id, u"ev_1"_s);
    }

    void anExistingEventIsRefusedInEveryMode_data()
    {
        QTest::addColumn<int>("button"); // 5 new, 7 edit, 8 duplicate
        QTest::addColumn<int>("event");
        for (int button : { 5, 7, 8 }) {
            for (int event = 1; event <= 3; ++event)
                QTest::addRow("sBitBtn%d, ev_%d", button, event) << button << event;
        }
    }
    void anExistingEventIsRefusedInEveryMode()
    {
        QFETCH(int, button);
        QFETCH(int, event);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_1>"_s + messageAction(u"1"_s) + u"</ev_1><ev_2>"_s
            + messageAction(u"2"_s) + u"</ev_2><ev_3>"_s + messageAction(u"3"_s) + u"</ev_3>"_s)));
        const QStringList captions = f.eventCaptions();
        QList<QStringList> lines;
        for (int n = 1; n <= 3; ++n)
            lines.append(f.lines(n));
        QPushButton *buttons[] = { f.editor.sBitBtn5(), f.editor.sBitBtn7(), f.editor.sBitBtn8() };
        QVERIFY(!f.choose(buttons[button == 5 ? 0 : button == 7 ? 1 : 2], event));
        QCOMPARE(f.ui.messages, QStringList { languageString(u"msg6") });
        QCOMPARE(f.eventCaptions(), captions);
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(f.lines(n), lines[n - 1]);
    }

    void modesAreToldApartByTheCaption_data()
    {
        // ttl2, ttl3 and ttl4 as the language file gives them (empty: the default).
        QTest::addColumn<QString>("ttl2");
        QTest::addColumn<QString>("ttl3");
        QTest::addColumn<QString>("ttl4");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("no mode") << QString() << QString() << QString() << u"Something else"_s
                                 << QStringList({ u"evnt3"_s, u"evnt1"_s });
        QTest::newRow("edit") << QString() << u"Change"_s << QString() << u"Change"_s
                              << QStringList({ u"evnt2"_s, u"evnt1"_s });
        QTest::newRow("add before edit") << u"Same"_s << u"Same"_s << QString() << u"Same"_s
                                         << QStringList({ u"evnt3"_s, u"evnt1"_s, u"evnt2"_s });
        QTest::newRow("edit before duplicate") << QString() << u"Same"_s << u"Same"_s << u"Same"_s
                                               << QStringList({ u"evnt2"_s, u"evnt1"_s });
        QTest::newRow("duplicate") << QString() << QString() << u"Copy"_s << u"Copy"_s
                                   << QStringList({ u"evnt3"_s, u"evnt1"_s, u"evnt2"_s });
    }
    void modesAreToldApartByTheCaption()
    {
        QFETCH(QString, ttl2);
        QFETCH(QString, ttl3);
        QFETCH(QString, ttl4);
        QFETCH(QString, caption);
        QFETCH(QStringList, events);
        Fixture f;
        if (!ttl2.isEmpty())
            setLanguageString(u"ttl2", ttl2);
        if (!ttl3.isEmpty())
            setLanguageString(u"ttl3", ttl3);
        if (!ttl4.isEmpty())
            setLanguageString(u"ttl4", ttl4);
        QVERIFY(f.open(twoEvents()));
        f.chooser.setWindowTitle(caption);
        f.chooser.AddEvent(evnt(2));
        QStringList expected;
        for (const QString &key : events)
            expected.append(languageString(key));
        QCOMPARE(f.eventCaptions(), expected);
    }
};

QTEST_MAIN(TestEventChooser)
#include "test_eventchooser.moc"
