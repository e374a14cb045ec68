#include "eventeditorfixture.h"

#include "events/actionvalues.h"
#include "events/effects.h"
#include "i18n/inifile.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

using namespace EventEditorTest;

namespace {

// ev_3 with two message actions.
QByteArray oneEvent()
{
    return projectWithEvents(
        u"<ev_3>"_s + messageAction(u"a"_s) + messageAction(u"b"_s) + u"</ev_3>"_s);
}

// The argument string of the values, each in its field.
QString fields(const QStringList &values)
{
    QString arguments;
    for (const QString &value : values)
        arguments += writeArgumentField(value);
    return arguments;
}

QString lineOf(int action, const QStringList &values)
{
    return getActionName(action) + fields(values);
}

// An action element with its values (XML-safe ones), U+2063 as a reference.
QString elementOf(int action, const QStringList &values)
{
    QString arguments;
    for (const QString &value : values)
        arguments += u"&#8291;:["_s + value + u"]&#8291;"_s;
    return u"<actn id=\"%1\" args=\"%2\"/>"_s.arg(QString::number(action), arguments);
}

// The input of the action's value at the 1-based position.
QWidget *inputOf(const TForm4 &dialog, int action, int value)
{
    if (actionValueKind(action, value) == ActionValueKind::Effect)
        return dialog.sComboBox1();
    const std::array<QLineEdit *, 3> edits = { dialog.sEdit1(), dialog.sEdit2(), dialog.sEdit3() };
    return edits.at(std::size_t(value - 1));
}

QLabel *labelOf(const TForm4 &dialog, int value)
{
    const std::array<QLabel *, 3> labels = { dialog.Label1(), dialog.Label3(), dialog.Label4() };
    return labels.at(std::size_t(value - 1));
}

// What the inputs show: the effect as the PocketMine name it stands for.
QStringList shownValues(const TForm4 &dialog, int action)
{
    QStringList values;
    for (int n = 1; n <= actionValueCount(action); ++n) {
        QWidget *input = inputOf(dialog, action, n);
        if (auto *box = qobject_cast<QComboBox *>(input))
            values.append(box->currentData().toString());
        else
            values.append(static_cast<QLineEdit *>(input)->text());
    }
    return values;
}

// Types the values; an effect is picked from the list (none for a name the
// list lacks).
void enterValues(const TForm4 &dialog, int action, const QStringList &values)
{
    for (int n = 1; n <= actionValueCount(action); ++n) {
        QWidget *input = inputOf(dialog, action, n);
        if (auto *box = qobject_cast<QComboBox *>(input))
            box->setCurrentIndex(box->findData(values.value(n - 1)));
        else
            static_cast<QLineEdit *>(input)->setText(values.value(n - 1));
    }
}

// The OK button's state once the dialog's timer has followed a change;
// nullopt when the timer does not run.
std::optional<bool> okEnabledAfterTick(const TForm4 &dialog)
{
    QSignalSpy ticks(dialog.findChild<QTimer *>(u"Timer1"_s), &QTimer::timeout);
    if (!QTest::qWaitFor([&] { return ticks.count() > 0; }))
        return std::nullopt;
    return dialog.sBitBtn2()->isEnabled();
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
        // The actions of one text each: the message, the player's and
        // everyone's message, the kick, the command and the reply.
        for (int id = MessageActionId; id <= ReplyActionId; ++id)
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

    // Each action with values: a row for each, under its caption; a new
    // action starts empty (an effect for 30 s at level 1), a changed one
    // with its values, and OK writes the line of what was entered.
    void everyValueHasItsRow_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("old");
        QTest::addColumn<QStringList>("fresh"); // what a new action shows
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("message") << MessageActionId << QStringList { u"a"_s }
                                 << QStringList { QString() } << QStringList { u"b {player}"_s };
        QTest::newRow("has a permission")
            << PermissionConditionId << QStringList { u"old.perm"_s } << QStringList { QString() }
            << QStringList { u"vip.use"_s };
        QTest::newRow("lacks a permission")
            << NoPermissionConditionId << QStringList { u"spawn.build"_s }
            << QStringList { QString() } << QStringList { u"My_Plugin-2.use"_s };
        QTest::newRow("text condition")
            << TextConditionId << QStringList { u"{message}"_s, u"bad"_s }
            << QStringList { QString(), QString() }
            << QStringList { u"{player}: {message}"_s, u"word"_s };
        QTest::newRow("title and subtitle")
            << TitleActionId << QStringList { u"Hi {player}"_s, u"sub"_s }
            << QStringList { QString(), QString() } << QStringList { u"Welcome"_s, u"back"_s };
        QTest::newRow("title alone")
            << TitleActionId << QStringList { u"Hi"_s, u"sub"_s }
            << QStringList { QString(), QString() } << QStringList { u"Welcome"_s, QString() };
        QTest::newRow("popup") << PopupActionId << QStringList { u"pop"_s }
                               << QStringList { QString() } << QStringList { u"Pop {player}"_s };
        QTest::newRow("effect") << EffectActionId
                                << QStringList { u"jump_boost"_s, u"60"_s, u"2"_s }
                                << QStringList { u"speed"_s, u"30"_s, u"1"_s }
                                << QStringList { u"night_vision"_s, u"1000000"_s, u"255"_s };
        QTest::newRow("effect at the lowest")
            << EffectActionId << QStringList { u"absorption"_s, u"007"_s, u"3"_s }
            << QStringList { u"speed"_s, u"30"_s, u"1"_s }
            << QStringList { u"fatal_poison"_s, u"1"_s, u"1"_s };
    }
    void everyValueHasItsRow()
    {
        QFETCH(int, action);
        QFETCH(QStringList, old);
        QFETCH(QStringList, fresh);
        QFETCH(QStringList, typed);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_4>"_s + elementOf(action, old) + u"</ev_4>"_s)));
        QStringList labels;
        QStringList shownNew;
        QStringList shownOld;
        bool onlyItsRows = true;
        const auto enter = [&](QStringList *shown) {
            labels.clear();
            for (int n = 1; n <= 3; ++n) {
                const bool row = n <= actionValueCount(action);
                if (row)
                    labels.append(labelOf(f.dialog, n)->text());
                onlyItsRows = onlyItsRows && labelOf(f.dialog, n)->isVisible() == row
                    && f.dialog.sEdit2()->isVisible() == (actionValueCount(action) >= 2)
                    && f.dialog.sEdit3()->isVisible() == (actionValueCount(action) >= 3)
                    && f.dialog.sComboBox1()->isVisible() == (action == EffectActionId)
                    && f.dialog.sEdit1()->isVisible() == (action != EffectActionId);
            }
            *shown = shownValues(f.dialog, action);
            enterValues(f.dialog, action, typed);
            QTRY_VERIFY(f.dialog.sBitBtn2()->isEnabled());
            QTest::mouseClick(f.dialog.sBitBtn2(), Qt::LeftButton);
        };
        ImageIndex = 0;
        runDialog(f, -1, getActionName(action), [&] { enter(&shownNew); });
        runDialog(f, 0, getActionName(action), [&] { enter(&shownOld); });
        QVERIFY(onlyItsRows);
        QStringList captions;
        for (int n = 1; n <= actionValueCount(action); ++n)
            captions.append(actionValueCaption(action, n) + u" : "_s);
        QCOMPARE(labels, captions);
        QCOMPARE(shownNew, fresh);
        QCOMPARE(shownOld, old);
        const QStringList expected = { lineOf(action, typed), lineOf(action, typed) };
        QCOMPARE(f.actionCaptions(), expected);
        QCOMPARE(f.lines(4), expected);
        QVERIFY(!f.dialog.isVisible());
        QVERIFY(f.ui.messages.isEmpty());

        f.editor.sBitBtn3Click();
        const auto events = f.project.document.events();
        QCOMPARE(events->first().actions.value(0).id, std::optional<int>(action));
        QCOMPARE(events->first().actions.value(0).args, fields(typed));
    }

    // The list names the effects in the interface language, in the order
    // of their ids, and stands for their PocketMine names.
    void effectsAreListedByTheirNames()
    {
        Fixture f;
        QVERIFY(f.open(oneEvent()));
        QStringList names;
        QStringList stored;
        runDialog(f, -1, getActionName(EffectActionId), [&] {
            const QComboBox *box = f.dialog.sComboBox1();
            for (int i = 0; i < box->count(); ++i) {
                names.append(box->itemText(i));
                stored.append(box->itemData(i).toString());
            }
            f.dialog.reject();
        });
        QStringList expectedNames;
        QStringList expectedStored;
        for (const EffectEntry &effect : EffectTable) {
            expectedNames.append(effectName(effect));
            expectedStored.append(effect.pocketMineName.toString());
        }
        QCOMPARE(names, expectedNames);
        QCOMPARE(stored, expectedStored);
        QCOMPARE(names.value(7), languageString(u"efct8"));
    }

    // A name no effect has (a hand-edited file) is shown as it is, so Cancel
    // loses nothing; OK refuses it until an effect is picked.
    void unknownEffectIsKeptButRefused()
    {
        Fixture f;
        const QStringList old = { u"slow_falling"_s, u"30"_s, u"1"_s };
        QVERIFY(
            f.open(projectWithEvents(u"<ev_4>"_s + elementOf(EffectActionId, old) + u"</ev_4>"_s)));
        QString shownText;
        QStringList shown;
        bool stayedOpen = false;
        bool focused = false;
        runDialog(f, 0, getActionName(EffectActionId), [&] {
            shownText = f.dialog.sComboBox1()->currentText();
            shown = shownValues(f.dialog, EffectActionId);
            QTRY_VERIFY(f.dialog.sBitBtn2()->isEnabled());
            f.dialog.sEdit2()->setFocus();
            QTest::mouseClick(f.dialog.sBitBtn2(), Qt::LeftButton);
            stayedOpen = f.dialog.isVisible();
            focused = f.dialog.focusWidget() == f.dialog.sComboBox1();
            enterValues(f.dialog, EffectActionId, { u"speed"_s, u"30"_s, u"1"_s });
            QTest::mouseClick(f.dialog.sBitBtn2(), Qt::LeftButton);
        });
        QCOMPARE(shownText, u"slow_falling"_s);
        QCOMPARE(shown, old);
        QVERIFY(stayedOpen);
        QVERIFY(focused);
        QCOMPARE(f.ui.messages,
            QStringList { actionValueMessage(EffectActionId, 1, u"slow_falling"_s) });
        QCOMPARE(
            f.lines(4), QStringList { lineOf(EffectActionId, { u"speed"_s, u"30"_s, u"1"_s }) });

        // The next use lists the effects alone again.
        int count = 0;
        runDialog(f, -1, getActionName(EffectActionId), [&] {
            count = f.dialog.sComboBox1()->count();
            f.dialog.reject();
        });
        QCOMPARE(count, EffectCount);
    }

    // A value that will not do is named with its message; the dialog stays
    // open with the input that holds it in focus, and nothing is written.
    void refusedValuesKeepTheDialogOpen_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("wrong"); // the position of the value refused
        const auto effect = [](const QString &seconds, const QString &level) {
            return QStringList { u"regeneration"_s, seconds, level };
        };
        QTest::newRow("no seconds") << EffectActionId << effect(u"0"_s, u"1"_s) << 2;
        QTest::newRow("too many seconds") << EffectActionId << effect(u"1000001"_s, u"1"_s) << 2;
        QTest::newRow("seconds in letters") << EffectActionId << effect(u"abc"_s, u"1"_s) << 2;
        QTest::newRow("seconds and level wrong") << EffectActionId << effect(u"-1"_s, u"0"_s) << 2;
        QTest::newRow("level 0") << EffectActionId << effect(u"30"_s, u"0"_s) << 3;
        QTest::newRow("level 256") << EffectActionId << effect(u"30"_s, u"256"_s) << 3;
        QTest::newRow("level with a blank") << EffectActionId << effect(u"30"_s, u" 2"_s) << 3;
        QTest::newRow("permission with a blank")
            << PermissionConditionId << QStringList { u"spawn build"_s } << 1;
        QTest::newRow("permission with two dots")
            << NoPermissionConditionId << QStringList { u"a..b"_s } << 1;
    }
    void refusedValuesKeepTheDialogOpen()
    {
        QFETCH(int, action);
        QFETCH(QStringList, typed);
        QFETCH(int, wrong);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_4>"_s + messageAction(u"a"_s) + u"</ev_4>"_s)));
        const QStringList before = f.lines(4);
        bool stayedOpen = false;
        bool focused = false;
        runDialog(f, -1, getActionName(action), [&] {
            enterValues(f.dialog, action, typed);
            QTRY_VERIFY(f.dialog.sBitBtn2()->isEnabled());
            QTest::mouseClick(f.dialog.sBitBtn2(), Qt::LeftButton);
            stayedOpen = f.dialog.isVisible();
            focused = f.dialog.focusWidget() == inputOf(f.dialog, action, wrong);
            f.dialog.reject();
        });
        QVERIFY(stayedOpen);
        QVERIFY(focused);
        QCOMPARE(f.ui.messages,
            QStringList { actionValueMessage(action, wrong, typed.value(wrong - 1)) });
        QCOMPARE(f.lines(4), before);
        QCOMPARE(f.actionCaptions(), before);
    }

    // OK waits for every value the action needs; the subtitle may stay
    // empty (the title shows alone).
    void okNeedsTheRequiredValues_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("text condition without a text to look in")
            << TextConditionId << QStringList { QString(), u"x"_s } << false;
        QTest::newRow("text condition without a text to find")
            << TextConditionId << QStringList { u"{message}"_s, QString() } << false;
        QTest::newRow("text condition with both")
            << TextConditionId << QStringList { u"{message}"_s, u"x"_s } << true;
        QTest::newRow("subtitle without a title")
            << TitleActionId << QStringList { QString(), u"sub"_s } << false;
        QTest::newRow("title without a subtitle")
            << TitleActionId << QStringList { u"t"_s, QString() } << true;
        QTest::newRow("no permission")
            << PermissionConditionId << QStringList { QString() } << false;
        QTest::newRow("separators only as permission")
            << NoPermissionConditionId << QStringList { u"\u2063"_s } << false;
        QTest::newRow("popup without text") << PopupActionId << QStringList { QString() } << false;
        QTest::newRow("effect without seconds")
            << EffectActionId << QStringList { u"speed"_s, QString(), u"1"_s } << false;
        QTest::newRow("effect without level")
            << EffectActionId << QStringList { u"speed"_s, u"30"_s, QString() } << false;
        QTest::newRow("effect without an effect")
            << EffectActionId << QStringList { QString(), u"30"_s, u"1"_s } << false;
        // Checked at OK, not before.
        QTest::newRow("effect with wrong seconds")
            << EffectActionId << QStringList { u"speed"_s, u"abc"_s, u"1"_s } << true;
    }
    void okNeedsTheRequiredValues()
    {
        QFETCH(int, action);
        QFETCH(QStringList, typed);
        QFETCH(bool, enabled);
        Fixture f;
        QVERIFY(f.open(oneEvent()));
        const QStringList before = f.lines(3);
        std::optional<bool> ok;
        bool stayedOpen = false;
        runDialog(f, -1, getActionName(action), [&] {
            enterValues(f.dialog, action, typed);
            ok = okEnabledAfterTick(f.dialog);
            if (!enabled) {
                f.dialog.sBitBtn2Click();
                stayedOpen = f.dialog.isVisible();
            }
            f.dialog.reject();
        });
        QCOMPARE(ok, std::optional<bool>(enabled));
        if (!enabled) {
            QVERIFY(stayedOpen);
            QVERIFY(f.ui.messages.isEmpty());
        }
        QCOMPARE(f.lines(3), before);
    }

    // Cancelling the event and the teleport to the spawn take no value: the
    // editor writes them without the dialog, which shows nothing for them.
    void actionsWithoutValuesShowNoInput_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("cancel") << CancelActionId;
        QTest::newRow("spawn") << SpawnTeleportActionId;
    }
    void actionsWithoutValuesShowNoInput()
    {
        QFETCH(int, action);
        Fixture f;
        QVERIFY(f.open(oneEvent()));
        const QStringList before = f.actionCaptions();
        bool nothingShown = false;
        std::optional<bool> ok;
        bool stayedOpen = false;
        QSize size;
        runDialog(f, -1, getActionName(action), [&] {
            const QList<QWidget *> inputs
                = { f.dialog.sEdit1(), f.dialog.sEdit2(), f.dialog.sEdit3(), f.dialog.sComboBox1(),
                      f.dialog.Label1(), f.dialog.Label2(), f.dialog.Label3(), f.dialog.Label4() };
            nothingShown = std::none_of(
                inputs.cbegin(), inputs.cend(), [](QWidget *w) { return w->isVisible(); });
            ok = okEnabledAfterTick(f.dialog);
            size = f.dialog.size();
            f.dialog.sBitBtn2Click();
            stayedOpen = f.dialog.isVisible();
            f.dialog.sBitBtn1Click();
        });
        QVERIFY(nothingShown);
        QCOMPARE(ok, std::optional<bool>(false));
        QVERIFY(stayedOpen);
        QCOMPARE(size.height(), 142);
        QCOMPARE(f.actionCaptions(), before);
    }

    // One value keeps the form's size and places; each further value adds
    // a row, the hints and the buttons below the last one.
    void rowsFitTheWindow_data()
    {
        QTest::addColumn<int>("action");
        for (const int id : { MessageActionId, KickActionId, PermissionConditionId, TextConditionId,
                 TitleActionId, PopupActionId, EffectActionId, NoPermissionConditionId })
            QTest::addRow("%d", id) << id;
    }
    void rowsFitTheWindow()
    {
        QFETCH(int, action);
        loadDefaultStrings();
        TForm4 dialog;
        dialog.setWindowTitle(getActionName(action));
        dialog.setPlaceholders({ u"{player}"_s });
        const int count = actionValueCount(action);
        QList<QRect> labels;
        QList<QRect> inputs;
        QRect hint;
        bool hintShown = false;
        bool hintFits = false;
        int frameWidth = 0;
        Fixture::whenShown(&dialog, [&] {
            frameWidth = dialog.frameGeometry().width();
            for (int n = 1; n <= count; ++n) {
                labels.append(labelOf(dialog, n)->geometry());
                inputs.append(inputOf(dialog, action, n)->geometry());
            }
            hintShown = dialog.Label2()->isVisible();
            hint = dialog.Label2()->geometry();
            hintFits = dialog.Label2()->heightForWidth(hint.width()) <= hint.height();
            dialog.sBitBtn1Click();
        });
        dialog.exec();
        // As wide as the form, or as its title needs.
        const int width = dialog.width();
        QVERIFY(width >= 302);
        const int height = 142 + 27 * (count - 1);
        QCOMPARE(dialog.height(), height);
        QCOMPARE(dialog.sBitBtn1()->geometry().topLeft(), QPoint(-4, height - 25));
        QCOMPARE(dialog.sBitBtn2()->geometry().bottomRight(), QPoint(width - 1, height - 1));
        int captionsEnd = 0;
        for (const QRect &label : labels)
            captionsEnd = std::max(captionsEnd, label.right() + 1);
        // The inputs line up after the widest caption and reach 8 pixels
        // short of the window's outer width.
        for (int n = 1; n <= count; ++n) {
            const int top = 8 + 27 * (n - 1);
            QCOMPARE(labels[n - 1].topLeft(), QPoint(8, top));
            QCOMPARE(inputs[n - 1], QRect(captionsEnd, top, frameWidth - captionsEnd - 8, 21));
        }
        // The permissions and the effect are no texts: no placeholders, no
        // colour codes.
        const bool texts = action != PermissionConditionId && action != NoPermissionConditionId
            && action != EffectActionId;
        QCOMPARE(hintShown, texts);
        if (texts) {
            QCOMPARE(hint.top(), inputs.constLast().bottom() + 7);
            QVERIFY(hint.bottom() < dialog.sBitBtn2()->y());
            QVERIFY(hintFits);
        }
    }

    // Tab goes down the rows, then to the buttons.
    void tabFollowsTheRows_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("title") << TitleActionId;
        QTest::newRow("effect") << EffectActionId;
    }
    void tabFollowsTheRows()
    {
        QFETCH(int, action);
        Fixture f;
        QVERIFY(f.open(oneEvent()));
        QList<QWidget *> visited;
        runDialog(f, -1, getActionName(action), [&] {
            QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
            for (int i = 0; i < actionValueCount(action) + 2; ++i) {
                visited.append(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            f.dialog.reject();
        });
        QList<QWidget *> expected;
        for (int n = 1; n <= actionValueCount(action); ++n)
            expected.append(inputOf(f.dialog, action, n));
        // OK is disabled while a required value is empty.
        expected.append(f.dialog.sBitBtn1());
        expected.append(
            action == EffectActionId ? f.dialog.sBitBtn2() : inputOf(f.dialog, action, 1));
        QCOMPARE(visited, expected);
    }

    // The captions and the effects' names follow the interface language,
    // on the shown dialog as on the next use.
    void rowsFollowTheLanguage_data() { addLanguageRows(); }
    void rowsFollowTheLanguage()
    {
        QFETCH(Language, language);
        Fixture f;
        QVERIFY(f.open(projectWithEvents(u"<ev_4>"_s
            + elementOf(EffectActionId, { u"jump_boost"_s, u"60"_s, u"2"_s }) + u"</ev_4>"_s)));
        const auto useLanguage = [language] {
            LanguageFile = std::make_unique<IniFile>();
            LanguageFile->parse(builtInLanguageFile(language));
            GetStringsLanguage();
        };
        QStringList switched;
        QStringList next;
        QString effect;
        const auto captions = [&f] {
            return QStringList { f.dialog.Label1()->text(), f.dialog.Label3()->text(),
                f.dialog.Label4()->text(), f.dialog.sComboBox1()->currentText() };
        };
        runDialog(f, 0, getActionName(EffectActionId), [&] {
            useLanguage();
            f.dialog.applyLanguage();
            switched = captions();
            effect = shownValues(f.dialog, EffectActionId).value(0);
            f.dialog.reject();
        });
        runDialog(f, 0, getActionName(EffectActionId), [&] {
            next = captions();
            f.dialog.reject();
        });
        const QStringList expected = { languageString(u"vls10") + u" : "_s,
            languageString(u"vls11") + u" : "_s, languageString(u"vls12") + u" : "_s,
            effectName(*effectByPocketMineName(u"jump_boost")) };
        QCOMPARE(switched, expected);
        QCOMPARE(next, expected);
        QCOMPARE(effect, u"jump_boost"_s);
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
