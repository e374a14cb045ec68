// Undo and redo on the settings editor: every changed value is one step,
// and undoing or redoing it puts the grid back exactly.

#include "settings/ui/settingseditor.h"

#include "common/programdirectory.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "project/project.h"
#include "scriptedui.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoGroup>
#include <QUndoStack>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

class TestSettingsUndo : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedUserInterface m_ui;
    Project m_project;
    std::unique_ptr<QWidget> m_page;
    SettingsEditor *m_editor = nullptr;

    QTableWidget *grid() const { return m_editor->ValueListEditor1(); }
    QUndoStack *stack() const { return m_editor->undoStack(); }

    // Every row as "caption = value", and the current cell.
    QStringList gridOf() const
    {
        QStringList rows;
        for (int row = 0; row < grid()->rowCount(); ++row)
            rows.append(grid()->item(row, 0)->text() + u" = "_s + grid()->item(row, 1)->text());
        rows.append(u"current: %1,%2"_s.arg(grid()->currentRow()).arg(grid()->currentColumn()));
        return rows;
    }
    // Types text into the value cell of row; Enter confirms it, as a user
    // does, unless the editor is to stay open.
    void type(int row, const QString &text, bool confirm = true)
    {
        grid()->setCurrentCell(row, 1);
        grid()->editItem(grid()->item(row, 1));
        auto *field
            = qobject_cast<QLineEdit *>(grid()->indexWidget(grid()->model()->index(row, 1)));
        QVERIFY(field);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        if (!confirm)
            return;
        QTest::keyClick(field, Qt::Key_Return);
        // The view takes the value once the key has been handled.
        QTRY_COMPARE(grid()->item(row, 1)->text(), text);
    }
    void pickLoadPhase(const QString &phase)
    {
        auto *box = qobject_cast<QComboBox *>(grid()->cellWidget(5, 1));
        QVERIFY(box);
        const int index = box->findText(phase);
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    QString stepName(int row) const
    {
        return setTextIntoVarInString(
            languageString(u"step1"), u"name"_s, grid()->item(row, 0)->text());
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        setProgramDirectory(m_dir->path());
        QVERIFY(loadLanguageFile(programDirectory()));
        setUserInterface(&m_ui);
        m_ui = ScriptedUserInterface();
        m_project.NewPlugin();
        m_page = std::make_unique<QWidget>();
        m_editor = new SettingsEditor(m_project, m_page.get());
        m_editor->UpdateStringsLanguage();
        m_page->show();
        // Where the user types: an editor takes the focus, and Enter confirms.
        m_page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    }
    void cleanup()
    {
        m_page.reset();
        setUserInterface(nullptr);
    }

    void eachValueIsOneStep_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        QTest::newRow("name") << 0 << u"Greeter"_s;
        QTest::newRow("main") << 1 << u"Greeter\\Main"_s;
        QTest::newRow("version") << 2 << u"2.0"_s;
        QTest::newRow("api") << 3 << u"4.0.0"_s;
        QTest::newRow("author") << 4 << u"Somebody"_s;
        QTest::newRow("load phase") << 5 << u"STARTUP"_s;
        QTest::newRow("site") << 6 << u"example.org"_s;
        QTest::newRow("emptied") << 0 << QString();
    }
    void eachValueIsOneStep()
    {
        QFETCH(int, row);
        QFETCH(QString, value);
        m_editor->OpenPluginSettings();
        grid()->setCurrentCell(3, 1);
        const QStringList before = gridOf();
        if (row == 5)
            pickLoadPhase(value);
        else
            type(row, value);
        QCOMPARE(grid()->item(row, 1)->text(), value);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->undoText(), stepName(row));
        grid()->setCurrentCell(6, 1); // moving on is no step
        const QStringList after = gridOf();
        QCOMPARE(stack()->count(), 1);

        for (int round = 0; round < 2; ++round) {
            m_editor->undo();
            QStringList expected = before;
            expected.last() = u"current: %1,1"_s.arg(row); // where the change was
            QCOMPARE(gridOf(), expected);
            QVERIFY(!stack()->canUndo());
            QCOMPARE(stack()->redoText(), stepName(row));
            m_editor->redo();
            expected = after;
            expected.last() = u"current: %1,1"_s.arg(row);
            QCOMPARE(gridOf(), expected);
            QVERIFY(!stack()->canRedo());
        }
        // The cell the grid opens on its way shows the value put back: leaving
        // it is no step.
        m_editor->undo();
        grid()->setCurrentCell(row == 6 ? 0 : 6, 1);
        grid()->setCurrentCell(3, 1);
        QCOMPARE(gridOf(), before);
        QCOMPARE(stack()->count(), 1);
        QVERIFY(stack()->canRedo());
        if (row == 5) {
            QCOMPARE(
                qobject_cast<QComboBox *>(grid()->cellWidget(5, 1))->currentText(), u"POSTWORLD"_s);
        }
    }

    void stepsUndoInTheirOrder()
    {
        m_editor->OpenPluginSettings();
        const PluginSettings stored = m_editor->gridSettings();
        type(0, u"One"_s);
        type(4, u"Two"_s);
        type(0, u"Three"_s);
        QCOMPARE(stack()->count(), 3);
        m_editor->undo();
        QCOMPARE(m_editor->value(u"name"), u"One"_s);
        QCOMPARE(m_editor->value(u"creator"), u"Two"_s);
        m_editor->undo();
        m_editor->undo();
        QCOMPARE(m_editor->gridSettings(), stored);
        QVERIFY(!m_editor->hasUncommittedEdits());
        m_editor->redo();
        QCOMPARE(m_editor->value(u"name"), u"One"_s);
        QCOMPARE(m_editor->value(u"creator"), stored.creator);
        // A new change drops what was undone.
        type(2, u"9"_s);
        QVERIFY(!stack()->canRedo());
        QCOMPARE(stack()->count(), 2);
    }

    void aValueStillBeingTypedIsUndoneToo()
    {
        m_editor->OpenPluginSettings();
        const QString stored = m_editor->value(u"name");
        type(0, u"Typed"_s, false);
        QCOMPARE(stack()->count(), 0);
        m_editor->undo();
        QCOMPARE(m_editor->value(u"name"), stored);
        m_editor->redo();
        QCOMPARE(m_editor->value(u"name"), u"Typed"_s);
    }

    void okAfterUndoStoresTheUndoneState()
    {
        m_editor->OpenPluginSettings();
        const QString author = m_editor->value(u"creator");
        type(0, u"Kept"_s);
        type(4, u"Undone"_s);
        m_editor->undo();
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);
        QCOMPARE(m_ui.messages, QStringList());
        QVERIFY(!m_editor->isOpen());
        QCOMPARE(m_project.document.setting(u"name"_s), u"Kept"_s);
        QCOMPARE(m_project.document.setting(u"creator"_s), author);
    }

    void failedOkKeepsTheSteps()
    {
        m_editor->OpenPluginSettings();
        const QString name = m_editor->value(u"name");
        type(0, QString());
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);
        QVERIFY(m_editor->isOpen());
        QCOMPARE(m_ui.messages.size(), 1);
        QCOMPARE(stack()->count(), 1);
        m_editor->undo();
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);
        QVERIFY(!m_editor->isOpen());
        QCOMPARE(m_project.document.setting(u"name"_s), name);
    }

    void cancelAfterEditsAndUndosStoresNothing()
    {
        const QByteArray document = m_project.document.serialize();
        m_editor->OpenPluginSettings();
        type(0, u"One"_s);
        type(2, u"2"_s);
        pickLoadPhase(u"STARTUP"_s);
        m_editor->undo();
        m_editor->undo();
        m_editor->redo();
        QTest::mouseClick(m_editor->sBitBtn2(), Qt::LeftButton);
        QVERIFY(!m_editor->isOpen());
        QCOMPARE(m_project.document.serialize(), document);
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
        QUndoGroup group;
        group.addStack(stack());
        QCOMPARE(group.activeStack(), nullptr);
        m_editor->OpenPluginSettings();
        QCOMPARE(group.activeStack(), stack());
        QCOMPARE(stack()->count(), 0); // filling the grid is no step
        type(0, u"One"_s);
        type(4, u"Two"_s);
        m_editor->undo();
        QVERIFY(group.canUndo() && group.canRedo());
        QTest::mouseClick(ok ? m_editor->sBitBtn1() : m_editor->sBitBtn2(), Qt::LeftButton);
        QVERIFY(!m_editor->isOpen());
        QCOMPARE(group.activeStack(), nullptr);
        QCOMPARE(stack()->count(), 0);

        m_editor->OpenPluginSettings();
        QCOMPARE(group.activeStack(), stack());
        QCOMPARE(stack()->count(), 0);
        QVERIFY(!group.canUndo() && !group.canRedo());
    }
};

QTEST_MAIN(TestSettingsUndo)
#include "test_settingsundo.moc"
