#include "eventeditorfixture.h"

#include <QTabWidget>

using namespace EventEditorTest;

namespace {

// ev_3 with two actions (one of them not named "actn"), then ev_1 with one.
QByteArray twoEvents()
{
    return projectWithEvents(u"<ev_3>"_s + messageAction(u"a"_s) + messageAction(u"b"_s, u"note"_s)
        + u"</ev_3><ev_1>"_s + messageAction(u"c"_s) + u"</ev_1>"_s);
}

QString evnt(int n) { return languageString(u"evnt"_s + QString::number(n)); }

// The events of the document as "id:args,args;..." for short comparisons.
QString eventsOf(ProjectDocument &document)
{
    const auto events = document.events();
    if (!events)
        return u"<none>"_s;
    QStringList parts;
    for (const ProjectDocument::Event &event : *events) {
        QStringList actions;
        for (const ProjectDocument::Action &action : event.actions)
            actions.append(QString::number(action.id.value_or(-1)) + u"="_s
                + getArgumentValue(action.args, 1));
        parts.append(event.id + u":"_s + actions.join(u","_s));
    }
    return parts.join(u";"_s);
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
        QCOMPARE(f.window, EditorMode::EventScript);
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
        QCOMPARE(f.window, EditorMode::None);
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
        QCOMPARE(f.window, EditorMode::None);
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
        QCOMPARE(f.window, EditorMode::None);
        QCOMPARE(f.project.document.serialize(), before);
        QVERIFY(f.eventCaptions().isEmpty() && f.actionCaptions().isEmpty());
        for (const QStringList &lines : f.editor.EventsList)
            QVERIFY(lines.isEmpty());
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
        QTest::newRow("palette image, event selected") << true << u"sImage1"_s << true;
        QTest::newRow("palette image, no event") << false << u"sImage1"_s << false;
        QTest::newRow("unknown source") << true << u"sBitBtn3"_s << false;
        QTest::newRow("no such palette item") << true << u"sImage2"_s << false;
    }
    void dropNeedsASelectedEventAndThePaletteImage()
    {
        QFETCH(bool, selected);
        QFETCH(QString, source);
        QFETCH(bool, accepted);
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
    }

    void doubleClickChangesTheSelectedAction()
    {
        Fixture f;
        QVERIFY(f.open(twoEvents()));
        ActionListView *list = f.editor.sListView1();
        QTest::qWait(1); // let the view lay out its items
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
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->height() - 5));
        QTest::qWait(10);
        QVERIFY(f.opened.isEmpty());
        QCOMPARE(ElementId, -1);
    }

    void unknownEventsAreReportedAndLeftOut()
    {
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_9>"_s + messageAction(u"x"_s) + u"</ev_9><foo/>"_s
            + u"<ev_1>"_s + messageAction(u"c"_s) + u"</ev_1><ev_>"_s + u"</ev_>"_s)));
        QCOMPARE(f.eventCaptions(), QStringList { evnt(1) });
        QCOMPARE(f.ui.errors.size(), 1);
        QVERIFY(f.ui.errors.first().contains(u"ev_9"_s));
        QVERIFY(f.ui.errors.first().contains(u"foo"_s));
        f.editor.sBitBtn3Click();
        QCOMPARE(eventsOf(f.project.document), u"ev_1:1=c"_s);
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
        QCOMPARE(f.window, EditorMode::None);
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
