// Undo and redo on the event script editor: every change is one step, and
// undoing or redoing it puts the page back exactly, selection included.

#include "eventeditorfixture.h"

#include <QAction>
#include <QUndoGroup>
#include <QUndoStack>

using namespace EventEditorTest;

namespace {

// What the page shows and holds, line by line, for comparisons that name
// what differs.
QStringList pageOf(Fixture &f)
{
    QStringList page { u"events: "_s + f.eventCaptions().join(u" | "_s) };
    for (int n = 1; n <= 8; ++n) {
        if (!f.lines(n).isEmpty())
            page.append(u"ev_%1: "_s.arg(n) + f.lines(n).join(u" | "_s));
    }
    // A command's or a timer's settings and lines.
    const QTreeWidget *events = f.editor.sListView2();
    for (int row = 0; row < events->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = events->topLevelItem(row);
        const ProjectDocument::Event settings = EventScriptEditor::serverEventOf(item);
        if (settings.id.isEmpty())
            continue;
        QStringList attributes;
        for (const auto &[name, value] : settings.attributes)
            attributes.append(name + u'=' + value);
        page.append(u"%1 %2 (%3): "_s.arg(row).arg(settings.id, attributes.join(u' '))
            + f.editor.actionLinesOf(item).join(u" | "_s));
    }
    page.append(u"selected event: "_s + f.selectedEvent());
    page.append(u"actions: "_s + f.actionCaptions().join(u" | "_s));
    const QList<QTreeWidgetItem *> actions = f.editor.sListView1()->selectedItems();
    page.append(u"selected action: "_s
        + (actions.size() == 1 ? actions.first()->text(0) : u"<%1>"_s.arg(actions.size())));
    return page;
}

// Each event's line list equals what the action list shows for it, and an
// event that is not in the list has no lines.
void checkLinesMatchTheLists(Fixture &f)
{
    const QStringList events = f.eventCaptions();
    for (int n = 1; n <= 8; ++n) {
        if (!events.contains(evnt(n)))
            QVERIFY2(f.lines(n).isEmpty(), qPrintable(evnt(n)));
    }
    if (const QTreeWidgetItem *selected = f.editor.selectedEvent())
        QCOMPARE(f.actionCaptions(), f.editor.actionLinesOf(selected));
    else
        QVERIFY(f.actionCaptions().isEmpty());
}

// ev_3 with a, b and c, then ev_1 with d.
QByteArray threeAndOne()
{
    return projectWithEvents(u"<ev_3>"_s + messageAction(u"a"_s) + messageAction(u"b"_s)
        + messageAction(u"c"_s) + u"</ev_3><ev_1>"_s + messageAction(u"d"_s) + u"</ev_1>"_s);
}

// ev_1 with d, /rules with the replies r and s, a timer of 300 s with t.
QByteArray withServerEvents()
{
    return projectWithEvents(u"<ev_1>"_s + messageAction(u"d"_s) + u"</ev_1>"_s
        + commandElement(
            u"rules"_s, actionElement(ReplyActionId, u"r"_s) + actionElement(ReplyActionId, u"s"_s))
        + timerElement(u"300"_s, actionElement(BroadcastActionId, u"t"_s)));
}

void pressKey(Fixture &f, QWidget *list, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    f.page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.page));
    list->setFocus();
    QTest::keyClick(list, key, modifiers);
}

// Drags the action at row from with the mouse and drops it on the middle of
// the row at.
void dragAction(Fixture &f, int from, int at)
{
    ActionListView *list = f.editor.sListView1();
    QTRY_VERIFY(list->visualItemRect(list->topLevelItem(at)).isValid());
    const QMimeData *data = Fixture::dragWithMouse(
        list->viewport(), list, list->visualItemRect(list->topLevelItem(from)).center());
    QVERIFY(data);
    const QPoint point = list->visualItemRect(list->topLevelItem(at)).bottomLeft() + QPoint(4, -1);
    QDragEnterEvent enter(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &move);
    QDropEvent drop(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
    QVERIFY(drop.isAccepted());
}

void trigger(QMenu *menu, const QString &command)
{
    auto *action = menu->findChild<QAction *>(command);
    if (!action) // a menu shows its list's own actions
        action = menu->parent()->findChild<QAction *>(command);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    action->trigger();
}

} // namespace

class TestEventScriptUndo : public QObject
{
    Q_OBJECT

private:
    // Makes the change that step names, the way a user makes it.
    void change(Fixture &f, const QString &step)
    {
        ActionListView *list = f.editor.sListView1();
        if (step == u"add event"_s) {
            QVERIFY(f.choose(f.editor.sBitBtn5(), 2));
        } else if (step == u"change event"_s) {
            QVERIFY(f.choose(f.editor.sBitBtn7(), 2));
        } else if (step == u"duplicate event"_s) {
            QVERIFY(f.choose(f.editor.sBitBtn8(), 5));
        } else if (step == u"delete event"_s) {
            f.editor.updateEventButtons();
            QTest::mouseClick(f.editor.sBitBtn6(), Qt::LeftButton);
        } else if (step == u"move event down by key"_s) {
            pressKey(f, f.editor.sListView2(), Qt::Key_Down, Qt::ControlModifier);
        } else if (step == u"move event up by menu"_s) {
            trigger(f.editor.eventMenu(), u"eventMoveUp"_s);
        } else if (step == u"add action from the palette"_s) {
            f.addMessage(u"new"_s);
        } else if (step == u"change action by key"_s) {
            f.answerDialog(u"changed"_s, true);
            pressKey(f, list, Qt::Key_Return);
            QTRY_COMPARE(f.opened.size(), 1);
        } else if (step == u"delete action by key"_s) {
            pressKey(f, list, Qt::Key_Delete);
        } else if (step == u"delete action by menu"_s) {
            trigger(f.editor.actionMenu(), u"actionDelete"_s);
        } else if (step == u"move action up by key"_s) {
            pressKey(f, list, Qt::Key_Up, Qt::ControlModifier);
        } else if (step == u"move action down by menu"_s) {
            trigger(f.editor.actionMenu(), u"actionMoveDown"_s);
        } else if (step == u"move action by drag"_s) {
            dragAction(f, 0, 2);
        } else if (step == u"add command"_s) {
            f.answerCommand({ u"info"_s, u"About"_s, {}, CommandUsers::Everyone });
            QVERIFY(f.choose(f.editor.sBitBtn5(), 9));
        } else if (step == u"add timer"_s) {
            f.answerTimer(u"60"_s);
            QVERIFY(f.choose(f.editor.sBitBtn5(), 10));
        } else if (step == u"event into a command"_s) {
            f.answerCommand({ u"start"_s, {}, {}, CommandUsers::Operators });
            QVERIFY(f.choose(f.editor.sBitBtn7(), 9));
        } else if (step == u"event copied into a timer"_s) {
            f.answerTimer(u"5"_s);
            QVERIFY(f.choose(f.editor.sBitBtn8(), 10));
        } else if (step == u"change command"_s || step == u"duplicate command"_s) {
            f.answerCommand({ u"info"_s, {}, u"/info"_s, CommandUsers::Operators });
            f.editor.updateEventButtons();
            QTest::mouseClick(
                step == u"change command"_s ? f.editor.sBitBtn7() : f.editor.sBitBtn8(),
                Qt::LeftButton);
        } else if (step == u"change timer"_s || step == u"duplicate timer"_s) {
            f.answerTimer(u"600"_s);
            f.editor.updateEventButtons();
            QTest::mouseClick(step == u"change timer"_s ? f.editor.sBitBtn7() : f.editor.sBitBtn8(),
                Qt::LeftButton);
        } else {
            QFAIL("no such step");
        }
    }

    // Opens threeAndOne() (or withServerEvents()) with the event at row
    // event and the action at row action selected (-1: none).
    static bool openWithSelection(Fixture &f, int event, int action, bool serverEvents = false)
    {
        if (!f.open(serverEvents ? withServerEvents() : threeAndOne()))
            return false;
        if (event < 0) {
            f.editor.sListView2()->clearSelection();
            f.editor.sListView2()->setCurrentItem(nullptr);
        } else {
            f.editor.selectEvent(f.editor.sListView2()->topLevelItem(event));
        }
        if (QTreeWidgetItem *item = f.editor.sListView1()->topLevelItem(action)) {
            f.editor.sListView1()->setCurrentItem(item);
            item->setSelected(true);
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase() { loadDefaultStrings(); }

    void eachStepUndoesAndRedoes_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("event"); // selected first; -1 none
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("name"); // the step's name
        QTest::newRow("add event") << u"add event"_s << -1 << -1 << u"step2"_s;
        QTest::newRow("change event") << u"change event"_s << 0 << 1 << u"step3"_s;
        QTest::newRow("duplicate event") << u"duplicate event"_s << 1 << 0 << u"step4"_s;
        QTest::newRow("delete event") << u"delete event"_s << 0 << 2 << u"step5"_s;
        QTest::newRow("move event down by key")
            << u"move event down by key"_s << 0 << 1 << u"step6"_s;
        QTest::newRow("move event up by menu")
            << u"move event up by menu"_s << 1 << 0 << u"step6"_s;
        QTest::newRow("add action from the palette")
            << u"add action from the palette"_s << 0 << 1 << u"step7"_s;
        QTest::newRow("change action by key") << u"change action by key"_s << 0 << 1 << u"step8"_s;
        QTest::newRow("delete action by key") << u"delete action by key"_s << 0 << 0 << u"step9"_s;
        QTest::newRow("delete action by menu")
            << u"delete action by menu"_s << 0 << 2 << u"step9"_s;
        QTest::newRow("move action up by key")
            << u"move action up by key"_s << 0 << 2 << u"step10"_s;
        QTest::newRow("move action down by menu")
            << u"move action down by menu"_s << 0 << 0 << u"step10"_s;
        QTest::newRow("move action by drag") << u"move action by drag"_s << 0 << 0 << u"step10"_s;
    }

    // The same for commands and timers, on withServerEvents().
    void eachStepOfCommandsAndTimersUndoesAndRedoes_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("event"); // selected first; -1 none
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("name"); // the step's name
        QTest::newRow("add command") << u"add command"_s << -1 << -1 << u"step2"_s;
        QTest::newRow("add timer") << u"add timer"_s << 0 << 0 << u"step2"_s;
        QTest::newRow("event into a command") << u"event into a command"_s << 0 << 0 << u"step3"_s;
        QTest::newRow("event copied into a timer")
            << u"event copied into a timer"_s << 0 << -1 << u"step4"_s;
        QTest::newRow("change command") << u"change command"_s << 1 << 1 << u"step3"_s;
        QTest::newRow("duplicate command") << u"duplicate command"_s << 1 << 0 << u"step4"_s;
        QTest::newRow("change timer") << u"change timer"_s << 2 << 0 << u"step3"_s;
        QTest::newRow("duplicate timer") << u"duplicate timer"_s << 2 << -1 << u"step4"_s;
        QTest::newRow("delete command") << u"delete event"_s << 1 << 0 << u"step5"_s;
        QTest::newRow("move timer up") << u"move event up by menu"_s << 2 << 0 << u"step6"_s;
        QTest::newRow("add action to a command")
            << u"add action from the palette"_s << 1 << -1 << u"step7"_s;
        QTest::newRow("change action of a timer")
            << u"change action by key"_s << 2 << 0 << u"step8"_s;
        QTest::newRow("delete action of a command")
            << u"delete action by key"_s << 1 << 1 << u"step9"_s;
        QTest::newRow("move action of a command")
            << u"move action up by key"_s << 1 << 1 << u"step10"_s;
    }
    void eachStepOfCommandsAndTimersUndoesAndRedoes()
    {
        QFETCH(QString, step);
        QFETCH(int, event);
        QFETCH(int, action);
        QFETCH(QString, name);
        Fixture f;
        QVERIFY(openWithSelection(f, event, action, true));
        const QStringList before = pageOf(f);
        change(f, step);
        const QStringList after = pageOf(f);
        QVERIFY(after != before);
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.editor.undoStack()->count(), 1);
        QCOMPARE(f.editor.undoStack()->undoText(), languageString(name));
        checkLinesMatchTheLists(f);
        const QList<ProjectDocument::Event> written = f.editor.currentEvents();
        for (int round = 0; round < 2; ++round) {
            f.editor.undo();
            QCOMPARE(pageOf(f), before);
            checkLinesMatchTheLists(f);
            QVERIFY(!f.editor.hasUncommittedEdits());
            f.editor.redo();
            QCOMPARE(pageOf(f), after);
            checkLinesMatchTheLists(f);
            QCOMPARE(f.editor.currentEvents(), written);
        }
    }
    void eachStepUndoesAndRedoes()
    {
        QFETCH(QString, step);
        QFETCH(int, event);
        QFETCH(int, action);
        QFETCH(QString, name);
        Fixture f;
        QVERIFY(openWithSelection(f, event, action));
        QUndoStack *stack = f.editor.undoStack();
        QCOMPARE(stack->count(), 0);
        const QStringList before = pageOf(f);

        change(f, step);
        const QStringList after = pageOf(f);
        QVERIFY(after != before);
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->undoText(), languageString(name));
        checkLinesMatchTheLists(f);

        for (int round = 0; round < 2; ++round) {
            f.editor.undo();
            QCOMPARE(pageOf(f), before);
            checkLinesMatchTheLists(f);
            QVERIFY(!stack->canUndo());
            QCOMPARE(stack->redoText(), languageString(name));

            f.editor.redo();
            QCOMPARE(pageOf(f), after);
            checkLinesMatchTheLists(f);
            QVERIFY(!stack->canRedo());
        }
    }

    void okAfterUndoStoresTheUndoneState()
    {
        Fixture f;
        QVERIFY(f.open(threeAndOne()));
        const QList<ProjectDocument::Event> opened = *f.project.document.events();
        QVERIFY(f.choose(f.editor.sBitBtn7(), 2)); // ev_3 becomes ev_2
        f.addMessage(u"more"_s);
        f.editor.sBitBtn6Click(); // ev_2 deleted
        QCOMPARE(f.editor.undoStack()->count(), 3);

        // The deletion undone: ev_2 with the added action, in ev_3's place.
        f.editor.undo();
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(2), evnt(1) }));
        QCOMPARE(f.selectedEvent(), evnt(2));
        f.editor.undo();
        f.editor.sBitBtn3Click();
        const QList<ProjectDocument::Event> stored = *f.project.document.events();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).id, u"ev_2"_s);
        QCOMPARE(stored.at(0).actions, opened.at(0).actions);
        QCOMPARE(stored.at(1), opened.at(1));
    }

    void undoingEverythingLeavesNothingToCommit()
    {
        Fixture f;
        QVERIFY(f.open(threeAndOne()));
        const QByteArray document = f.project.document.serialize();
        f.editor.sBitBtn6Click();
        QVERIFY(f.choose(f.editor.sBitBtn5(), 4));
        f.addMessage(u"hi {player}"_s);
        QVERIFY(f.editor.hasUncommittedEdits());
        while (f.editor.undoStack()->canUndo())
            f.editor.undo();
        QVERIFY(!f.editor.hasUncommittedEdits());
        f.editor.sBitBtn3Click();
        QCOMPARE(f.project.document.serialize(), document);
    }

    void cancelAfterEditsAndUndosStoresNothing()
    {
        Fixture f;
        QVERIFY(f.open(threeAndOne()));
        const QByteArray document = f.project.document.serialize();
        f.addMessage(u"one"_s);
        f.addMessage(u"two"_s);
        f.editor.undo();
        QVERIFY(f.editor.hasUncommittedEdits());
        f.editor.sBitBtn4Click();
        QCOMPARE(f.project.document.serialize(), document);
    }

    void aNewStepDropsTheStepsUndone()
    {
        Fixture f;
        QVERIFY(f.open(threeAndOne()));
        f.addMessage(u"one"_s);
        f.editor.undo();
        QVERIFY(f.editor.undoStack()->canRedo());
        f.editor.moveSelectedEvent(1);
        QVERIFY(!f.editor.undoStack()->canRedo());
        QCOMPARE(f.editor.undoStack()->count(), 1);
        QCOMPARE(f.editor.undoStack()->undoText(), languageString(u"step6"));
    }

    // What changes nothing is no step: an action confirmed unchanged, a move
    // past the end, a refused pick.
    void noChangeIsNoStep()
    {
        Fixture f;
        QVERIFY(openWithSelection(f, 0, 0));
        f.answerDialog(u"a"_s, true);
        pressKey(f, f.editor.sListView1(), Qt::Key_Return);
        QTRY_COMPARE(f.opened.size(), 1);
        f.editor.moveSelectedEvent(-1);
        f.editor.moveSelectedAction(-1);
        QVERIFY(!f.choose(f.editor.sBitBtn5(), 1)); // already there
        QCOMPARE(f.ui.messages, QStringList { languageString(u"msg6") });
        QCOMPARE(f.editor.undoStack()->count(), 0);
    }

    void stackIsEmptyWhenThePageOpensAgain_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("after OK") << true;
        QTest::newRow("after Cancel") << false;
    }
    void stackIsEmptyWhenThePageOpensAgain()
    {
        QFETCH(bool, ok);
        Fixture f;
        QUndoGroup group;
        group.addStack(f.editor.undoStack());
        QCOMPARE(group.activeStack(), nullptr);
        QVERIFY(f.open(threeAndOne()));
        QCOMPARE(group.activeStack(), f.editor.undoStack());
        f.addMessage(u"one"_s);
        f.editor.undo();
        QVERIFY(group.canRedo());
        if (ok)
            f.editor.sBitBtn3Click();
        else
            f.editor.sBitBtn4Click();
        QCOMPARE(group.activeStack(), nullptr);
        QCOMPARE(f.editor.undoStack()->count(), 0);

        f.editor.OpenPhpScript();
        QCOMPARE(group.activeStack(), f.editor.undoStack());
        QCOMPARE(f.editor.undoStack()->count(), 0);
        QVERIFY(!group.canUndo() && !group.canRedo());
    }

    void eventMenuMovesOnlyWhereThereIsRoom_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::newRow("first") << 0 << false << true;
        QTest::newRow("last") << 1 << true << false;
        QTest::newRow("none") << -1 << false << false;
    }
    void eventMenuMovesOnlyWhereThereIsRoom()
    {
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(bool, down);
        Fixture f;
        setLanguageString(u"btn16", u"Up"_s);
        f.editor.UpdateStringsLanguage();
        QVERIFY(openWithSelection(f, row, -1));
        QMenu *menu = f.editor.eventMenu();
        // Move up and Move down close the menu.
        QList<QAction *> moves;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                moves.append(action);
        }
        moves = moves.mid(moves.size() - 2);
        QStringList captions;
        for (const QAction *action : moves)
            captions.append(withoutAccessKey(action->text()));
        QCOMPARE(captions, QStringList({ u"Up"_s, languageString(u"btn17") }));
        QCOMPARE(moves.at(0)->isEnabled(), up);
        QCOMPARE(moves.at(1)->isEnabled(), down);
    }
};

QTEST_MAIN(TestEventScriptUndo)
#include "test_eventscriptundo.moc"
