#include "eventeditorfixture.h"

using namespace EventEditorTest;

class TestEventChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pluginAndPlayerEventsCategoriesWork_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("plugin") << u"sBitBtn1"_s << QRect(0, 0, 154, 33) << true;
        QTest::newRow("entity") << u"sBitBtn5"_s << QRect(154, 0, 154, 33) << false;
        QTest::newRow("player") << u"sBitBtn2"_s << QRect(0, 31, 154, 33) << true;
        QTest::newRow("block") << u"sBitBtn3"_s << QRect(154, 31, 154, 33) << false;
        QTest::newRow("inventory") << u"sBitBtn6"_s << QRect(0, 64, 154, 31) << false;
        QTest::newRow("server") << u"sBitBtn4"_s << QRect(0, 95, 154, 33) << false;
    }
    void pluginAndPlayerEventsCategoriesWork()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, enabled);
        loadDefaultStrings();
        TForm2 chooser;
        chooser.show();
        QCOMPARE(chooser.size(), QSize(307, 126));
        const auto *button = chooser.findChild<QPushButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->geometry(), geometry);
        QCOMPARE(button->isEnabled(), enabled);
        QVERIFY(!button->text().isEmpty());
        QCOMPARE(!button->icon().isNull(), enabled);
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

    void playerEventsMenuShowsTheFivePlayerEvents()
    {
        Fixture f;
        f.chooser.show();
        // After the plugin events, so that no item of that menu stays.
        QTest::mouseClick(f.chooser.findChild<QPushButton *>(u"sBitBtn1"_s), Qt::LeftButton);
        f.chooser.PopupMenu1()->close();
        QTest::mouseClick(f.chooser.findChild<QPushButton *>(u"sBitBtn2"_s), Qt::LeftButton);
        QMenu *menu = f.chooser.PopupMenu1();
        QVERIFY(menu->isVisible());
        QStringList shown;
        for (const QAction *item : menu->actions()) {
            if (!item->isVisible())
                continue;
            shown.append(item->objectName() + u"="_s + item->text());
            QVERIFY(!item->icon().isNull());
        }
        // Each with its access key.
        QCOMPARE(shown,
            QStringList({ u"N1=&При Входе Игрока"_s, u"N2=П&ри Выходе Игрока"_s,
                u"N3=Пр&и Сообщении Игрока в Чат"_s, u"N4=При &Смерти Игрока"_s,
                u"N5=При &Возрождении Игрока"_s }));
        menu->close();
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
