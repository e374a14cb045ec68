#include "settings/ui/settingseditor.h"

#include "common/programdirectory.h"
#include "common/savefile.h"
#include "events/catalog.h"
#include "i18n/download/languageswitch.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "pluginbuild/plugincheck.h"
#include "pluginbuild/pluginfiles.h"
#include "project/project.h"
#include "scriptedui.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

using Edits = QList<std::pair<QString, QString>>; // attribute, value
using Captions = QList<std::pair<QString, QString>>; // language key, text

namespace {

// "msg3:cnfg4" is msg3 naming the caption cnfg4.
QString expectedMessage(const QString &spec)
{
    const QStringList parts = spec.split(u':');
    QString text = languageString(parts.at(0));
    if (parts.size() > 1)
        text = setTextIntoVarInString(text, u"name"_s, languageString(parts.at(1)));
    return text;
}

} // namespace

class TestSettingsEditor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedUserInterface m_ui;
    Project m_project;
    std::unique_ptr<QWidget> m_page;
    SettingsEditor *m_editor = nullptr;

    bool pageShown() const
    {
        for (QWidget *widget : { static_cast<QWidget *>(m_editor->ValueListEditor1()),
                 static_cast<QWidget *>(m_editor->sBitBtn1()),
                 static_cast<QWidget *>(m_editor->sBitBtn2()) }) {
            if (widget->isHidden() || !widget->isEnabled())
                return false;
        }
        return true;
    }
    // Starts typing into the value cell of row; the editor it opened.
    QLineEdit *openCell(int row)
    {
        QTableWidget *grid = m_editor->ValueListEditor1();
        // An editor closed before is deleted only now, so that it is not found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid->setCurrentCell(row, 1);
        grid->editItem(grid->item(row, 1));
        return grid->viewport()->findChild<QLineEdit *>();
    }
    void edit(const Edits &edits)
    {
        for (const auto &[key, value] : edits)
            QVERIFY(m_editor->setValue(key, value));
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        setProgramDirectory(m_dir->path());
        QVERIFY(loadLanguageFile(programDirectory()));
        setUserInterface(&m_ui);
        m_ui.clearMessages();
        m_ui.errors.clear();
        m_project.NewPlugin();
        QVERIFY(!m_project.document.isEmpty());
        m_page = std::make_unique<QWidget>();
        m_editor = new SettingsEditor(m_project, m_page.get());
        m_editor->UpdateStringsLanguage();
        m_page->show();
    }
    void cleanup()
    {
        m_page.reset();
        setUserInterface(nullptr);
    }

    void startsClosed()
    {
        QVERIFY(m_editor->ValueListEditor1()->isHidden());
        QVERIFY(!m_editor->sBitBtn1()->isEnabled());
        QVERIFY(!m_editor->sBitBtn2()->isEnabled());
        QCOMPARE(m_editor->ValueListEditor1()->rowCount(), 7);
        QCOMPARE(m_editor->ValueListEditor1()->item(3, 0)->text(), u"API"_s);
    }

    void openFillsEveryRowFromTheDocument()
    {
        ProjectDocument &document = m_project.document;
        document.setSetting(u"site"_s, u"mine.example"_s);
        m_editor->OpenPluginSettings();
        QVERIFY(m_editor->isOpen());
        QVERIFY(pageShown());
        const PluginSettings grid = m_editor->gridSettings();
        QCOMPARE(grid.name, u"Plugin"_s);
        QCOMPARE(grid.creator, u"YourName"_s);
        QCOMPARE(grid.version, u"1.0.0"_s);
        QCOMPARE(grid.site, u"mine.example"_s);
        QCOMPARE(grid.api, u"5.0.0"_s);
        QCOMPARE(grid.loading, u"POSTWORLD"_s);
        QCOMPARE(grid.main, u"Plugin\\Main"_s);
        QCOMPARE(m_editor->ValueListEditor1()->item(0, 1)->text(), u"Plugin"_s);
        QCOMPARE(m_editor->ValueListEditor1()->item(1, 1)->text(), u"Plugin\\Main"_s);
    }

    // The load phase row offers its two texts; a stored other one is shown
    // as it is and still refused.
    void loadPhaseIsAChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("one of the two")
            << u"POSTWORLD"_s << QStringList { u"POSTWORLD"_s, u"STARTUP"_s };
        QTest::newRow("another text")
            << u"postworld"_s << QStringList { u"POSTWORLD"_s, u"STARTUP"_s, u"postworld"_s };
    }
    void loadPhaseIsAChoice()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, offered);
        m_project.document.setSetting(u"loading"_s, stored);
        m_editor->OpenPluginSettings();
        QTableWidget *grid = m_editor->ValueListEditor1();
        auto *box = qobject_cast<QComboBox *>(grid->cellWidget(5, 1));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        QCOMPARE(items, offered);
        QCOMPARE(box->currentText(), stored);
        QCOMPARE(m_editor->value(u"loading"), stored);

        if (stored != u"POSTWORLD"_s) {
            QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);
            QCOMPARE(m_ui.messages, QStringList { languageString(u"msg2") });
            QVERIFY(m_editor->isOpen());
            m_ui.clearMessages();
        }
        // A pick goes into the cell at once and OK stores it as written.
        box->setCurrentIndex(1);
        Q_EMIT box->activated(1);
        QCOMPARE(m_editor->value(u"loading"), u"STARTUP"_s);
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_project.document.setting(u"loading"_s), u"STARTUP"_s);

        // Opened again, the choice shows what the document holds.
        m_project.document.setSetting(u"loading"_s, u"POSTWORLD"_s);
        m_editor->OpenPluginSettings();
        QCOMPARE(box->currentText(), u"POSTWORLD"_s);
    }

    // Tab goes from value to value, with what was typed, and on to OK after
    // the last; Shift+Tab back. The load phase's drop-down is one of them.
    void tabMovesFromValueToValue_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("to"); // a row, or the control that gets the focus
        QTest::newRow("name to main") << 0 << false << u"1"_s;
        QTest::newRow("main back to name") << 1 << true << u"0"_s;
        QTest::newRow("version to API") << 2 << false << u"3"_s;
        QTest::newRow("author to the load phase") << 4 << false << u"5"_s;
        QTest::newRow("site on to OK") << 6 << false << u"sBitBtn1"_s;
        QTest::newRow("name back out of the grid") << 0 << true << u"out"_s;
    }
    void tabMovesFromValueToValue()
    {
        QFETCH(int, from);
        QFETCH(bool, back);
        QFETCH(QString, to);
        m_page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        m_editor->OpenPluginSettings();
        QTableWidget *grid = m_editor->ValueListEditor1();
        grid->setCurrentCell(from, 1);
        grid->edit(grid->currentIndex());
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QWidget *editor = QApplication::focusWidget();
        QTest::keyClicks(editor, u"typed"_s);
        QTest::keyClick(editor, back ? Qt::Key_Backtab : Qt::Key_Tab,
            back ? Qt::ShiftModifier : Qt::NoModifier);

        QCOMPARE(grid->item(from, 1)->text(), u"typed"_s);
        bool isRow = false;
        const int row = to.toInt(&isRow);
        QWidget *focus = QApplication::focusWidget();
        if (isRow) {
            QCOMPARE(grid->currentIndex(), grid->model()->index(row, 1));
            // The value is ready to be typed over.
            QVERIFY(focus && grid->isAncestorOf(focus));
            if (row == 5) {
                QVERIFY(qobject_cast<QComboBox *>(focus));
                // Tab goes on from the drop-down.
                QTest::keyClick(focus, Qt::Key_Tab);
                QCOMPARE(grid->currentIndex(), grid->model()->index(6, 1));
            }
        } else if (to == u"out"_s) {
            QVERIFY(focus != grid && !(focus && grid->isAncestorOf(focus)));
        } else {
            QCOMPARE(focus, m_editor->sBitBtn1());
        }
        // No caption ever became current.
        QCOMPARE(grid->currentIndex().column(), 1);
    }

    // Tabbed into, the grid starts at its first value; back from OK, at its last.
    void tabIntoTheGridStartsAtAnEnd()
    {
        m_page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        m_editor->OpenPluginSettings();
        QTableWidget *grid = m_editor->ValueListEditor1();
        grid->setCurrentCell(2, 1);
        m_editor->sBitBtn1()->setFocus();
        QTRY_VERIFY(m_editor->sBitBtn1()->hasFocus());
        QTest::keyClick(m_editor->sBitBtn1(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(grid->currentIndex(), grid->model()->index(6, 1));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus == grid || (focus && grid->isAncestorOf(focus)));

        m_editor->sBitBtn2()->setFocus(); // Cancel, the last control: Tab wraps to the grid
        QTRY_VERIFY(m_editor->sBitBtn2()->hasFocus());
        QTest::keyClick(m_editor->sBitBtn2(), Qt::Key_Tab);
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 1));
    }

    // The wheel over the load phase scrolls past it, unless the drop-down
    // has the focus.
    void wheelChangesTheLoadPhaseOnlyWithTheFocus()
    {
        m_page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        m_editor->OpenPluginSettings();
        QTableWidget *grid = m_editor->ValueListEditor1();
        auto *box = qobject_cast<QComboBox *>(grid->cellWidget(5, 1));
        QVERIFY(box);
        QCOMPARE(box->currentText(), u"POSTWORLD"_s);
        const auto turn = [box] {
            const QPointF at = QRectF(box->rect()).center();
            QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(box, &wheel);
        };
        grid->setFocus();
        turn();
        QCOMPARE(box->currentText(), u"POSTWORLD"_s);
        QCOMPARE(m_editor->value(u"loading"), u"POSTWORLD"_s);

        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        turn();
        QCOMPARE(box->currentText(), u"STARTUP"_s);
        QCOMPARE(m_editor->value(u"loading"), u"STARTUP"_s);
    }

    void loadPhaseCellLeavesItsTextToTheDropDown()
    {
        m_editor->OpenPluginSettings();
        QTableWidget *grid = m_editor->ValueListEditor1();
        const auto paintCell = [&](int column) {
            const QModelIndex index = grid->model()->index(5, column);
            QImage image(120, 22, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.initFrom(grid);
            option.widget = grid;
            option.rect = image.rect();
            grid->itemDelegateForRow(5)->paint(&painter, option, index);
            return image;
        };
        const QImage value = paintCell(1);
        const QImage key = paintCell(0);
        grid->item(5, 1)->setText(QString());
        grid->item(5, 0)->setText(QString());
        QCOMPARE(paintCell(1), value);
        // The caption beside it is drawn as in every other row.
        QVERIFY(paintCell(0) != key);
    }

    void okWithoutChangesWritesTheSameTexts()
    {
        const QByteArray before = m_project.document.serialize();
        m_editor->OpenPluginSettings();
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);
        QCOMPARE(m_ui.messages, QStringList());
        QVERIFY(!m_editor->isOpen());
        QVERIFY(m_editor->ValueListEditor1()->isHidden());
        QCOMPARE(m_project.document.serialize(), before);
    }

    void okRunsEveryCheck_data()
    {
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("empty author and name, author first") << Edits { { u"creator"_s, QString() },
            { u"name"_s, QString() } } << QStringList { u"msg3:cnfg4"_s, u"msg3:cnfg1"_s };
        QTest::newRow("empty version")
            << Edits { { u"version"_s, QString() } } << QStringList { u"msg3:cnfg3"_s };
        QTest::newRow("empty author")
            << Edits { { u"creator"_s, QString() } } << QStringList { u"msg3:cnfg4"_s };
        QTest::newRow("api with a letter")
            << Edits { { u"api"_s, u"1.0a"_s } } << QStringList { u"msg1"_s };
        QTest::newRow("api ending in a dot")
            << Edits { { u"api"_s, u"1."_s } } << QStringList { u"msg1"_s };
        QTest::newRow("load phase in lower case")
            << Edits { { u"loading"_s, u"postworld"_s } } << QStringList { u"msg2"_s };
        QTest::newRow("main without namespace")
            << Edits { { u"main"_s, u"Main"_s } } << QStringList { u"msg4"_s };
        QTest::newRow("every check, in order")
            << Edits { { u"main"_s, u"\\Main"_s }, { u"version"_s, QString() },
                   { u"name"_s, QString() }, { u"creator"_s, QString() },
                   { u"loading"_s, u"LATER"_s }, { u"api"_s, u"x"_s } }
            << QStringList { u"msg1"_s, u"msg2"_s, u"msg3:cnfg4"_s, u"msg3:cnfg1"_s,
                   u"msg3:cnfg3"_s, u"msg4"_s };
    }
    void okRunsEveryCheck()
    {
        QFETCH(Edits, edits);
        QFETCH(QStringList, messages);
        const QByteArray before = m_project.document.serialize();
        m_editor->OpenPluginSettings();
        edit(edits);
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);

        QStringList expected;
        for (const QString &spec : messages)
            expected.append(expectedMessage(spec));
        QCOMPARE(m_ui.messages, expected);
        QVERIFY(m_editor->isOpen());
        QVERIFY(pageShown());
        QCOMPARE(m_project.document.serialize(), before);
        // The user's values stay for correcting.
        for (const auto &[key, value] : edits)
            QCOMPARE(m_editor->value(key), value);
    }

    void okStoresTheValuesAsTyped()
    {
        m_editor->OpenPluginSettings();
        edit({ { u"name"_s, u"  My Plugin "_s }, { u"version"_s, u"beta 2"_s },
            { u"loading"_s, u"STARTUP"_s }, { u"main"_s, u"Foo\\Bar"_s },
            { u"site"_s, QString() } });
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);
        QCOMPARE(m_ui.messages, QStringList());
        QVERIFY(!m_editor->isOpen());
        ProjectDocument &document = m_project.document;
        QCOMPARE(document.setting(u"name"_s), u"  My Plugin "_s);
        QCOMPARE(document.setting(u"version"_s), u"beta 2"_s);
        QCOMPARE(document.setting(u"loading"_s), u"STARTUP"_s);
        QCOMPARE(document.setting(u"main"_s), u"Foo\\Bar"_s);
        QCOMPARE(document.setting(u"site"_s), QString());
        QCOMPARE(document.setting(u"creator"_s), u"YourName"_s);
    }

    // After the six checks pass: what PocketMine would refuse is told in one
    // message, and the values are stored all the same.
    void okTellsWhatPocketMineRefusesAndStores_data()
    {
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QStringList>("reasons"); // key:placeholder, joined into one message

        QTest::newRow("name in Russian")
            << Edits { { u"name"_s, u"Мой плагин"_s } } << QStringList { u"chck1:name"_s };
        QTest::newRow("restricted name and reserved class, one message")
            << Edits { { u"main"_s, u"Plugin\\Class"_s }, { u"name"_s, u"MinecraftGreeter"_s } }
            << QStringList { u"chck1:name"_s, u"chck2:main"_s };
        QTest::newRow("older API only warns at Compile")
            << Edits { { u"api"_s, u"3.0.0"_s } } << QStringList();
        QTest::newRow("API of one number")
            << Edits { { u"api"_s, u"5"_s } } << QStringList { u"chck4:api"_s };
    }
    void okTellsWhatPocketMineRefusesAndStores()
    {
        QFETCH(Edits, edits);
        QFETCH(QStringList, reasons);
        m_editor->OpenPluginSettings();
        edit(edits);
        const PluginSettings typed = m_editor->gridSettings();
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);

        if (reasons.isEmpty()) {
            QCOMPARE(m_ui.messages, QStringList());
        } else {
            // Each reason with the row that fixes it, then that the values are stored.
            QCOMPARE(m_ui.messages.size(), 1);
            QCOMPARE(m_ui.messageKinds, QList<MessageKind> { MessageKind::Warning });
            const QStringList blocks = m_ui.messages.first().split(u"\n\n"_s);
            QCOMPARE(blocks.size(), reasons.size() + 1);
            QCOMPARE(blocks.constLast(), languageString(u"chck24"));
            for (qsizetype i = 0; i < reasons.size(); ++i) {
                const QStringList parts = reasons[i].split(u':');
                const QString value = parts.at(1) == u"name"_s ? typed.name
                    : parts.at(1) == u"main"_s                 ? typed.main
                                                               : typed.api;
                const QString what
                    = setTextIntoVarInString(languageString(parts.at(0)), parts.at(1), value);
                QVERIFY2(blocks[i].startsWith(what.left(what.indexOf(u"{parts}"_s))),
                    qPrintable(blocks[i]));
                const QString row = parts.at(1) == u"name"_s ? languageString(u"cnfg1")
                    : parts.at(1) == u"main"_s               ? languageString(u"cnfg2")
                                                             : u"API"_s;
                const QString where
                    = setTextIntoVarInString(setTextIntoVarInString(languageString(u"chck22"),
                                                 u"node"_s, languageString(u"rsrs1")),
                        u"row"_s, row);
                QVERIFY2(blocks[i].endsWith(u'\n' + where), qPrintable(blocks[i]));
            }
        }
        QVERIFY(!m_editor->isOpen());
        QCOMPARE(PluginSettings::fromDocument(m_project.document).name, typed.name);
        QCOMPARE(PluginSettings::fromDocument(m_project.document).main, typed.main);
        QCOMPARE(PluginSettings::fromDocument(m_project.document).api, typed.api);
    }

    // A hand-edited file may hold an event twice: OK tells what Compile
    // would, in its order, checking the events as the plugin merges them.
    void okChecksTheEventsAsCompileDoes()
    {
        const QList<ProjectDocument::Event> events {
            { u"ev_1"_s, { actionWithValues(ReplyActionId, { u"hi"_s }) } },
            { u"ev_2"_s, { actionWithValues(CancelActionId, {}) } },
            { u"ev_1"_s, { actionWithValues(PopupActionId, { u"bye"_s }) } },
        };
        QVERIFY(m_project.document.writeEvents(events));
        m_editor->OpenPluginSettings();
        const PluginSettings settings = m_editor->gridSettings();
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);

        const QString compile
            = refusalMessage(checkPlugin(settings, pluginEvents(m_project.document)), u"chck24");
        QCOMPARE(m_ui.messages, QStringList { compile });
        // The events as they stand would be told in another order.
        QVERIFY(refusalMessage(checkPlugin(settings, events), u"chck24") != compile);
    }

    void cancelDropsTheEdits()
    {
        m_editor->OpenPluginSettings();
        edit({ { u"name"_s, u"Other"_s } });
        QTest::mouseClick(m_editor->sBitBtn2(), Qt::LeftButton);
        QCOMPARE(m_ui.messages, QStringList());
        QVERIFY(!m_editor->isOpen());
        QVERIFY(m_editor->ValueListEditor1()->isHidden());
        QCOMPARE(m_project.document.setting(u"name"_s), u"Plugin"_s);
    }

    void cancelStaysWhileTheStoredSettingsFail()
    {
        m_project.document.setSetting(u"main"_s, u"Main"_s);
        m_editor->OpenPluginSettings();
        QTest::mouseClick(m_editor->sBitBtn2(), Qt::LeftButton);
        QCOMPARE(m_ui.messages, QStringList { languageString(u"msg4") });
        QVERIFY(m_editor->isOpen());
        QVERIFY(pageShown());

        edit({ { u"main"_s, u"Plugin\\Main"_s } });
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);
        QCOMPARE(m_ui.messages.size(), 1);
        QVERIFY(!m_editor->isOpen());
        QCOMPARE(m_project.document.setting(u"main"_s), u"Plugin\\Main"_s);
    }

    void uncommittedEditsCountWhileTyped()
    {
        QVERIFY(!m_editor->hasUncommittedEdits());
        m_editor->OpenPluginSettings();
        QVERIFY(!m_editor->hasUncommittedEdits());

        // Typed into a cell whose editor is still open.
        QLineEdit *field = openCell(2);
        QVERIFY(field);
        field->setText(u"2.0"_s);
        QVERIFY(m_editor->hasUncommittedEdits());
        QCOMPARE(m_editor->value(u"version"), u"2.0"_s);

        // Typed back to what the document holds: nothing to lose.
        m_editor->setValue(u"version", u"1.0.0"_s);
        QVERIFY(!m_editor->hasUncommittedEdits());

        // OK takes what is being typed.
        field = openCell(2);
        QVERIFY(field);
        field->setText(u"3.0"_s);
        m_editor->sBitBtn1Click();
        QVERIFY(!m_editor->isOpen());
        QCOMPARE(m_project.document.setting(u"version"_s), u"3.0"_s);
        QVERIFY(!m_editor->hasUncommittedEdits());
    }

    void currentValuesLeaveTheTypingAlone()
    {
        QSignalSpy changed(m_editor, &SettingsEditor::valuesChanged);
        m_editor->OpenPluginSettings();
        QVERIFY(!changed.isEmpty());
        const PluginSettings stored = PluginSettings::fromDocument(m_project.document);
        QLineEdit *field = openCell(0);
        QVERIFY(field);
        changed.clear();
        field->selectAll();
        QTest::keyClicks(field, u"Typed"_s);
        QCOMPARE(changed.size(), 5); // a keystroke each
        PluginSettings typed = stored;
        typed.name = u"Typed"_s;
        QCOMPARE(m_editor->currentSettings(), typed);
        // Still typing: the cell keeps its value, the editor stays open.
        QCOMPARE(m_editor->ValueListEditor1()->item(0, 1)->text(), stored.name);
        QVERIFY(field->isVisible());
        QCOMPARE(field->text(), u"Typed"_s);

        // Escape gives the old value back, and says so.
        changed.clear();
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(m_editor->currentSettings(), stored);

        // A value the cell took.
        changed.clear();
        edit({ { u"site"_s, u"example.org"_s } });
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m_editor->currentSettings().site, u"example.org"_s);
        changed.clear();
        m_editor->ClosePluginSettings(false);
        QCOMPARE(changed.size(), 1);
    }

    void closeWithoutSaveLeavesTheDocument()
    {
        m_editor->OpenPluginSettings();
        edit({ { u"creator"_s, u"Someone"_s } });
        m_editor->ClosePluginSettings(false);
        QVERIFY(!m_editor->isOpen());
        QCOMPARE(m_project.document.setting(u"creator"_s), u"YourName"_s);
        // The grid keeps the values until the next opening overwrites them.
        QCOMPARE(m_editor->value(u"creator"), u"Someone"_s);
        m_editor->OpenPluginSettings();
        QCOMPARE(m_editor->value(u"creator"), u"YourName"_s);
    }

    void everyCaptionFitsItsColumn_data() { addLanguageRows(); }
    void everyCaptionFitsItsColumn()
    {
        QFETCH(Language, language);
        QVERIFY(saveToFile(programDirectory() + u"Language.ini"_s, builtInLanguageFile(language)));
        QVERIFY(loadLanguageFile(programDirectory()));
        m_editor->UpdateStringsLanguage();
        m_editor->OpenPluginSettings();
        QTableWidget *grid = m_editor->ValueListEditor1();
        grid->resize(500, 300); // every row in view, as on the main window
        // What the key column needs for its widest caption.
        const int needed = static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(0);
        QVERIFY(needed > 0);
        QVERIFY2(grid->columnWidth(0) >= needed,
            qPrintable(u"%1 < %2"_s.arg(grid->columnWidth(0)).arg(needed)));
    }

    void rowsKeepTheirPlaceWhateverTheCaptions_data()
    {
        QTest::addColumn<Captions>("captions");
        QTest::newRow("in another order") << Captions { { u"cnfg1"_s, u"Name"_s },
            { u"cnfg2"_s, u"Main class"_s }, { u"cnfg4"_s, u"Author"_s } };
        QTest::newRow("name captioned like the API row") << Captions { { u"cnfg1"_s, u"API"_s } };
        QTest::newRow("all alike")
            << Captions { { u"cnfg1"_s, u"X"_s }, { u"cnfg2"_s, u"X"_s }, { u"cnfg3"_s, u"X"_s },
                   { u"cnfg4"_s, u"X"_s }, { u"cnfg5"_s, u"X"_s }, { u"cnfg6"_s, u"X"_s } };
    }
    void rowsKeepTheirPlaceWhateverTheCaptions()
    {
        QFETCH(Captions, captions);
        IniFile ini;
        QVERIFY(ini.open(programDirectory() + u"Language.ini"_s));
        for (const auto &[key, text] : captions)
            ini.writeString(sectionOf(key), key, text);
        QVERIFY(ini.UpdateFile());
        QVERIFY(loadLanguageFile(programDirectory()));
        m_editor->UpdateStringsLanguage();

        QTableWidget *grid = m_editor->ValueListEditor1();
        const QStringList keys
            = { u"cnfg1"_s, u"cnfg2"_s, u"cnfg3"_s, u"API"_s, u"cnfg4"_s, u"cnfg5"_s, u"cnfg6"_s };
        for (int row = 0; row < keys.size(); ++row) {
            const QString expected
                = keys.at(row) == u"API"_s ? keys.at(row) : languageString(keys.at(row));
            QCOMPARE(grid->item(row, 0)->text(), expected);
        }

        const QByteArray before = m_project.document.serialize();
        m_editor->OpenPluginSettings();
        const QStringList values = { u"Plugin"_s, u"Plugin\\Main"_s, u"1.0.0"_s, u"5.0.0"_s,
            u"YourName"_s, u"POSTWORLD"_s, u"example.com"_s };
        for (int row = 0; row < values.size(); ++row)
            QCOMPARE(grid->item(row, 1)->text(), values.at(row));
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_project.document.serialize(), before);

        // What the user types in a row reaches that row's setting only.
        m_editor->OpenPluginSettings();
        grid->item(0, 1)->setText(u"Renamed"_s);
        grid->item(3, 1)->setText(u"4.1.0"_s);
        grid->item(4, 1)->setText(QString());
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);
        QCOMPARE(m_ui.messages, QStringList { expectedMessage(u"msg3:cnfg4"_s) });
        grid->item(4, 1)->setText(u"Someone"_s);
        QTest::mouseClick(m_editor->sBitBtn1(), Qt::LeftButton);
        QVERIFY(!m_editor->isOpen());
        const PluginSettings stored = PluginSettings::fromDocument(m_project.document);
        QCOMPARE(stored.name, u"Renamed"_s);
        QCOMPARE(stored.api, u"4.1.0"_s);
        QCOMPARE(stored.creator, u"Someone"_s);
        QCOMPARE(stored.main, u"Plugin\\Main"_s);
        QCOMPARE(stored.version, u"1.0.0"_s);
        QCOMPARE(stored.loading, u"POSTWORLD"_s);
        QCOMPARE(stored.site, u"example.com"_s);
    }
};

QTEST_MAIN(TestSettingsEditor)
#include "test_settingseditor.moc"
