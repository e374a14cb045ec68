#include "eventeditorfixture.h"

#include "i18n/inifile.h"

#include <QLabel>
#include <QSignalSpy>

#include <memory>

using namespace EventEditorTest;

namespace {

// ev_3 with two message actions.
QByteArray oneEvent()
{
    return projectWithEvents(
        u"<ev_3>"_s + messageAction(u"a"_s) + messageAction(u"b"_s) + u"</ev_3>"_s);
}

} // namespace

class TestActionTextDialog : public QObject
{
    Q_OBJECT

private:
    // Has the editor show the dialog with title for the action at position
    // element (-1: a new one), runs act on it and waits until it is closed.
    static void runDialog(
        Fixture &f, int element, const QString &title, const std::function<void()> &act)
    {
        ImageIndex = 0;
        ElementId = element;
        Fixture::whenShown(&f.dialog, act);
        f.editor.openActionDialog(title);
    }

private Q_SLOTS:
    void windowHasItsButtonsAndNoCloseBox()
    {
        loadDefaultStrings();
        TForm4 dialog;
        QCOMPARE(dialog.size(), QSize(302, 142));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(dialog.sBitBtn1()->text(), u"Отмена"_s);
        QCOMPARE(dialog.sBitBtn2()->text(), u"Ок"_s);
        // They follow the interface language, as the editors' OK and Cancel.
        setLanguageString(u"btn1", u"OK"_s);
        setLanguageString(u"btn2", u"Cancel"_s);
        dialog.applyLanguage();
        QCOMPARE(dialog.sBitBtn1()->text(), u"Cancel"_s);
        QCOMPARE(dialog.sBitBtn2()->text(), u"OK"_s);
        loadDefaultStrings();
        QCOMPARE(dialog.sBitBtn1()->geometry(), QRect(-4, 117, 157, 25));
        QCOMPARE(dialog.sBitBtn2()->geometry(), QRect(159, 117, 143, 25));
        QCOMPARE(ElementId, -1);
    }

    void newActionNeedsTextAndIsAppended()
    {
        Fixture f;
        QVERIFY(f.open(oneEvent()));
        bool checked = false;
        Fixture::whenShown(&f.dialog, [&] {
            QLineEdit *edit = f.dialog.sEdit1();
            QVERIFY(edit->isVisible());
            // The field takes the focus as soon as the window is active,
            // which the platform reports after the window is shown.
            QCOMPARE(f.dialog.focusWidget(), edit);
            QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
            QVERIFY(edit->hasFocus());
            QCOMPARE(f.dialog.Label1()->text(), languageString(u"vls1") + u" : "_s);
            QCOMPARE(edit->x(), f.dialog.Label1()->geometry().right() + 1);
            QCOMPARE(edit->text(), QString());
            // Its timer has set the button's state at least once.
            QSignalSpy ticks(f.dialog.findChild<QTimer *>(u"Timer1"_s), &QTimer::timeout);
            QTRY_VERIFY(ticks.count() > 0);
            QVERIFY(!f.dialog.sBitBtn2()->isEnabled());
            QTest::keyClicks(edit, u"x"_s);
            QTRY_VERIFY(f.dialog.sBitBtn2()->isEnabled());
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTRY_VERIFY(!f.dialog.sBitBtn2()->isEnabled());
            QTest::keyClicks(edit, u"Hello"_s);
            QTRY_VERIFY(f.dialog.sBitBtn2()->isEnabled());
            checked = true;
            QTest::mouseClick(f.dialog.sBitBtn2(), Qt::LeftButton);
        });
        QVERIFY(f.dragAndDrop(u"sImage1"_s));
        QTRY_VERIFY(checked);
        QVERIFY(!f.dialog.isVisible());
        const QStringList expected
            = { messageLine(u"a"_s), messageLine(u"b"_s), messageLine(u"Hello"_s) };
        QCOMPARE(f.actionCaptions(), expected);
        QCOMPARE(f.lines(3), expected);
        QCOMPARE(EventScriptEditor::imageIndexOf(f.editor.sListView1()->topLevelItem(2)), 0);
        QCOMPARE(ElementId, -1);
    }

    // Below the field, the dialog says what a text may hold: {player} only
    // in a player event, and where the colour codes come from.
    void hintSaysWhatTheTextMayHold_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("player");
        QTest::newRow("message on a plugin event") << 3 << MessageActionId << false;
        QTest::newRow("message on a player event") << 4 << MessageActionId << true;
        QTest::newRow("kick on a player event") << 4 << KickActionId << true;
    }
    void hintSaysWhatTheTextMayHold()
    {
        QFETCH(int, event);
        QFETCH(int, action);
        QFETCH(bool, player);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_3>"_s + messageAction(u"a"_s) + u"</ev_3><ev_4>"_s
            + messageAction(u"b"_s) + u"</ev_4>"_s)));
        f.editor.selectEvent(f.editor.sListView2()->topLevelItem(event == 3 ? 0 : 1));
        const QString colours = u"Коды цвета и стиля копирует окно \"Метадата\" → "
                                u"\"Формат MCPE текста\"."_s;
        QString shown;
        bool fits = false;
        runDialog(f, -1, getActionName(action), [&] {
            QLabel *hint = f.dialog.Label2();
            QVERIFY(hint->isVisible());
            shown = hint->text();
            fits = hint->y() > f.dialog.sEdit1()->geometry().bottom()
                && hint->geometry().bottom() < f.dialog.sBitBtn2()->y()
                && hint->heightForWidth(hint->width()) <= hint->height();
            f.dialog.reject();
        });
        // In a player event the placeholders line names {player} first.
        const QString placeholders
            = languageString(u"othr9").replace(u"{placeholders}"_s, u"{player}"_s);
        QCOMPARE(shown,
            player ? placeholders + u'\n' + languageString(u"hint3") + u'\n' + colours : colours);
        QVERIFY(fits);
    }

    void hintFitsInEveryLanguage_data() { addLanguageRows(); }
    void hintFitsInEveryLanguage()
    {
        QFETCH(Language, language);
        Fixture f;
        LanguageFile = std::make_unique<IniFile>();
        LanguageFile->parse(builtInLanguageFile(language));
        GetStringsLanguage();
        f.editor.UpdateStringsLanguage();
        QVERIFY(f.open(projectWithEvents(u"<ev_4>"_s + messageAction(u"b"_s) + u"</ev_4>"_s)));
        bool fits = false;
        runDialog(f, -1, getActionName(PlayerMessageActionId), [&] {
            QLabel *hint = f.dialog.Label2();
            fits = hint->text().contains(languageString(u"menu8"))
                && hint->heightForWidth(hint->width()) <= hint->height();
            f.dialog.reject();
        });
        QVERIFY(fits);
    }

    void changedActionIsReplacedInPlace_data()
    {
        QTest::addColumn<QString>("name"); // fnct1; empty: the default
        QTest::newRow("default name") << QString();
        QTest::newRow("field in the name") << u"Say\u2063:[it]\u2063"_s;
    }
    void changedActionIsReplacedInPlace()
    {
        QFETCH(QString, name);
        Fixture f;
        if (!name.isEmpty())
            setLanguageString(u"fnct1", name);
        QVERIFY(f.open(oneEvent()));
        QString shown;
        runDialog(f, 0, languageString(u"fnct1"), [&] {
            shown = f.dialog.sEdit1()->text();
            f.dialog.sEdit1()->setText(u"A2"_s);
            f.dialog.sBitBtn2Click();
        });
        QCOMPARE(shown, u"a"_s);
        const QStringList expected = { messageLine(u"A2"_s), messageLine(u"b"_s) };
        QCOMPARE(f.actionCaptions(), expected);
        QCOMPARE(f.lines(3), expected);
    }

    // The main window makes the dialog when it is first needed; a change
    // that is that first use fills the field and replaces the action too.
    void firstUseChangesTheAction_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("double-click") << u"double-click"_s;
        QTest::newRow("Enter") << u"Enter"_s;
        QTest::newRow("Edit") << u"Edit"_s;
    }
    void firstUseChangesTheAction()
    {
        QFETCH(QString, how);
        Fixture f;
        std::unique_ptr<TForm4> made;
        f.editor.setForms([&f] { return &f.chooser; },
            [&] {
                if (!made) {
                    made = std::make_unique<TForm4>(&f.page);
                    f.editor.connectForm(made.get());
                }
                return made.get();
            },
            f.opener());
        QVERIFY(f.open(oneEvent()));
        ActionListView *list = f.editor.sListView1();
        QTRY_VERIFY(list->visualItemRect(list->topLevelItem(1)).isValid());
        const QPoint second = list->visualItemRect(list->topLevelItem(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), 1);

        QString shown;
        Fixture::whenShown(
            &f.page, [&made] { return made.get(); },
            [&] {
                shown = made->sEdit1()->text();
                made->sEdit1()->setText(u"B"_s);
                QTRY_VERIFY(made->sBitBtn2()->isEnabled());
                QTest::mouseClick(made->sBitBtn2(), Qt::LeftButton);
            });
        if (how == u"double-click"_s) {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
        } else if (how == u"Enter"_s) {
            f.page.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f.page));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            list->findChild<QAction *>(u"actionEdit"_s)->trigger();
        }
        QTRY_COMPARE(f.opened, QStringList { languageString(u"fnct1") });
        QVERIFY(made);
        QCOMPARE(shown, u"b"_s);
        const QStringList changed = { messageLine(u"a"_s), messageLine(u"B"_s) };
        QCOMPARE(f.actionCaptions(), changed);
        QCOMPARE(f.lines(3), changed);
        QCOMPARE(ElementId, -1);
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<int>("element");
        QTest::newRow("new action") << -1;
        QTest::newRow("changed action") << 1;
    }
    void cancelChangesNothing()
    {
        QFETCH(int, element);
        Fixture f;
        QVERIFY(f.open(oneEvent()));
        const QStringList before = f.actionCaptions();
        runDialog(f, element, languageString(u"fnct1"), [&] {
            QTest::keyClicks(f.dialog.sEdit1(), u"typed"_s);
            QTest::mouseClick(f.dialog.sBitBtn1(), Qt::LeftButton);
        });
        QCOMPARE(f.actionCaptions(), before);
        QCOMPARE(f.lines(3), before);
        QCOMPARE(ElementId, -1);
    }

    void everyCloseResetsElementId_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("OK") << 0;
        QTest::newRow("Cancel") << 1;
        QTest::newRow("window closed") << 2;
        QTest::newRow("Escape") << 3;
    }
    void everyCloseResetsElementId()
    {
        QFETCH(int, how);
        Fixture f;
        QVERIFY(f.open(oneEvent()));
        runDialog(f, 1, languageString(u"fnct1"), [&] {
            QCOMPARE(ElementId, 1);
            switch (how) {
            case 0:
                f.dialog.sBitBtn2Click();
                break;
            case 1:
                f.dialog.sBitBtn1Click();
                break;
            case 2:
                f.dialog.close();
                break;
            default:
                QTest::keyClick(f.dialog.sEdit1(), Qt::Key_Escape);
                break;
            }
        });
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(ElementId, -1);
    }

    void restoringTheWindowKeepsWhatWasTyped()
    {
        Fixture f;
        QVERIFY(f.open(oneEvent()));
        QString afterRestore;
        runDialog(f, 0, languageString(u"fnct1"), [&] {
            f.dialog.sEdit1()->setText(u"typed"_s);
            f.dialog.setWindowState(Qt::WindowMinimized);
            f.dialog.setWindowState(Qt::WindowNoState);
            afterRestore = f.dialog.sEdit1()->text();
            f.dialog.sBitBtn2Click();
        });
        QCOMPARE(afterRestore, u"typed"_s);
        QCOMPARE(f.lines(3).value(0), messageLine(u"typed"_s));
    }

    void messageIsStoredWithoutSeparators_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << u"Hello, world"_s << u"Hello, world"_s;
        QTest::newRow("spaces only") << u"   "_s << u"   "_s;
        QTest::newRow("markers without separator") << u"a]b:[c"_s << u"a]b:[c"_s;
        QTest::newRow("separator") << u"a\u2063b"_s << u"ab"_s;
        QTest::newRow("closing marker") << u"x]\u2063y"_s << u"x]y"_s;
        QTest::newRow("whole field") << u"\u2063:[v]\u2063"_s << u":[v]"_s;
    }
    void messageIsStoredWithoutSeparators()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
        QVERIFY(f.open(oneEvent()));
        runDialog(f, -1, languageString(u"fnct1"), [&] {
            f.dialog.sEdit1()->setText(typed);
            f.dialog.sBitBtn2Click();
        });
        const QString line = f.lines(3).value(2);
        QCOMPARE(line, messageLine(stored));
        QCOMPARE(getArgumentValue(line, 1), stored);
        QCOMPARE(ArgumentsCount(argumentString(line)), 1);

        f.editor.sBitBtn3Click();
        const auto events = f.project.document.events();
        QCOMPARE(getArgumentValue(events->first().actions.value(2).args, 1), stored);
    }

    void separatorsOnlyAreNoMessage()
    {
        Fixture f;
        QVERIFY(f.open(oneEvent()));
        const QStringList before = f.actionCaptions();
        bool stayedOpen = false;
        runDialog(f, -1, languageString(u"fnct1"), [&] {
            f.dialog.sEdit1()->setText(u"\u2063\u2063"_s);
            QTRY_VERIFY(!f.dialog.sBitBtn2()->isEnabled());
            f.dialog.sBitBtn2Click();
            stayedOpen = f.dialog.isVisible();
            QTest::keyClicks(f.dialog.sEdit1(), u"x"_s);
            QTRY_VERIFY(f.dialog.sBitBtn2()->isEnabled());
            f.dialog.sBitBtn2Click();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(f.lines(3), before + QStringList { messageLine(u"x"_s) });
    }

    // Each action has its one value under its own caption; a new line and a
    // changed one carry the action's name and keep {player} as typed.
    void everyActionAsksForItsValue_data()
    {
        QTest::addColumn<int>("action");
        for (int id = MessageActionId; id <= LastActionId; ++id)
            QTest::addRow("%d", id) << id;
    }
    void everyActionAsksForItsValue()
    {
        QFETCH(int, action);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(
            u"<ev_4>"_s + actionElement(action, u"old {player}"_s) + u"</ev_4>"_s)));
        QString label;
        QString shown;
        const auto type = [&](const QString &text) {
            label = f.dialog.Label1()->text();
            shown = f.dialog.sEdit1()->text();
            f.dialog.sEdit1()->setText(text);
            QTRY_VERIFY(f.dialog.sBitBtn2()->isEnabled());
            f.dialog.sBitBtn2Click();
        };
        runDialog(f, -1, getActionName(action), [&] { type(u"new \"{player}\""_s); });
        QCOMPARE(label, actionValueCaption(action) + u" : "_s);
        QCOMPARE(shown, QString());
        ImageIndex = action - 1;
        runDialog(f, 0, getActionName(action), [&] { type(u"changed"_s); });
        QCOMPARE(shown, u"old {player}"_s);
        const QStringList expected
            = { actionLine(action, u"changed"_s), actionLine(action, u"new \"{player}\""_s) };
        QCOMPARE(f.actionCaptions(), expected);
        QCOMPARE(f.lines(4), expected);
        QCOMPARE(getActionId(f.lines(4).at(1)), action);

        f.editor.sBitBtn3Click();
        const auto events = f.project.document.events();
        QCOMPARE(events->first().actions.value(1).id, std::optional<int>(action));
        QCOMPARE(events->first().actions.value(1).args, writeArgumentField(u"new \"{player}\""_s));
    }

    // A line below the field names the event's placeholders, for one use.
    void placeholdersShowBelowTheFieldForOneUse()
    {
        loadDefaultStrings();
        TForm4 dialog;
        dialog.setWindowTitle(getActionName(ReplyActionId));
        dialog.setPlaceholders({ u"{sender}"_s, u"{args}"_s, u"{1}"_s });
        QRect line;
        QString text;
        Fixture::whenShown(&dialog, [&] {
            QVERIFY(dialog.Label2()->isVisible());
            text = dialog.Label2()->text();
            line = dialog.Label2()->geometry();
            dialog.sBitBtn1Click();
        });
        dialog.exec();
        // The placeholders first, then where the colour codes come from.
        QCOMPARE(text.section(u'\n', 0, 0),
            languageString(u"othr9").replace(u"{placeholders}"_s, u"{sender} {args} {1}"_s));
        QVERIFY(line.top() > dialog.sEdit1()->geometry().bottom());
        QVERIFY(line.bottom() < dialog.sBitBtn1()->y());
        QVERIFY(line.right() < dialog.width());

        QString next;
        Fixture::whenShown(&dialog, [&] {
            next = dialog.Label2()->text();
            dialog.sBitBtn1Click();
        });
        dialog.exec();
        QVERIFY(!next.contains(u"{sender}"_s));
    }

    void otherCaptionShowsNoInput()
    {
        Fixture f;
        QVERIFY(f.open(oneEvent()));
        const QStringList before = f.actionCaptions();
        bool stayedOpen = false;
        runDialog(f, -1, u"Some other action"_s, [&] {
            QVERIFY(!f.dialog.sEdit1()->isVisible());
            QVERIFY(!f.dialog.Label1()->isVisible());
            f.dialog.sBitBtn2Click();
            stayedOpen = f.dialog.isVisible();
            f.dialog.sBitBtn1Click();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(f.actionCaptions(), before);
    }
};

QTEST_MAIN(TestActionTextDialog)
#include "test_actiontextdialog.moc"
