#include "eventeditorfixture.h"

#include "events/ui/eventimages.h"
#include "i18n/placeholders.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QUndoStack>

#include <algorithm>
#include <optional>

using namespace EventEditorTest;

namespace {

// Events as "id:args,args;..." for short comparisons.
QString eventsOf(const QList<ProjectDocument::Event> &events)
{
    QStringList parts;
    for (const ProjectDocument::Event &event : events) {
        QStringList actions;
        for (const ProjectDocument::Action &action : event.actions)
            actions.append(QString::number(action.id.value_or(-1)) + u"="_s
                + getArgumentValue(action.args, 1));
        parts.append(event.id + u":"_s + actions.join(u","_s));
    }
    return parts.join(u";"_s);
}

// The list has placed its rows: the last one has its place across the
// whole width that the list shows.
bool rowsPlaced(const QTreeWidget *list)
{
    const int count = list->topLevelItemCount();
    if (count == 0)
        return true;
    const QRect last = list->visualItemRect(list->topLevelItem(count - 1));
    return !last.isEmpty() && last.width() == list->viewport()->width();
}

QString eventsOf(ProjectDocument &document)
{
    const auto events = document.events();
    return events ? eventsOf(*events) : u"<none>"_s;
}

// A list's picture as the list draws it on its base colour.
QImage pictureOnBase(const QIcon &icon, const QColor &base)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(base);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, icon.pixmap(16, 16));
    return image;
}

bool holdsImage(const QImage &shown, const QImage &part)
{
    const QImage big = shown.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + part.height() <= big.height(); ++y) {
        for (int x = 0; x + part.width() <= big.width(); ++x) {
            if (big.copy(x, y, part.width(), part.height()) == part)
                return true;
        }
    }
    return false;
}

// What the list says across its viewport now; empty while it says nothing.
QString shownHint(const HintListView *list)
{
    return list->isPlaceholderShown() ? list->placeholderText() : QString();
}

} // namespace

class TestEventScriptEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensEventsWithTheirLines()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(3), evnt(1) }));
        QCOMPARE(f.selectedEvent(), evnt(3));
        const QStringList ev3 = { messageLine(u"a"_s), messageLine(u"b"_s) };
        QCOMPARE(f.actionCaptions(), ev3);
        QCOMPARE(f.lines(3), ev3);
        QCOMPARE(f.lines(1), QStringList { messageLine(u"c"_s) });
        QVERIFY(f.ui.errors.isEmpty());

        f.editor.sListView2()->setCurrentItem(f.editor.sListView2()->topLevelItem(1));
        QCOMPARE(f.actionCaptions(), QStringList { messageLine(u"c"_s) });
    }

    void emptyProjectOpensWithOnlyPageButtons()
    {
        Fixture f;
        f.editor.OpenPhpScript();
        QVERIFY(f.editor.isOpen());
        f.editor.updateEventButtons();
        QVERIFY(f.eventCaptions().isEmpty());
        QVERIFY(f.actionCaptions().isEmpty());
        for (QPushButton *button :
            { f.editor.sBitBtn3(), f.editor.sBitBtn4(), f.editor.sBitBtn5() })
            QVERIFY(button->isVisible() && button->isEnabled());
        for (QPushButton *button :
            { f.editor.sBitBtn6(), f.editor.sBitBtn7(), f.editor.sBitBtn8() })
            QVERIFY(button->isVisible() && !button->isEnabled());

        f.editor.sBitBtn4Click();
        QVERIFY(!f.editor.isOpen());
        QVERIFY(!f.editor.sListView1()->isVisible() && !f.editor.sPageControl1()->isEnabled());
    }

    void okKeepsListOrderThroughSaveAndReopen()
    {
        Fixture f;
        f.editor.OpenPhpScript();
        QVERIFY(f.choose(f.editor.sBitBtn5(), 3));
        f.addMessage(u"bye"_s);
        QVERIFY(f.choose(f.editor.sBitBtn5(), 1));
        f.addMessage(u"hi"_s);
        QTest::mouseClick(f.editor.sBitBtn3(), Qt::LeftButton);
        QVERIFY(!f.editor.isOpen());
        QCOMPARE(eventsOf(f.project.document), u"ev_3:1=bye;ev_1:1=hi"_s);
        for (const QStringList &lines : f.editor.EventsList)
            QVERIFY(lines.isEmpty());

        QTemporaryDir dir;
        const QString path = dir.filePath(u"order.lvx"_s);
        QVERIFY(f.project.saveAs(path, f.ui));
        Project reopened;
        QVERIFY(reopened.OpenPlugin(path, f.ui));
        QVERIFY(f.open(reopened.document.serialize()));
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(3), evnt(1) }));
        QCOMPARE(f.lines(3), QStringList { messageLine(u"bye"_s) });
        QCOMPARE(f.lines(1), QStringList { messageLine(u"hi"_s) });
    }

    void okWritesEveryActionAsActn()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        f.editor.sBitBtn3Click();
        const QByteArray written = f.project.document.serialize();
        QVERIFY(!written.contains("<note"));
        QCOMPARE(written.count("<actn "), 3);
        QCOMPARE(eventsOf(f.project.document), u"ev_3:1=a,1=b;ev_1:1=c"_s);
    }

    // OK stores what follows the display name, however either is made up.
    void okKeepsStoredArguments_data()
    {
        QTest::addColumn<QString>("name"); // fnct1; empty: the default
        QTest::addColumn<QString>("args");
        const QString hello = writeArgumentField(u"Hello"_s);
        QTest::newRow("a message") << QString() << hello;
        QTest::newRow("no separator") << QString() << u"plain"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("separator in the name") << u"Print\u2063x"_s << hello;
        QTest::newRow("field in the name") << u"Say\u2063:[it]\u2063"_s << hello;
    }
    void okKeepsStoredArguments()
    {
        QFETCH(QString, name);
        QFETCH(QString, args);
        Fixture f;
        if (!name.isEmpty())
            setLanguageString(u"fnct1", name);
        QString stored = args;
        stored.replace(u'\u2063', u"&#8291;"_s);
        QVERIFY(
            f.open(projectWithEvents(u"<ev_1><actn id=\"1\" args=\"%1\"/></ev_1>"_s.arg(stored))));
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(f.actionCaptions(), QStringList { languageString(u"fnct1") + args });
            f.editor.sBitBtn3Click();
            const auto events = f.project.document.events();
            QVERIFY(events && events->size() == 1 && events->first().actions.size() == 1);
            QCOMPARE(events->first().actions.first().args, args);
            f.editor.OpenPhpScript();
        }
    }

    void eventWithoutActionsIsNotWritten()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        QVERIFY(f.choose(f.editor.sBitBtn5(), 2));
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(3), evnt(1), evnt(2) }));
        f.editor.sBitBtn3Click();
        QCOMPARE(eventsOf(f.project.document), u"ev_3:1=a,1=b;ev_1:1=c"_s);

        f.editor.OpenPhpScript();
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(3), evnt(1) }));
    }

    void cancelLeavesTheDocumentByteIdentical()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        const QByteArray before = f.project.document.serialize();

        QVERIFY(f.choose(f.editor.sBitBtn7(), 2)); // ev_3 becomes ev_2
        f.addMessage(u"more"_s);
        QVERIFY(f.choose(f.editor.sBitBtn8(), 3)); // ev_2 duplicated as ev_3
        f.editor.sListView2()->setCurrentItem(f.editor.sListView2()->topLevelItem(1));
        f.editor.sBitBtn6Click(); // ev_1 deleted
        QCOMPARE(f.eventCaptions(), QStringList({ evnt(2), evnt(3) }));

        QTest::mouseClick(f.editor.sBitBtn4(), Qt::LeftButton);
        QVERIFY(!f.editor.isOpen());
        QCOMPARE(f.project.document.serialize(), before);
        QVERIFY(f.eventCaptions().isEmpty() && f.actionCaptions().isEmpty());
        for (const QStringList &lines : f.editor.EventsList)
            QVERIFY(lines.isEmpty());
    }

    void uncommittedEditsAreWhatOkWouldChange()
    {
        Fixture f;
        QVERIFY(!f.editor.hasUncommittedEdits());
        QVERIFY(f.open(twoEvents()));
        QVERIFY(!f.editor.hasUncommittedEdits());
        // OK does not write an event without actions.
        QVERIFY(f.choose(f.editor.sBitBtn5(), 2));
        QVERIFY(!f.editor.hasUncommittedEdits());
        f.addMessage(u"new"_s);
        QVERIFY(f.editor.hasUncommittedEdits());
        f.editor.sBitBtn4Click();
        QVERIFY(!f.editor.hasUncommittedEdits());

        f.editor.OpenPhpScript();
        QVERIFY(!f.editor.hasUncommittedEdits());
        f.editor.sBitBtn6Click(); // ev_3 deleted
        QVERIFY(f.editor.hasUncommittedEdits());
        f.editor.sBitBtn3Click();
        QVERIFY(!f.editor.hasUncommittedEdits());
        QCOMPARE(eventsOf(f.project.document), u"ev_1:1=c"_s);
    }

    // Read without writing, and told after every change.
    void currentEventsAreWhatOkWouldWrite()
    {
        Fixture f;
        QSignalSpy changed(&f.editor, &EventScriptEditor::workingCopyChanged);
        QVERIFY(f.open(twoEvents()));
        QVERIFY(!changed.isEmpty());
        const QByteArray stored = f.project.document.serialize();
        QCOMPARE(eventsOf(f.editor.currentEvents()), u"ev_3:1=a,1=b;ev_1:1=c"_s);

        const auto step = [&](const std::function<void()> &edit, const QString &expected) {
            changed.clear();
            edit();
            QVERIFY(!changed.isEmpty());
            QCOMPARE(eventsOf(f.editor.currentEvents()), expected);
        };
        step([&] { f.addMessage(u"d"_s); }, u"ev_3:1=a,1=b,1=d;ev_1:1=c"_s);
        step([&] { QVERIFY(f.choose(f.editor.sBitBtn7(), 2)); }, u"ev_2:1=a,1=b,1=d;ev_1:1=c"_s);
        step([&] { QVERIFY(f.choose(f.editor.sBitBtn8(), 3)); },
            u"ev_2:1=a,1=b,1=d;ev_1:1=c;ev_3:1=a,1=b,1=d"_s);
        step(
            [&] {
                f.editor.sListView1()->setCurrentItem(f.editor.sListView1()->topLevelItem(0));
                f.editor.moveSelectedAction(1);
            },
            u"ev_2:1=a,1=b,1=d;ev_1:1=c;ev_3:1=b,1=a,1=d"_s);
        step([&] { f.editor.deleteSelectedAction(); }, u"ev_2:1=a,1=b,1=d;ev_1:1=c;ev_3:1=b,1=d"_s);
        step([&] { f.editor.sBitBtn6Click(); }, u"ev_2:1=a,1=b,1=d;ev_1:1=c"_s);
        QCOMPARE(f.project.document.serialize(), stored);

        const QString current = eventsOf(f.editor.currentEvents());
        step([&] { f.editor.sBitBtn3Click(); }, QString());
        QCOMPARE(eventsOf(f.project.document), current);
    }

    void deleteRemovesTheEventWithItsActions()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        QCOMPARE(f.selectedEvent(), evnt(3));
        QTest::mouseClick(f.editor.sBitBtn6(), Qt::LeftButton);
        QCOMPARE(f.eventCaptions(), QStringList { evnt(1) });
        QVERIFY(f.lines(3).isEmpty());
        QCOMPARE(f.lines(1).size(), 1);
        QCOMPARE(f.selectedEvent(), QString());
        QVERIFY(f.actionCaptions().isEmpty());
        f.editor.updateEventButtons();
        QVERIFY(!f.editor.sBitBtn6()->isEnabled());

        f.editor.sBitBtn3Click();
        QCOMPARE(eventsOf(f.project.document), u"ev_1:1=c"_s);
    }

    void dropNeedsASelectedEventAndThePaletteImage_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("told"); // the hint the list then shows
        QTest::newRow("palette image, event selected") << true << u"sImage1"_s << true << QString();
        QTest::newRow("palette image, no event") << false << u"sImage1"_s << false << u"msg13"_s;
        QTest::newRow("unknown source") << true << u"sBitBtn3"_s << false << QString();
        QTest::newRow("no such palette item") << true << u"sImage6"_s << false << QString();
    }
    void dropNeedsASelectedEventAndThePaletteImage()
    {
        QFETCH(bool, selected);
        QFETCH(QString, source);
        QFETCH(bool, accepted);
        QFETCH(QString, told);
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        if (!selected)
            f.editor.sListView2()->clearSelection();
        const QStringList before = f.actionCaptions();

        f.answerDialog(u"new"_s, accepted); // cancels a dialog that must not open
        QCOMPARE(f.dragAndDrop(source), accepted);
        if (accepted) {
            QCOMPARE(f.opened, QStringList { languageString(u"fnct1") });
            QCOMPARE(f.actionCaptions(), before + QStringList { messageLine(u"new"_s) });
            QCOMPARE(f.lines(3), f.actionCaptions());
        } else {
            QVERIFY(f.opened.isEmpty());
            QCOMPARE(f.actionCaptions(), before);
        }
        QCOMPARE(ElementId, -1);
        const QString text = told.isEmpty() ? QString() : languageString(told);
        QCOMPARE(shownHint(f.editor.sListView1()), text);
        if (!selected) {
            // Picking an event puts its actions where the text was.
            f.editor.selectEvent(f.editor.sListView2()->topLevelItem(0));
            QCOMPARE(shownHint(f.editor.sListView1()), QString());
        }
    }

    // The tabs in order, each with its actions in palette order and its
    // caption; the hints name the actions, also after a language switch.
    void paletteTabsHoldTheirActions()
    {
        Fixture f;
        const struct
        {
            QWidget *page;
            QString name;
            QString captionKey;
            QList<int> actions;
        } pages[] = {
            { f.editor.sTabSheet1(), u"sTabSheet1"_s, u"pgs1"_s, { MessageActionId } },
            { f.editor.Players(), u"Players"_s, u"pgs2"_s,
                { PlayerMessageActionId, BroadcastActionId, KickActionId, CommandActionId,
                    TitleActionId, PopupActionId, EffectActionId, SpawnTeleportActionId } },
            { f.editor.Commands(), u"Commands"_s, u"pgs6"_s, { ReplyActionId } },
            { f.editor.Conditions(), u"Conditions"_s, u"pgs5"_s,
                { CancelActionId, PermissionConditionId, NoPermissionConditionId,
                    TextConditionId } },
        };
        QTabWidget *palette = f.editor.sPageControl1();
        QCOMPARE(palette->count(), 4);
        QList<int> shown;
        for (int tab = 0; tab < 4; ++tab) {
            const auto &page = pages[tab];
            QCOMPARE(palette->widget(tab), page.page);
            QCOMPARE(page.page->objectName(), page.name);
            QCOMPARE(palette->tabText(tab), languageString(page.captionKey));
            QStringList names;
            for (const PaletteImage *item :
                page.page->findChildren<PaletteImage *>(Qt::FindDirectChildrenOnly))
                names.append(item->objectName());
            QStringList expected;
            for (const int id : page.actions) {
                expected.append(u"sImage%1"_s.arg(id));
                const PaletteImage *item = f.editor.paletteItem(id);
                QVERIFY(item);
                QCOMPARE(item->parentWidget(), page.page);
                QCOMPARE(item->size(), QSize(24, 25));
                QVERIFY(!item->pixmap().isNull());
                QCOMPARE(item->pixmap().toImage(), actionImage(id - 1).pixmap(24, 24).toImage());
                QCOMPARE(item->toolTip(), getActionName(id));
            }
            QCOMPARE(names, expected);
            shown += page.actions;
        }
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, allActionIds());
        QCOMPARE(f.editor.sImage1(), f.editor.paletteItem(MessageActionId));
        QVERIFY(!f.editor.paletteItem(0) && !f.editor.paletteItem(allActionIds().last() + 1));

        setLanguageString(u"fnct4", u"Kick"_s);
        setLanguageString(u"fnct7", u"Cancel the event"_s);
        setLanguageString(u"fnct13", u"Teleport to spawn"_s);
        setLanguageString(u"pgs5", u"Conditions"_s);
        f.editor.UpdateStringsLanguage();
        QCOMPARE(f.editor.paletteItem(KickActionId)->toolTip(), u"Kick"_s);
        QCOMPARE(f.editor.paletteItem(CancelActionId)->toolTip(), u"Cancel the event"_s);
        QCOMPARE(f.editor.paletteItem(SpawnTeleportActionId)->toolTip(), u"Teleport to spawn"_s);
        QCOMPARE(palette->tabText(palette->indexOf(f.editor.Conditions())), u"Conditions"_s);
    }

    // As many items side by side as the page's width holds, row after row;
    // at the width the main window gives the palette, at least four.
    void paletteItemsWrapIntoRows_data()
    {
        QTest::addColumn<int>("extra"); // pixels beyond the width the palette needs
        QTest::newRow("as wide as needed") << 0;
        QTest::newRow("a little wider") << 20;
        QTest::newRow("much wider") << 150;
    }
    void paletteItemsWrapIntoRows()
    {
        QFETCH(int, extra);
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        QTabWidget *palette = f.editor.sPageControl1();
        palette->resize(paletteWidthsNeeded(&f.page).whole + extra, 300);
        palette->setCurrentWidget(f.editor.Players());
        QWidget *page = f.editor.Players();
        QTRY_VERIFY(page->isVisible() && page->width() > palette->width() - 20);
        const QList<PaletteImage *> items
            = page->findChildren<PaletteImage *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(items.size(), 8);
        int perRow = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QRect place = items[i]->geometry();
            QVERIFY2(page->rect().contains(place), qPrintable(items[i]->objectName()));
            if (i == 0) {
                QCOMPARE(place.topLeft(), QPoint(8, 8));
            } else if (place.y() == items[i - 1]->y()) {
                QCOMPARE(place.x(), items[i - 1]->x() + 32);
            } else {
                // A new row only where the last one is full.
                QCOMPARE(place.topLeft(), QPoint(8, items[i - 1]->y() + 32));
                QVERIFY(items[i - 1]->geometry().right() + 32 + 8 >= page->width());
            }
            if (place.y() == 8)
                ++perRow;
        }
        QVERIFY(perRow >= 4);
        if (perRow < items.size())
            QVERIFY(items[perRow - 1]->geometry().right() + 32 + 8 >= page->width());
    }

    // Sending to and kicking the player need a player, which player events
    // and commands have; the reply needs a command; the rest go anywhere.
    void actionsAreDroppedByEvent_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("event"); // its row: a plugin, a player, a command, a timer event
        QTest::addColumn<QString>("refusal"); // the message's key; empty: the dialog opens
        const char *const events[] = { "ev_3", "ev_4", "command", "timer" };
        for (int id = MessageActionId; id <= ReplyActionId; ++id) {
            const bool needsPlayer = id == PlayerMessageActionId || id == KickActionId;
            for (int event = 0; event < 4; ++event) {
                const bool player = event == 1 || event == 2;
                const QString refusal = id == ReplyActionId && event != 2 ? u"msg35"_s
                    : needsPlayer && !player                              ? u"msg16"_s
                                                                          : QString();
                QTest::addRow("action %d on %s", id, events[event]) << id << event << refusal;
            }
        }
    }
    void actionsAreDroppedByEvent()
    {
        QFETCH(int, action);
        QFETCH(int, event);
        QFETCH(QString, refusal);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_3>"_s + messageAction(u"a"_s) + u"</ev_3><ev_4>"_s
            + messageAction(u"b"_s)
            + u"</ev_4><ev_9 name=\"rules\" description=\"\" "
              u"usage=\"\" users=\"everyone\">"_s
            + messageAction(u"c"_s) + u"</ev_9><ev_10 seconds=\"300\">"_s + messageAction(u"d"_s)
            + u"</ev_10>"_s)));
        QTreeWidgetItem *item = f.editor.sListView2()->topLevelItem(event);
        f.editor.selectEvent(item);
        const QStringList before = f.actionCaptions();
        const bool opens = refusal.isEmpty();

        f.answerDialog(u"Hi {player}"_s, opens); // cancels a dialog that must not open
        QCOMPARE(f.dragAndDrop(u"sImage%1"_s.arg(action)), opens);
        if (opens) {
            QCOMPARE(f.opened, QStringList { getActionName(action) });
            QVERIFY(f.ui.messages.isEmpty());
            QCOMPARE(
                f.actionCaptions(), before + QStringList { actionLine(action, u"Hi {player}"_s) });
            QCOMPARE(EventScriptEditor::imageIndexOf(f.editor.sListView1()->topLevelItem(1)),
                action - 1);
        } else {
            QVERIFY(f.opened.isEmpty());
            QCOMPARE(f.ui.messages, QStringList { languageString(refusal) });
            QCOMPARE(f.ui.messageKinds, QList<MessageKind> { MessageKind::Warning });
            QCOMPARE(f.actionCaptions(), before);
        }
        QCOMPARE(f.editor.actionLinesOf(item), f.actionCaptions());

        f.editor.sBitBtn3Click();
        QStringList written = { u"ev_3:1=a"_s, u"ev_4:1=b"_s, u"ev_9:1=c"_s, u"ev_10:1=d"_s };
        if (opens)
            written[event] += u",%1=Hi {player}"_s.arg(action);
        QCOMPARE(eventsOf(f.project.document), written.join(u';'));
    }

    // Cancelling needs an event PocketMine lets plugins cancel; what acts on
    // the player, and the permission conditions, need someone; the text
    // condition goes anywhere. Those without values are added at once.
    void listenerActionsAreDroppedByEvent_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("event"); // its row: ev_3, ev_4, ev_11, a command, a timer
        QTest::addColumn<bool>("allowed");
        const char *const events[] = { "ev_3", "ev_4", "ev_11", "command", "timer" };
        for (int id = CancelActionId; id <= NoPermissionConditionId; ++id) {
            for (int event = 0; event < 5; ++event) {
                const bool someone = event >= 1 && event <= 3;
                const bool allowed = id == CancelActionId ? event == 2
                    : id == TextConditionId               ? true
                                                          : someone;
                QTest::addRow("action %d on %s", id, events[event]) << id << event << allowed;
            }
        }
    }
    void listenerActionsAreDroppedByEvent()
    {
        QFETCH(int, action);
        QFETCH(int, event);
        QFETCH(bool, allowed);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_3>"_s + messageAction(u"a"_s) + u"</ev_3><ev_4>"_s
            + messageAction(u"b"_s) + u"</ev_4><ev_11>"_s + messageAction(u"c"_s) + u"</ev_11>"_s
            + commandElement(u"rules"_s, messageAction(u"d"_s))
            + timerElement(u"300"_s, messageAction(u"e"_s)))));
        QTreeWidgetItem *item = f.editor.sListView2()->topLevelItem(event);
        f.editor.selectEvent(item);
        const QStringList before = f.actionCaptions();
        const bool asks = actionValueCount(action) > 0;
        const QString line = makeActionLine(action, { u"v {player}"_s, u"2"_s, u"3"_s });
        // What the dialog hands back for the action; it must not open otherwise.
        f.answerWithLine(allowed && asks ? line : QString());

        QCOMPARE(f.dragAndDrop(u"sImage%1"_s.arg(action)), allowed && asks);
        if (allowed) {
            QCOMPARE(f.opened, asks ? QStringList { getActionName(action) } : QStringList());
            QVERIFY(f.ui.messages.isEmpty());
            QCOMPARE(
                f.actionCaptions(), before + QStringList { asks ? line : getActionName(action) });
            QCOMPARE(EventScriptEditor::imageIndexOf(f.editor.sListView1()->topLevelItem(1)),
                action - 1);
            QCOMPARE(f.editor.undoStack()->count(), 1);
        } else {
            QVERIFY(f.opened.isEmpty());
            QCOMPARE(f.ui.messages,
                QStringList { actionRefusalMessage(
                    EventScriptEditor::eventIdOf(item), action, item->text(0)) });
            QCOMPARE(f.ui.messageKinds, QList<MessageKind> { MessageKind::Warning });
            QCOMPARE(f.actionCaptions(), before);
            QCOMPARE(f.editor.undoStack()->count(), 0);
        }
        QCOMPARE(f.editor.actionLinesOf(item), f.actionCaptions());

        f.editor.sBitBtn3Click();
        QStringList written
            = { u"ev_3:1=a"_s, u"ev_4:1=b"_s, u"ev_11:1=c"_s, u"ev_9:1=d"_s, u"ev_10:1=e"_s };
        if (allowed)
            written[event] += u",%1=%2"_s.arg(action).arg(asks ? u"v {player}"_s : QString());
        QCOMPARE(eventsOf(f.project.document), written.join(u';'));
    }

    // Cancelling the event and the teleport to the spawn are whole without
    // values: dropped, they go where they fall at once, as one step, and
    // there is nothing to change in them afterwards.
    void actionsWithoutValuesAreAddedAtOnce_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("onto"); // row under the pointer, -1: below all rows
        QTest::addColumn<int>("row"); // where it goes
        for (const int id : { CancelActionId, SpawnTeleportActionId }) {
            QTest::addRow("%d onto the first row", id) << id << 0 << 0;
            QTest::addRow("%d below every row", id) << id << -1 << 2;
        }
    }
    void actionsWithoutValuesAreAddedAtOnce()
    {
        QFETCH(int, action);
        QFETCH(int, onto);
        QFETCH(int, row);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(
            u"<ev_11>"_s + messageAction(u"a"_s) + messageAction(u"b"_s) + u"</ev_11>"_s)));
        ActionListView *list = f.editor.sListView1();
        QTRY_VERIFY(list->visualItemRect(list->topLevelItem(1)).isValid());
        const QStringList before = f.actionCaptions();
        std::optional<QPoint> at;
        if (onto >= 0)
            at = list->visualItemRect(list->topLevelItem(onto)).topLeft() + QPoint(10, 2);
        f.answerWithLine(QString()); // closes a dialog that must not open
        QVERIFY(!f.dragAndDrop(u"sImage%1"_s.arg(action), at));
        QStringList after = before;
        after.insert(row, getActionName(action));
        QCOMPARE(f.actionCaptions(), after);
        QCOMPARE(f.lines(11), after);
        QVERIFY(f.opened.isEmpty() && f.ui.messages.isEmpty());
        QCOMPARE(f.editor.undoStack()->count(), 1);
        QCOMPARE(EventScriptEditor::imageIndexOf(list->topLevelItem(row)), action - 1);

        // Double-click and Edit change nothing and open nothing; Edit is
        // offered for the rows with values only.
        QAction *edit = list->findChild<QAction *>(u"actionEdit"_s);
        list->setCurrentItem(list->topLevelItem(row == 0 ? 1 : 0));
        QVERIFY(edit->isEnabled());
        list->setCurrentItem(list->topLevelItem(row));
        QVERIFY(list->topLevelItem(row)->isSelected());
        QVERIFY(!edit->isEnabled());
        f.editor.sListView1DblClick();
        edit->trigger();
        QVERIFY(f.opened.isEmpty());
        QCOMPARE(f.actionCaptions(), after);
        QCOMPARE(f.editor.undoStack()->count(), 1);
        QCOMPARE(ElementId, -1);

        f.editor.undo();
        QCOMPARE(f.actionCaptions(), before);
        QCOMPARE(f.lines(11), before);
        f.editor.redo();
        QCOMPARE(f.actionCaptions(), after);

        // Enter on its palette item adds it at the end, also at once.
        PaletteImage *item = f.editor.paletteItem(action);
        f.editor.sPageControl1()->setCurrentWidget(item->parentWidget());
        f.editor.paletteItemActivated(item->objectName());
        QCOMPARE(f.actionCaptions(), after + QStringList { getActionName(action) });
        QCOMPARE(f.editor.undoStack()->count(), 2);

        f.editor.sBitBtn3Click();
        QStringList written = { u"1=a"_s, u"1=b"_s };
        written.insert(row, u"%1="_s.arg(action));
        QCOMPARE(
            eventsOf(f.project.document), u"ev_11:"_s + written.join(u',') + u",%1="_s.arg(action));
        // Written as an action element without values, as the examples have it.
        QVERIFY(f.project.document.serialize().contains(
            u"<actn id=\"%1\" args=\"\"/>"_s.arg(action).toUtf8()));
    }

    void actionLinesShowTheirMessageFirst()
    {
        Fixture f;
        setLanguageString(u"evnt3", u"A long event name that the list cuts"_s);
        QVERIFY(f.open(twoEvents()));
        ActionListView *list = f.editor.sListView1();
        QTRY_VERIFY(rowsPlaced(list));
        const QTreeWidgetItem *item = list->topLevelItem(0);
        const QString shown = qobject_cast<QStyledItemDelegate *>(list->itemDelegate())
                                  ->displayText(item->data(0, Qt::DisplayRole), QLocale());
        QCOMPARE(shown, u"a"_s + QChar::LineSeparator + languageString(u"fnct1"));
        QCOMPARE(item->toolTip(0), u"a\n"_s + languageString(u"fnct1"));
        QCOMPARE(f.lines(3).first(), messageLine(u"a"_s)); // the line itself is unchanged
        // The message's line is as tall as the name's: both are seen.
        const QFontMetrics metrics(list->font());
        QVERIFY(list->visualItemRect(item).height() >= 2 * metrics.height());
        const QTreeWidgetItem *event = f.editor.sListView2()->topLevelItem(0);
        QCOMPARE(event->toolTip(0), u"A long event name that the list cuts"_s);
    }

    void everyActionRowShowsThePictureOfItsAction()
    {
        Fixture f;
        QString actions;
        const QList<int> ids = allActionIds();
        for (const int id : ids)
            actions += actionElement(id, u"v"_s);
        QVERIFY(f.open(projectWithEvents(u"<ev_4>"_s + actions + u"</ev_4>"_s)));
        ActionListView *list = f.editor.sListView1();
        list->resize(list->width(), 1000); // every row in sight
        const int count = int(ids.size());
        QTRY_VERIFY(list->visualItemRect(list->topLevelItem(count - 1)).isValid());
        for (int row = 0; row < count; ++row) {
            const QImage shown
                = list->viewport()->grab(list->visualItemRect(list->topLevelItem(row))).toImage();
            for (int index = 0; index < count; ++index) {
                const QImage picture
                    = pictureOnBase(actionImage(index), list->palette().color(QPalette::Base));
                QVERIFY2(holdsImage(shown, picture) == (index == row),
                    qPrintable(u"row %1, picture %2"_s.arg(row).arg(index)));
            }
        }
    }

    // Each command works on the selected action (row) of ev_3's a, b, c.
    void singleActionCommands_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("command"); // an action of the menu, or a key
        QTest::addColumn<QString>("order"); // of the messages afterwards
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("Delete key") << 1 << u"Key_Delete"_s << u"a,c"_s << 1;
        QTest::newRow("Delete the last") << 2 << u"actionDelete"_s << u"a,b"_s << 1;
        QTest::newRow("Move up") << 2 << u"actionMoveUp"_s << u"a,c,b"_s << 1;
        QTest::newRow("Move down") << 0 << u"actionMoveDown"_s << u"b,a,c"_s << 1;
        QTest::newRow("Ctrl+Up") << 1 << u"Ctrl+Key_Up"_s << u"b,a,c"_s << 0;
        QTest::newRow("Move up the first") << 0 << u"actionMoveUp"_s << u"a,b,c"_s << 0;
        QTest::newRow("Move down the last") << 2 << u"actionMoveDown"_s << u"a,b,c"_s << 2;
    }
    void singleActionCommands()
    {
        QFETCH(int, row);
        QFETCH(QString, command);
        QFETCH(QString, order);
        QFETCH(int, selectedAfter);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_3>"_s + messageAction(u"a"_s) + messageAction(u"b"_s)
            + messageAction(u"c"_s) + u"</ev_3>"_s)));
        ActionListView *list = f.editor.sListView1();
        list->setCurrentItem(list->topLevelItem(row));

        if (command.startsWith(u"action"_s)) {
            QAction *action = f.editor.actionMenu()->findChild<QAction *>(command);
            if (!action) // the menu shows the list's own actions
                action = list->findChild<QAction *>(command);
            QVERIFY(action);
            const bool possible = order != u"a,b,c"_s;
            QCOMPARE(action->isEnabled(), possible);
            action->trigger();
        } else {
            f.page.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f.page));
            list->setFocus();
            const bool ctrl = command.startsWith(u"Ctrl+"_s);
            QTest::keyClick(list, command.endsWith(u"Up"_s) ? Qt::Key_Up : Qt::Key_Delete,
                ctrl ? Qt::ControlModifier : Qt::NoModifier);
        }

        QStringList expected;
        for (const QString &message : order.split(u','))
            expected.append(messageLine(message));
        QCOMPARE(f.actionCaptions(), expected);
        QCOMPARE(f.lines(3), expected);
        QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), selectedAfter);
        QCOMPARE(list->selectedItems().size(), 1);
        f.editor.sBitBtn3Click();
        QCOMPARE(
            eventsOf(f.project.document), u"ev_3:"_s + u"1="_s + order.split(u',').join(u",1="_s));
    }

    void contextMenuOffersEditDeleteAndMoves()
    {
        Fixture f;
        setLanguageString(u"btn16", u"Up"_s);
        QVERIFY(f.open(twoEvents()));
        ActionListView *list = f.editor.sListView1();
        QTRY_VERIFY(rowsPlaced(list));
        const QRect first = list->visualItemRect(list->topLevelItem(0));
        list->setCurrentItem(list->topLevelItem(0));
        Q_EMIT list->customContextMenuRequested(first.center());
        QMenu *menu = f.editor.actionMenu();
        QTRY_VERIFY(menu->isVisible());
        QStringList captions;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                captions.append(action->text());
        }
        // With their access keys.
        QCOMPARE(captions,
            QStringList({ u"&Изменить"_s, u"&Удалить"_s, u"&Up"_s, u"&Переместить вниз"_s }));
        menu->close();

        // Edit is the double-click's change of the action.
        f.answerDialog(u"A"_s, true);
        menu->actions().first()->trigger();
        QCOMPARE(f.lines(3), QStringList({ messageLine(u"A"_s), messageLine(u"b"_s) }));

        // Not on the empty part of the list, below the rows; the menu would
        // be shown at once.
        const QPoint empty(5, list->viewport()->height() - 5);
        QTRY_VERIFY(rowsPlaced(list));
        QVERIFY(list->visualItemRect(list->topLevelItem(1)).bottom() < empty.y());
        Q_EMIT list->customContextMenuRequested(empty);
        QVERIFY(!menu->isVisible());
    }

    // Where an action dropped on the list goes, and the line list after it.
    void droppedActionMovesWithinTheList_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto"); // row under the pointer, -1: below all rows
        QTest::addColumn<bool>("upperHalf");
        QTest::addColumn<QString>("order");
        QTest::newRow("first below the last") << 0 << 2 << false << u"b,c,a"_s;
        QTest::newRow("first on the upper half of the last") << 0 << 2 << true << u"b,a,c"_s;
        QTest::newRow("last above the first") << 2 << 0 << true << u"c,a,b"_s;
        QTest::newRow("first to the empty space") << 0 << -1 << false << u"b,c,a"_s;
        QTest::newRow("onto itself") << 1 << 1 << true << u"a,b,c"_s;
    }
    void droppedActionMovesWithinTheList()
    {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(bool, upperHalf);
        QFETCH(QString, order);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_3>"_s + messageAction(u"a"_s) + messageAction(u"b"_s)
            + messageAction(u"c"_s) + u"</ev_3>"_s)));
        ActionListView *list = f.editor.sListView1();
        list->resize(300, 300);
        QTRY_VERIFY(rowsPlaced(list));
        QPoint at(10, list->viewport()->height() - 5);
        if (onto >= 0) {
            const QRect rect = list->visualItemRect(list->topLevelItem(onto));
            at = QPoint(rect.center().x(), upperHalf ? rect.top() + 2 : rect.bottom() - 2);
        }
        const QMimeData *data = Fixture::dragWithMouse(
            list->viewport(), list, list->visualItemRect(list->topLevelItem(from)).center());
        QVERIFY(data);
        const Qt::DropActions offered = Qt::MoveAction; // what a drag of a row offers
        QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent move(at, offered, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(at, offered, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &drop);
        QVERIFY(drop.isAccepted());

        QStringList expected;
        for (const QString &message : order.split(u','))
            expected.append(messageLine(message));
        QCOMPARE(f.actionCaptions(), expected);
        QCOMPARE(f.lines(3), expected);
        QCOMPARE(list->currentItem()->text(0),
            messageLine(QStringList { u"a"_s, u"b"_s, u"c"_s }.at(from)));
        f.editor.sBitBtn3Click();
        QCOMPARE(eventsOf(f.project.document), u"ev_3:1="_s + order.split(u',').join(u",1="_s));
    }

    // Only the list's own rows and the palette's items are taken: a drop
    // from elsewhere changes nothing, however its data looks.
    void dropsFromElsewhereAreIgnored_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("row"); // a row's data, else a palette item's
        QTest::addColumn<bool>("taken");
        QTest::newRow("row of this list") << u"this list"_s << true << true;
        QTest::newRow("row of another window's action list") << u"other list"_s << true << false;
        QTest::newRow("row from another widget") << u"other widget"_s << true << false;
        QTest::newRow("row from another program") << u"other program"_s << true << false;
        QTest::newRow("palette item from another widget") << u"other widget"_s << false << false;
        QTest::newRow("palette item from another program") << u"other program"_s << false << false;
    }
    void dropsFromElsewhereAreIgnored()
    {
        QFETCH(QString, from);
        QFETCH(bool, row);
        QFETCH(bool, taken);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_3>"_s + messageAction(u"a"_s) + messageAction(u"b"_s)
            + messageAction(u"c"_s) + u"</ev_3>"_s)));
        ActionListView *list = f.editor.sListView1();
        list->resize(300, 300);
        QTest::qWait(1);
        const QStringList before = f.actionCaptions();

        // Another window of the program, with an action list and a label.
        QWidget window;
        window.resize(300, 300);
        auto *otherList = new ActionListView(&window);
        otherList->resize(300, 200);
        for (const QString &text : { u"x"_s, u"y"_s })
            EventScriptEditor::setActionItem(new QTreeWidgetItem(otherList), messageLine(text), 0);
        auto *label = new QLabel(u"label"_s, &window);
        label->setGeometry(0, 200, 300, 100);
        window.show();
        QTest::qWait(1);

        const QString format = QString::fromLatin1(row ? ActionRowMimeType : PaletteItemMimeType);
        const QByteArray content = row ? QByteArray("0") : QByteArray("sImage1");
        QMimeData foreign; // what a drop from another program brings
        foreign.setData(format, content);
        const QMimeData *data = &foreign;
        if (from == u"this list"_s) {
            data = Fixture::dragWithMouse(
                list->viewport(), list, list->visualItemRect(list->topLevelItem(0)).center());
        } else if (from == u"other list"_s) {
            data = Fixture::dragWithMouse(otherList->viewport(), otherList,
                otherList->visualItemRect(otherList->topLevelItem(0)).center());
        } else if (from == u"other widget"_s) {
            auto *made = new QMimeData;
            made->setData(format, content);
            auto *drag = new QDrag(label);
            drag->setMimeData(made);
            drag->exec(Qt::CopyAction | Qt::MoveAction);
            data = made;
        }
        QVERIFY(data);
        QCOMPARE(data->data(format), content);

        f.answerDialog(u"new"_s, false); // cancels a dialog that must not open
        const QPoint below(10, list->viewport()->height() - 5);
        QCOMPARE(Fixture::dropOn(list->viewport(), *data, below), taken);
        QTest::qWait(10); // a palette item's drop opens the dialog after the drop
        QVERIFY(f.opened.isEmpty());
        QVERIFY(f.ui.messages.isEmpty());
        const QStringList after = taken
            ? QStringList({ messageLine(u"b"_s), messageLine(u"c"_s), messageLine(u"a"_s) })
            : before;
        QCOMPARE(f.actionCaptions(), after);
        QCOMPARE(f.lines(3), after);
        QCOMPARE(f.captions(otherList), QStringList({ messageLine(u"x"_s), messageLine(u"y"_s) }));
    }

    void dragFromThePaletteAddsAMessage()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        const QStringList before = f.actionCaptions();
        f.answerDialog(u"dragged"_s, true);
        QVERIFY(f.dragFromPalette());
        QCOMPARE(f.opened, QStringList { languageString(u"fnct1") });
        const QStringList after = before + QStringList { messageLine(u"dragged"_s) };
        QCOMPARE(f.actionCaptions(), after);
        QCOMPARE(f.lines(3), after);
    }

    // Both lists say what to do next while they are empty, and nothing once
    // they hold something.
    void emptyListsSayWhatToDoNext()
    {
        Fixture f;
        setLanguageString(u"btn3", u"New event"_s);
        f.editor.UpdateStringsLanguage();
        f.editor.OpenPhpScript();
        const QString newEvent
            = setTextIntoVarInString(languageString(u"hint1"), u"name"_s, u"New event"_s);
        QVERIFY(newEvent.contains(u"New event"_s));
        QCOMPARE(shownHint(f.editor.sListView2()), newEvent);
        QCOMPARE(shownHint(f.editor.sListView1()), newEvent);

        // An event without actions: drag or double-click one.
        QVERIFY(f.choose(f.editor.sBitBtn5(), 1));
        QCOMPARE(shownHint(f.editor.sListView2()), QString());
        QCOMPARE(shownHint(f.editor.sListView1()), languageString(u"hint2"));
        // None picked: pick one.
        f.editor.sListView2()->clearSelection();
        QCOMPARE(shownHint(f.editor.sListView1()), languageString(u"msg13"));
        f.editor.selectEvent(f.editor.sListView2()->topLevelItem(0));
        f.addMessage(u"hi"_s);
        QCOMPARE(shownHint(f.editor.sListView1()), QString());

        // The hints follow the captions.
        setLanguageString(u"btn3", u"Add"_s);
        f.editor.UpdateStringsLanguage();
        f.editor.sBitBtn6Click();
        const QString add = setTextIntoVarInString(languageString(u"hint1"), u"name"_s, u"Add"_s);
        QCOMPARE(shownHint(f.editor.sListView2()), add);
        QCOMPARE(shownHint(f.editor.sListView1()), add);
    }

    // The tooltip of an action is what the list shows, without the markers
    // of the stored arguments.
    void actionTooltipsAreReadable_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tooltip"); // "%1": the action's name
        for (int id = MessageActionId; id <= ReplyActionId; ++id)
            QTest::addRow("action %d", id) << id << u"Hi {player}\n%1"_s;
        // A condition says plainly what the rest waits for.
        QTest::newRow("permission condition")
            << PermissionConditionId << u"только если у игрока есть право Hi {player}\n%1"_s;
        QTest::newRow("lacking permission condition")
            << NoPermissionConditionId << u"только если у игрока нет права Hi {player}\n%1"_s;
        QTest::newRow("popup") << PopupActionId << u"Hi {player}\n%1"_s;
        QTest::newRow("no known action") << 99 << u"Hi {player}"_s;
    }
    void actionTooltipsAreReadable()
    {
        QFETCH(int, id);
        QFETCH(QString, tooltip);
        Fixture f;
        QVERIFY(f.open(
            projectWithEvents(u"<ev_4>"_s + actionElement(id, u"Hi {player}"_s) + u"</ev_4>"_s)));
        const QTreeWidgetItem *item = f.editor.sListView1()->topLevelItem(0);
        QVERIFY(item);
        QCOMPARE(
            item->toolTip(0), tooltip.contains(u"%1"_s) ? tooltip.arg(getActionName(id)) : tooltip);
        QVERIFY(!item->toolTip(0).contains(QChar(ArgumentSeparator)));
    }

    // The event list's context menu holds the event buttons' commands, and
    // Delete deletes the selected event.
    void eventListHasTheEventCommands()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        HintListView *list = f.editor.sListView2();
        QTRY_VERIFY(list->visualItemRect(list->topLevelItem(0)).isValid());
        QMenu *menu = f.editor.eventMenu();
        const auto commands = [menu] {
            QStringList texts;
            for (const QAction *action : menu->actions()) {
                if (!action->isSeparator())
                    texts.append((action->isEnabled() ? u"+"_s : u"-"_s) + action->text());
            }
            return texts;
        };
        Q_EMIT list->customContextMenuRequested(
            list->visualItemRect(list->topLevelItem(0)).center());
        QTRY_VERIFY(menu->isVisible());
        // The first event moves down only.
        QCOMPARE(commands(),
            QStringList({ u"+&Новое Событие"_s, u"+&Изменить"_s, u"+&Дублировать"_s, u"+&Удалить"_s,
                u"-&Переместить вверх"_s, u"+П&ереместить вниз"_s }));
        menu->close();

        // Each opens the chooser in its mode.
        const QList<std::pair<QString, QString>> modes = { { u"eventNew"_s, u"ttl2"_s },
            { u"eventEdit"_s, u"ttl3"_s }, { u"eventDuplicate"_s, u"ttl4"_s } };
        for (const auto &[name, title] : modes) {
            Fixture::whenShown(&f.chooser, [&f] { f.chooser.reject(); });
            list->findChild<QAction *>(name)->trigger();
            QCOMPARE(f.opened.constLast(), languageString(title));
        }

        // Delete, by the key of the focused list.
        f.page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(f.eventCaptions(), QStringList { evnt(1) });
        QVERIFY(f.lines(3).isEmpty());
        QCOMPARE(f.selectedEvent(), QString());
        // Without a selection only New event is there, also on the empty part.
        Q_EMIT list->customContextMenuRequested(QPoint(5, list->viewport()->height() - 5));
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(commands(),
            QStringList({ u"+&Новое Событие"_s, u"-&Изменить"_s, u"-&Дублировать"_s, u"-&Удалить"_s,
                u"-&Переместить вверх"_s, u"-П&ереместить вниз"_s }));
        menu->close();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(f.eventCaptions(), QStringList { evnt(1) });
    }

    // Enter or a double-click on a palette item adds its action to the
    // selected event as a drop at the end does, with the same refusals.
    void activatedPaletteItemAddsItsAction_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("event"); // 0: none selected
        QTest::addColumn<bool>("enter"); // else a double-click
        QTest::addColumn<QString>("result"); // "dialog", "msg16" or "nothing"
        QTest::newRow("message, Enter") << MessageActionId << 3 << true << u"dialog"_s;
        QTest::newRow("message, double-click") << MessageActionId << 3 << false << u"dialog"_s;
        QTest::newRow("kick on a player event, Enter") << KickActionId << 4 << true << u"dialog"_s;
        QTest::newRow("kick on a plugin event, double-click")
            << KickActionId << 3 << false << u"msg16"_s;
        QTest::newRow("no event selected, Enter") << MessageActionId << 0 << true << u"nothing"_s;
    }
    void activatedPaletteItemAddsItsAction()
    {
        QFETCH(int, action);
        QFETCH(int, event);
        QFETCH(bool, enter);
        QFETCH(QString, result);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_3>"_s + messageAction(u"a"_s) + messageAction(u"b"_s)
            + u"</ev_3><ev_4>"_s + messageAction(u"c"_s) + u"</ev_4>"_s)));
        if (event == 0)
            f.editor.sListView2()->clearSelection();
        else
            f.editor.selectEvent(f.editor.sListView2()->topLevelItem(event == 3 ? 0 : 1));
        const QStringList before = f.actionCaptions();
        PaletteImage *item = f.editor.paletteItem(action);
        f.editor.sPageControl1()->setCurrentWidget(item->parentWidget());
        QCOMPARE(item->focusPolicy(), Qt::StrongFocus);

        // Cancels a dialog that must not open.
        f.answerDialog(u"added"_s, result == u"dialog"_s);
        if (enter) {
            f.page.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f.page));
            item->setFocus();
            QTRY_VERIFY(item->hasFocus());
            QTest::keyClick(item, Qt::Key_Return);
        } else {
            QTest::mouseDClick(item, Qt::LeftButton, {}, item->rect().center());
        }

        if (result == u"dialog"_s) {
            QCOMPARE(f.opened, QStringList { getActionName(action) });
            QCOMPARE(f.actionCaptions(), before + QStringList { actionLine(action, u"added"_s) });
            QVERIFY(f.ui.messages.isEmpty());
        } else {
            QVERIFY(f.opened.isEmpty());
            QCOMPARE(f.actionCaptions(), before);
            QCOMPARE(f.ui.messages,
                result == u"msg16"_s ? QStringList { languageString(u"msg16") } : QStringList());
        }
        if (event != 0)
            QCOMPARE(f.lines(event), f.actionCaptions());
        QCOMPARE(ElementId, -1);
    }

    // A palette item dropped on a row goes there, as a moved action does.
    void droppedPaletteItemGoesWhereItIsDropped_data()
    {
        QTest::addColumn<int>("onto"); // row under the pointer, -1: below all rows
        QTest::addColumn<bool>("upperHalf");
        QTest::addColumn<QString>("order");
        QTest::newRow("upper half of the first") << 0 << true << u"new,a,b"_s;
        QTest::newRow("lower half of the first") << 0 << false << u"a,new,b"_s;
        QTest::newRow("upper half of the last") << 1 << true << u"a,new,b"_s;
        QTest::newRow("below every row") << -1 << false << u"a,b,new"_s;
    }
    void droppedPaletteItemGoesWhereItIsDropped()
    {
        QFETCH(int, onto);
        QFETCH(bool, upperHalf);
        QFETCH(QString, order);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(
            u"<ev_3>"_s + messageAction(u"a"_s) + messageAction(u"b"_s) + u"</ev_3>"_s)));
        ActionListView *list = f.editor.sListView1();
        QTRY_VERIFY(list->visualItemRect(list->topLevelItem(1)).isValid());
        std::optional<QPoint> at;
        if (onto >= 0) {
            const QRect rect = list->visualItemRect(list->topLevelItem(onto));
            at = QPoint(rect.center().x(), upperHalf ? rect.top() + 2 : rect.bottom() - 2);
        }
        f.answerDialog(u"new"_s, true);
        QVERIFY(f.dragAndDrop(u"sImage1"_s, at));
        QStringList expected;
        for (const QString &message : order.split(u','))
            expected.append(messageLine(message));
        QCOMPARE(f.actionCaptions(), expected);
        QCOMPARE(f.lines(3), expected);
        f.editor.sBitBtn3Click();
        QCOMPARE(eventsOf(f.project.document), u"ev_3:1="_s + order.split(u',').join(u",1="_s));
    }

    // Move up and Move down can be chosen only where the action can move.
    void moveCommandsStopAtTheEnds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::newRow("the only one") << 1 << 0 << false << false;
        QTest::newRow("first of two") << 2 << 0 << false << true;
        QTest::newRow("last of two") << 2 << 1 << true << false;
        QTest::newRow("middle of three") << 3 << 1 << true << true;
    }
    void moveCommandsStopAtTheEnds()
    {
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(bool, down);
        Fixture f;
        QString actions;
        for (int i = 0; i < count; ++i)
            actions += messageAction(QString::number(i));
        QVERIFY(f.open(projectWithEvents(u"<ev_1>"_s + actions + u"</ev_1>"_s)));
        ActionListView *list = f.editor.sListView1();
        list->setCurrentItem(list->topLevelItem(row));
        QTRY_VERIFY(list->visualItemRect(list->topLevelItem(row)).isValid());
        Q_EMIT list->customContextMenuRequested(
            list->visualItemRect(list->topLevelItem(row)).center());
        QMenu *menu = f.editor.actionMenu();
        QTRY_VERIFY(menu->isVisible());
        // The menu shows the list's own commands.
        QCOMPARE(list->findChild<QAction *>(u"actionMoveUp"_s)->isEnabled(), up);
        QCOMPARE(list->findChild<QAction *>(u"actionMoveDown"_s)->isEnabled(), down);
        menu->close();
    }

    void doubleClickChangesTheSelectedAction()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        ActionListView *list = f.editor.sListView1();
        // The view lays out its items when it gets to it.
        QTRY_VERIFY(list->visualItemRect(list->topLevelItem(1)).isValid());
        const QRect second = list->visualItemRect(list->topLevelItem(1));
        QString shown;
        f.answerDialog(u"B"_s, true, &shown);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTRY_COMPARE(f.opened, QStringList { languageString(u"fnct1") });
        QCOMPARE(shown, u"b"_s);
        const QStringList changed = { messageLine(u"a"_s), messageLine(u"B"_s) };
        QCOMPARE(f.actionCaptions(), changed);
        QCOMPARE(f.lines(3), changed);
        QCOMPARE(ElementId, -1);
    }

    void doubleClickWithoutSelectedActionDoesNothing()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        ActionListView *list = f.editor.sListView1();
        list->clearSelection();
        // The dialog would open from within the double-click.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->height() - 5));
        QVERIFY(f.opened.isEmpty());
        QCOMPARE(ElementId, -1);
    }

    void unknownEventsAreReportedAndLeftOut()
    {
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_99>"_s + messageAction(u"x"_s) + u"</ev_99><foo/>"_s
            + u"<ev_1>"_s + messageAction(u"c"_s) + u"</ev_1><ev_>"_s + u"</ev_>"_s)));
        QCOMPARE(f.eventCaptions(), QStringList { evnt(1) });
        QCOMPARE(f.ui.errors,
            QStringList { languageText(u"msg25", { { u"events"_s, u"ev_99, foo, ev_"_s } }) });
        f.editor.sBitBtn3Click();
        QCOMPARE(eventsOf(f.project.document), u"ev_1:1=c"_s);
    }

    // Commands and timers are events of their own, named by their settings,
    // in file order with the others; OK writes them back as they were, also
    // settings that only a hand-edited file has and those without actions.
    void commandsAndTimersAreShownAndWrittenInFileOrder()
    {
        Fixture f;
        const QString command = u"<ev_9 name=\"rules\" description=\"\" usage=\"\" "
                                u"users=\"everyone\">"_s
            + actionElement(ReplyActionId, u"r"_s) + u"</ev_9>"_s;
        QVERIFY(f.open(projectWithEvents(command + u"<ev_1>"_s + messageAction(u"c"_s)
            + u"</ev_1>"_s + timerElement(u"300"_s) + u"<ev_9 name=\"b\" users=\"all\"/>"_s
            + timerElement(u"soon"_s, messageAction(u"t"_s)))));
        QCOMPARE(f.eventCaptions(),
            QStringList({ u"/rules"_s, evnt(1), every(u"300"_s), u"/b"_s, every(u"soon"_s) }));
        QCOMPARE(f.selectedEvent(), u"/rules"_s);
        QCOMPARE(f.actionCaptions(), QStringList { actionLine(ReplyActionId, u"r"_s) });
        const QTreeWidget *list = f.editor.sListView2();
        QCOMPARE(EventScriptEditor::imageIndexOf(list->topLevelItem(0)), 11);
        QCOMPARE(EventScriptEditor::imageIndexOf(list->topLevelItem(2)), 12);
        QVERIFY(!list->topLevelItem(0)->icon(0).isNull());
        QVERIFY(f.ui.errors.isEmpty());
        QVERIFY(f.lines(9).isEmpty() && f.lines(10).isEmpty());
        const std::optional<QList<ProjectDocument::Event>> opened = f.project.document.events();
        QVERIFY(!f.editor.hasUncommittedEdits());
        QCOMPARE(f.editor.currentEvents(), *opened);
        const QByteArray document = f.project.document.serialize();
        f.editor.sBitBtn3Click();
        QCOMPARE(f.project.document.events(), opened);
        QCOMPARE(f.project.document.serialize(), document);
    }

    // The actions of a command or a timer are edited as any event's: each
    // keeps its own, and OK writes them with the event's settings.
    void actionsOfCommandsAndTimersAreEditedInTheirEvent()
    {
        Fixture f;
        QVERIFY(f.open(
            projectWithEvents(commandElement(u"rules"_s, actionElement(ReplyActionId, u"1"_s))
                + commandElement(u"info"_s, actionElement(ReplyActionId, u"i"_s))
                + timerElement(u"300"_s))));
        f.answerDialog(u"2"_s, true);
        QVERIFY(f.dragAndDrop(u"sImage%1"_s.arg(ReplyActionId)));
        f.editor.sListView1()->setCurrentItem(f.editor.sListView1()->topLevelItem(1));
        f.editor.moveSelectedAction(-1);
        QCOMPARE(f.actionCaptions(),
            QStringList({ actionLine(ReplyActionId, u"2"_s), actionLine(ReplyActionId, u"1"_s) }));

        f.editor.selectEvent(f.editor.sListView2()->topLevelItem(1));
        QCOMPARE(f.actionCaptions(), QStringList { actionLine(ReplyActionId, u"i"_s) });
        f.editor.sListView1()->setCurrentItem(f.editor.sListView1()->topLevelItem(0));
        f.editor.deleteSelectedAction();
        QVERIFY(f.actionCaptions().isEmpty());

        f.editor.selectEvent(f.editor.sListView2()->topLevelItem(2));
        f.addMessage(u"every five minutes"_s);
        f.editor.sListView1()->setCurrentItem(f.editor.sListView1()->topLevelItem(0));
        f.answerDialog(u"every 300 s"_s, true);
        f.editor.sListView1DblClick();
        QCOMPARE(f.actionCaptions(), QStringList { messageLine(u"every 300 s"_s) });

        f.editor.selectEvent(f.editor.sListView2()->topLevelItem(0));
        QCOMPARE(f.actionCaptions().size(), 2);
        f.editor.sBitBtn3Click();
        QCOMPARE(eventsOf(f.project.document), u"ev_9:6=2,6=1;ev_9:;ev_10:1=every 300 s"_s);
        QCOMPARE(commandName(f.project.document.events()->at(1)), u"info"_s);
    }

    // The action text dialog names the placeholders of the selected event.
    void theActionDialogShowsTheEventsPlaceholders_data()
    {
        QTest::addColumn<int>("event"); // its row
        QTest::addColumn<QString>("placeholders");
        QTest::newRow("plugin event") << 0 << QString();
        QTest::newRow("player event") << 1 << u"{player}"_s;
        QTest::newRow("chat") << 2 << u"{player} {message}"_s;
        QTest::newRow("command") << 3 << u"{sender} {args} {1} {2} {3} {4} {5} {6} {7} {8} {9}"_s;
        QTest::newRow("timer") << 4 << QString();
    }
    void theActionDialogShowsTheEventsPlaceholders()
    {
        QFETCH(int, event);
        QFETCH(QString, placeholders);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(
            u"<ev_1/><ev_4/><ev_6/>"_s + commandElement(u"rules"_s) + timerElement(u"300"_s))));
        f.editor.selectEvent(f.editor.sListView2()->topLevelItem(event));
        QString shown = u"<not shown>"_s;
        f.whenShown(&f.dialog, [&f, &shown] {
            shown = f.dialog.Label2()->isVisible() ? f.dialog.Label2()->text() : QString();
            f.dialog.reject();
        });
        QVERIFY(f.dragAndDrop(u"sImage%1"_s.arg(BroadcastActionId)));
        // The placeholders line comes first; an event without any has none.
        const QString othr9 = languageString(u"othr9");
        const QString first = shown.section(u'\n', 0, 0);
        if (placeholders.isEmpty())
            QVERIFY(!first.startsWith(othr9.left(othr9.indexOf(u'{'))));
        else
            QCOMPARE(first, QString(othr9).replace(u"{placeholders}"_s, placeholders));
    }

    // The block, entity and inventory events and their actions come and go
    // through the page unchanged, byte for byte.
    void listenerExamplesKeptThroughOk_data()
    {
        QTest::addColumn<QString>("example");
        QTest::newRow("spawn protection") << u"SpawnProtection.lvx"_s;
        QTest::newRow("bad-word filter") << u"BadWordFilter.lvx"_s;
    }
    void listenerExamplesKeptThroughOk()
    {
        QFETCH(QString, example);
        const QByteArray file
            = readFile(QStringLiteral(LUMAVANE_TEST_DATA "/../../examples/") + example);
        Fixture f;
        QVERIFY(f.open(file));
        QVERIFY(f.ui.errors.isEmpty());
        f.editor.sBitBtn3Click();
        QCOMPARE(f.project.document.serialize(), file);
    }

    void anEventTwiceInTheFileIsWrittenOnce()
    {
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_1>"_s + messageAction(u"a"_s) + u"</ev_1><ev_1>"_s
            + messageAction(u"b"_s) + u"</ev_1>"_s)));
        QCOMPARE(f.eventCaptions(), QStringList { evnt(1) });
        QCOMPARE(f.lines(1), QStringList({ messageLine(u"a"_s), messageLine(u"b"_s) }));
        f.editor.sBitBtn3Click();
        QCOMPARE(eventsOf(f.project.document), u"ev_1:1=a,1=b"_s);
    }

    void documentWithoutEventsElementIsRefused()
    {
        Fixture f;
        QByteArray file = projectWithEvents({});
        file.replace("<phpscripts>", "<scripts>").replace("</phpscripts>", "</scripts>");
        QVERIFY(!f.open(file));
        QVERIFY(!f.editor.isOpen());
        QCOMPARE(f.ui.errors.size(), 1);
        QVERIFY(!f.editor.sListView2()->isVisible());
    }

    void actionLinesFollowTheInterfaceLanguage()
    {
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_1>"_s + messageAction(u"Hi"_s) + u"</ev_1>"_s)));
        f.editor.sBitBtn3Click();
        const QByteArray russian = f.project.document.serialize();

        setLanguageString(u"fnct1", u"Print a message to the console"_s);
        setLanguageString(u"evnt1", u"On plugin enable"_s);
        f.editor.OpenPhpScript();
        QCOMPARE(f.eventCaptions(), QStringList { u"On plugin enable"_s });
        QCOMPARE(f.actionCaptions(),
            QStringList { u"Print a message to the console\u2063:[Hi]\u2063"_s });
        f.editor.sBitBtn3Click();
        QCOMPARE(f.project.document.serialize(), russian);
    }
};

QTEST_MAIN(TestEventScriptEditor)
#include "test_eventscripteditor.moc"
