// The main window's Edit menu: Undo and Redo of the open page, their keys,
// their enabled state and their captions, in every language.

#include "app/ui/mainwindow.h"

#include "common/messagesink.h"
#include "common/programdirectory.h"
#include "events/ui/eventscripteditor.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "programfolder.h"
#include "scriptedui.h"
#include "settings/ui/settingseditor.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

class TestEditMenu : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFolder> m_dir;
    ScriptedUserInterface m_ui;

    QString path(const QString &relative) const { return m_dir->filePath(relative); }

    // The program started on a project file with ev_1 and ev_3, each with
    // one action.
    std::unique_ptr<TForm1> start()
    {
        Project project;
        project.NewPlugin();
        const QString args = QChar(0x2063) + u":[hi]"_s + QChar(0x2063);
        project.document.writeEvents(
            { { u"ev_1"_s, { { 1, args } } }, { u"ev_3"_s, { { 1, args } } } });
        RecordingMessageSink sink;
        if (!project.saveAs(path(u"events.lvx"_s), sink))
            return nullptr;
        auto form = std::make_unique<TForm1>(QStringList { path(u"events.lvx"_s) });
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return nullptr;
        return form;
    }
    static void openNode(TForm1 &form, QTreeWidgetItem *node)
    {
        const QRect rect = form.sTreeView1->visualItemRect(node);
        QTest::mouseClick(form.sTreeView1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(form.sTreeView1->viewport(), Qt::LeftButton, {}, rect.center());
    }
    static void openEventPage(TForm1 &form)
    {
        QTRY_COMPARE(form.sTreeView1->topLevelItem(1)->child(0)->text(0), u"Main.php"_s);
        openNode(form, form.sTreeView1->topLevelItem(1)->child(0));
        QCOMPARE(form.Window(), EditorMode::EventScript);
    }
    static void deleteFirstEvent(TForm1 &form)
    {
        form.eventScriptEditor().selectEvent(
            form.eventScriptEditor().sListView2()->topLevelItem(0));
        QTRY_VERIFY(form.eventScriptEditor().sBitBtn6()->isEnabled());
        QTest::mouseClick(form.eventScriptEditor().sBitBtn6(), Qt::LeftButton);
    }
    static QStringList events(TForm1 &form)
    {
        QStringList captions;
        for (int i = 0; i < form.eventScriptEditor().sListView2()->topLevelItemCount(); ++i)
            captions.append(form.eventScriptEditor().sListView2()->topLevelItem(i)->text(0));
        return captions;
    }
    // Enabled state and caption of Undo and Redo.
    static QStringList menuOf(TForm1 &form)
    {
        QStringList items;
        for (const QAction *item : { form.Undo1, form.Redo1 })
            items.append((item->isEnabled() ? u"on: "_s : u"off: "_s) + item->text());
        return items;
    }
    static QStringList menuWith(const QString &undo, const QString &redo)
    {
        const auto caption = [](QStringView plain, QStringView key, const QString &step) {
            return step.isEmpty()
                ? u"off: "_s + languageString(plain)
                : u"on: "_s + setTextIntoVarInString(languageString(key), u"name"_s, step);
        };
        return { caption(u"menu12", u"menu14", undo), caption(u"menu13", u"menu15", redo) };
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<ProgramFolder>(m_ui);
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void editMenuFollowsFileWithUndoAndRedo()
    {
        auto form = start();
        QVERIFY(form);
        const QList<QAction *> menus = form->MainMenu1->actions();
        QCOMPARE(menus.size(), 4);
        QCOMPARE(menus.at(0)->menu(), form->N1);
        QCOMPARE(menus.at(1)->menu(), form->Edit1);
        QCOMPARE(menus.at(2)->menu(), form->N7);
        QCOMPARE(withoutAccessKey(form->Edit1->title()), languageString(u"menu11"));
        QCOMPARE(form->Edit1->actions(), QList<QAction *>({ form->Undo1, form->Redo1 }));
        QCOMPARE(form->Undo1->shortcuts(), QList<QKeySequence> { QKeySequence(u"Ctrl+Z"_s) });
        QCOMPARE(form->Redo1->shortcuts(),
            QList<QKeySequence>({ QKeySequence(u"Ctrl+Shift+Z"_s), QKeySequence(u"Ctrl+Y"_s) }));
        QCOMPARE(menuOf(*form), menuWith({}, {}));
    }

    void keysUndoAndRedoTheEventPage()
    {
        auto form = start();
        QVERIFY(form);
        const QByteArray document = form->project().document.serialize();
        openEventPage(*form);
        const QStringList opened = events(*form);
        QCOMPARE(menuOf(*form), menuWith({}, {}));

        deleteFirstEvent(*form);
        const QStringList deleted = events(*form);
        QCOMPARE(deleted.size(), 1);
        const QString step = languageString(u"step5");
        QCOMPARE(menuOf(*form), menuWith(step, {}));
        QCOMPARE(form->Undo1->text(), u"Отменить удаление события"_s);

        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(events(*form), opened);
        QCOMPARE(menuOf(*form), menuWith({}, step));
        QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(events(*form), deleted);
        QCOMPARE(menuOf(*form), menuWith(step, {}));
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(events(*form), deleted);

        // OK after the undo stores what was undone to: the project as it was.
        form->Undo1->trigger();
        QTest::mouseClick(form->eventScriptEditor().sBitBtn3(), Qt::LeftButton);
        QCOMPARE(form->Window(), EditorMode::None);
        QCOMPARE(form->project().document.serialize(), document);
        QCOMPARE(menuOf(*form), menuWith({}, {}));
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->project().document.serialize(), document);

        openEventPage(*form);
        QCOMPARE(menuOf(*form), menuWith({}, {}));
    }

    void menuUndoesTheSettingsPage()
    {
        auto form = start();
        QVERIFY(form);
        const QByteArray document = form->project().document.serialize();
        openNode(*form, form->sTreeView1->topLevelItem(0));
        QCOMPARE(form->Window(), EditorMode::Settings);
        SettingsEditor &editor = form->settingsEditor();
        const QString name = editor.value(u"name");
        QVERIFY(editor.setValue(u"name", u"Renamed"_s));
        const QString step
            = setTextIntoVarInString(languageString(u"step1"), u"name"_s, languageString(u"cnfg1"));
        QCOMPARE(menuOf(*form), menuWith(step, {}));
        QCOMPARE(form->Undo1->text(), u"Отменить изменение поля \"Имя Плагина\""_s);

        // What is still being typed is undone too.
        QTableWidget *grid = form->settingsEditor().ValueListEditor1();
        grid->setCurrentCell(4, 1);
        grid->editItem(grid->item(4, 1));
        auto *field = qobject_cast<QLineEdit *>(grid->indexWidget(grid->model()->index(4, 1)));
        QVERIFY(field);
        field->setText(u"Typed"_s);
        form->Undo1->trigger();
        QCOMPARE(editor.value(u"creator"), u"YourName"_s);
        QCOMPARE(editor.value(u"name"), u"Renamed"_s);
        form->Undo1->trigger();
        QCOMPARE(editor.value(u"name"), name);
        QVERIFY(!form->Undo1->isEnabled());
        form->Redo1->trigger();
        QCOMPARE(editor.value(u"name"), u"Renamed"_s);

        // Cancel after the edits and undos stores nothing.
        QTest::mouseClick(form->settingsEditor().sBitBtn2(), Qt::LeftButton);
        QCOMPARE(form->Window(), EditorMode::None);
        QCOMPARE(form->project().document.serialize(), document);
        QCOMPARE(menuOf(*form), menuWith({}, {}));
    }

    // Ctrl+Z in a cell being typed into belongs to the cell.
    void typingInACellIsUndoneThereFirst()
    {
        auto form = start();
        QVERIFY(form);
        openNode(*form, form->sTreeView1->topLevelItem(0));
        SettingsEditor &editor = form->settingsEditor();
        QVERIFY(editor.setValue(u"version", u"2.0"_s));
        QTableWidget *grid = form->settingsEditor().ValueListEditor1();
        grid->setCurrentCell(0, 1);
        grid->editItem(grid->item(0, 1));
        auto *field = qobject_cast<QLineEdit *>(grid->indexWidget(grid->model()->index(0, 1)));
        QVERIFY(field);
        field->setFocus();
        const QString stored = field->text();
        QTest::keyClicks(field, u"x"_s);
        QVERIFY(field->text() != stored);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), stored);
        QCOMPARE(editor.value(u"version"), u"2.0"_s);
        QCOMPARE(editor.undoStack()->count(), 1);
    }

    // The grid opens a cell's editor wherever the current cell goes; one
    // with nothing typed leaves the keys to the page.
    void keysReachThePageFromACellWithNothingTyped()
    {
        auto form = start();
        QVERIFY(form);
        openNode(*form, form->sTreeView1->topLevelItem(0));
        SettingsEditor &editor = form->settingsEditor();
        const PluginSettings stored = editor.gridSettings();
        QTableWidget *grid = form->settingsEditor().ValueListEditor1();
        for (const auto &[row, text] : { std::pair { 0, u"One"_s }, std::pair { 4, u"Two"_s } }) {
            grid->setCurrentCell(row, 1);
            grid->editItem(grid->item(row, 1));
            auto *field
                = qobject_cast<QLineEdit *>(grid->indexWidget(grid->model()->index(row, 1)));
            QVERIFY(field);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
            QTRY_COMPARE(grid->item(row, 1)->text(), text);
        }
        grid->setCurrentCell(2, 1); // opens the version's editor
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(focused));

        QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.value(u"creator"), stored.creator);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.gridSettings(), stored);
        QTest::keyClick(
            QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor.value(u"name"), u"One"_s);
        QCOMPARE(editor.undoStack()->count(), 2);
    }

    void captionsFollowALanguageSwitch()
    {
        auto form = start();
        QVERIFY(form);
        form->E1->trigger(); // no Server.ini: the built-in English
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(withoutAccessKey(form->Edit1->title()), u"Edit"_s);
        QCOMPARE(form->Undo1->text(), u"Undo"_s);
        QCOMPARE(form->Redo1->text(), u"Redo"_s);

        openEventPage(*form);
        deleteFirstEvent(*form);
        QCOMPARE(form->Undo1->text(), u"Undo delete event"_s);
        form->Undo1->trigger();
        QCOMPARE(form->Redo1->text(), u"Redo delete event"_s);
        QCOMPARE(form->Undo1->text(), u"Undo"_s);
        form->ClosePhpScript(false);

        form->N10->trigger();
        QCOMPARE(withoutAccessKey(form->Edit1->title()), u"Правка"_s);
        QCOMPARE(form->Undo1->text(), u"Отменить"_s);
        QCOMPARE(form->Redo1->text(), u"Повторить"_s);
    }

    // A caption takes "&" for a mnemonic: a step's name shows it as it is.
    void ampersandInAStepNameShowsAsItIs()
    {
        auto form = start();
        QVERIFY(form);
        setLanguageString(u"cnfg1", u"Name & title"_s);
        form->UpdateStringsLanguage();
        form->OpenPluginSettings();
        QVERIFY(form->settingsEditor().setValue(u"name", u"Other"_s));
        QCOMPARE(form->Undo1->text(), u"Отменить изменение поля \"Name && title\""_s);
        form->ClosePluginSettings(false);
    }
};

QTEST_MAIN(TestEditMenu)
#include "test_editmenu.moc"
