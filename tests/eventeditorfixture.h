#pragma once

// The event script editor on a page of its own, with the real event chooser,
// action text dialog and project, and a recording user interface.

#include "events/catalog.h"
#include "events/ui/actionlistview.h"
#include "events/ui/actiontextdialog.h"
#include "events/ui/eventchooser.h"
#include "events/ui/eventpagewidths.h"
#include "events/ui/eventscripteditor.h"
#include "events/ui/paletteimage.h"
#include "events/ui/servereventdialog.h"
#include "i18n/languagestrings.h"
#include "project/project.h"
#include "scriptedui.h"
#include "testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <optional>

namespace EventEditorTest {

using namespace Lumavane;
using namespace Qt::StringLiterals;
using namespace TestSupport;

// Every action of the catalog, by id.
inline QList<int> allActionIds()
{
    QList<int> ids;
    for (const PalettePageSlot &page : PalettePages)
        ids += paletteActionIds(page.tab);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The current interface strings become the defaults of a fresh language file.
inline void loadDefaultStrings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY2(loadLanguageFile(dir.path() + u"/"_s, &error), qPrintable(error));
}

// A project file whose events element holds the given XML (U+2063 written
// as a character reference, as the program writes it in windows-1251).
inline QByteArray projectWithEvents(const QString &events)
{
    const QString empty = u"<"_s + QStringView(EventsElementName).toString() + u"/>"_s;
    QString text = ProjectDocument::newProjectText();
    text.replace(empty, u"<%1>%2</%1>"_s.arg(QStringView(EventsElementName).toString(), events));
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// An action element of any action with one value.
inline QString actionElement(int id, const QString &text, const QString &element = u"actn"_s)
{
    return u"<%1 id=\"%2\" args=\"&#8291;:[%3]&#8291;\"/>"_s.arg(
        element, QString::number(id), text);
}

// The action line of an action with one value.
inline QString actionLine(int id, const QString &text)
{
    return getActionName(id) + writeArgumentField(text);
}

// The same for the message action.
inline QString messageAction(const QString &text, const QString &element = u"actn"_s)
{
    return actionElement(MessageActionId, text, element);
}

inline QString messageLine(const QString &text) { return actionLine(MessageActionId, text); }

// The current display name of event n (1..15).
inline QString evnt(int n) { return languageString(u"evnt"_s + QString::number(n)); }

// The element of a command with its actions' elements.
inline QString commandElement(const QString &name, const QString &actions = {},
    const QString &users = u"everyone"_s, const QString &description = {})
{
    return u"<ev_9 name=\"%1\" description=\"%2\" usage=\"/%1\" users=\"%3\">%4</ev_9>"_s.arg(
        name, description, users, actions);
}

inline QString timerElement(const QString &seconds, const QString &actions = {})
{
    return u"<ev_10 seconds=\"%1\">%2</ev_10>"_s.arg(seconds, actions);
}

// The caption of a timer's item.
inline QString every(const QString &seconds)
{
    return languageString(u"othr4").replace(u"{seconds}"_s, seconds);
}

// ev_3 with two actions (one of them not named "actn"), then ev_1 with one.
inline QByteArray twoEvents()
{
    return projectWithEvents(u"<ev_3>"_s + messageAction(u"a"_s) + messageAction(u"b"_s, u"note"_s)
        + u"</ev_3><ev_1>"_s + messageAction(u"c"_s) + u"</ev_1>"_s);
}

struct Fixture
{
    Fixture()
    {
        loadDefaultStrings();
        setUserInterface(&ui);
        project.NewPlugin();
        editor.connectForm(&chooser);
        editor.connectForm(&dialog);
        editor.setForms([this] { return &chooser; }, [this] { return &dialog; }, opener());
        page.resize(700, 400);
        // Room below the actions of every test.
        editor.sListView1()->setGeometry(330, 0, 300, 380);
        page.show();
    }
    ~Fixture() { setUserInterface(nullptr); }

    // Shows a window as the main window does, noting its title.
    EventScriptEditor::FormOpener opener()
    {
        return [this](QDialog *form, const QString &title, bool modal) {
            opened.append(title);
            form->setWindowTitle(title);
            if (modal)
                form->exec();
            else
                form->show();
        };
    }

    bool open(const QByteArray &file)
    {
        QString error;
        if (!project.document.openData(file, &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        editor.OpenPhpScript();
        return editor.isOpen();
    }

    QStringList captions(const QTreeWidget *list) const
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.append(list->topLevelItem(i)->text(0));
        return texts;
    }
    QStringList eventCaptions() const { return captions(editor.sListView2()); }
    QStringList actionCaptions() const { return captions(editor.sListView1()); }
    QStringList &lines(int eventNumber) { return editor.EventsList[eventNumber]; }

    QString selectedEvent() const
    {
        const QTreeWidgetItem *item = editor.selectedEvent();
        return item ? item->text(0) : QString();
    }

    // Runs act once window is shown (from inside its modal loop).
    static void whenShown(QWidget *window, std::function<void()> act)
    {
        whenShown(
            window, [window] { return window; }, std::move(act));
    }

    // The same for a window that may not exist yet: window() gives it, or
    // nullptr while it is not made.
    static void whenShown(
        QObject *owner, std::function<QWidget *()> window, std::function<void()> act)
    {
        auto *poll = new QTimer(owner);
        poll->setInterval(1);
        QObject::connect(poll, &QTimer::timeout, [poll, window, act] {
            QWidget *shown = window();
            if (!shown || !shown->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            act();
            // A check that failed inside act must not leave a modal loop open.
            if (shown->isVisible())
                shown->close();
        });
        poll->start();
    }

    // The chooser's button of each category.
    static QString categoryButton(EventCategory category)
    {
        switch (category) {
        case EventCategory::Plugin:
            return u"sBitBtn1"_s;
        case EventCategory::Player:
            return u"sBitBtn2"_s;
        case EventCategory::Block:
            return u"sBitBtn3"_s;
        case EventCategory::Server:
            return u"sBitBtn4"_s;
        case EventCategory::Entity:
            return u"sBitBtn5"_s;
        case EventCategory::Inventory:
            return u"sBitBtn6"_s;
        }
        return {};
    }

    // Opens the chooser with a button of the editor and picks event n (ev_n:
    // 1..3 plugin events, 4..8 player events, 9 a command, 10 a timer, 11 and
    // 12 block events, 13 the entity event, 14 and 15 inventory events) from
    // the menu of its category; returns whether the chooser closed.
    bool choose(QPushButton *button, int n)
    {
        bool closed = false;
        editor.updateEventButtons(); // the main window's timer does it
        whenShown(&chooser, [this, n, &closed] {
            const QString id = u"ev_"_s + QString::number(n);
            for (const EventCategory category :
                { EventCategory::Plugin, EventCategory::Player, EventCategory::Block,
                    EventCategory::Server, EventCategory::Entity, EventCategory::Inventory }) {
                const qsizetype item = eventIdsOf(category).indexOf(id);
                if (item < 0)
                    continue;
                QTest::mouseClick(
                    chooser.findChild<QPushButton *>(categoryButton(category)), Qt::LeftButton);
                QMenu *menu = chooser.PopupMenu1();
                menu->findChild<QAction *>(u"N"_s + QString::number(item + 1))->trigger();
                menu->close();
            }
            closed = !chooser.isVisible();
            if (!closed)
                chooser.reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return closed;
    }

    // Once the settings dialog of commands and timers shows: notes what it
    // shows, fills it in and presses OK or Cancel; *stayed tells whether it
    // was still open afterwards (OK refused).
    void answerServerEvent(
        std::function<void(ServerEventDialog &)> fill, bool ok = true, bool *stayed = nullptr)
    {
        ServerEventDialog *settings = editor.serverEventDialog();
        whenShown(settings, [settings, fill, ok, stayed] {
            fill(*settings);
            QTest::mouseClick(ok ? settings->okButton() : settings->cancelButton(), Qt::LeftButton);
            if (stayed)
                *stayed = settings->isVisible();
        });
    }
    void answerCommand(const CommandSettings &command, bool ok = true, bool *stayed = nullptr,
        CommandSettings *shown = nullptr)
    {
        answerServerEvent(
            [command, shown](ServerEventDialog &settings) {
                if (shown) {
                    *shown = { settings.nameEdit()->text(), settings.descriptionEdit()->text(),
                        settings.usageEdit()->text(),
                        settings.operatorsButton()->isChecked() ? CommandUsers::Operators
                                                                : CommandUsers::Everyone };
                }
                settings.nameEdit()->setText(command.name);
                settings.descriptionEdit()->setText(command.description);
                settings.usageEdit()->setText(command.usage);
                (command.users == CommandUsers::Operators ? settings.operatorsButton()
                                                          : settings.everyoneButton())
                    ->setChecked(true);
            },
            ok, stayed);
    }
    void answerTimer(
        const QString &seconds, bool ok = true, bool *stayed = nullptr, QString *shown = nullptr)
    {
        answerServerEvent(
            [seconds, shown](ServerEventDialog &settings) {
                if (shown)
                    *shown = settings.secondsEdit()->text();
                settings.secondsEdit()->setText(seconds);
            },
            ok, stayed);
    }

    // Types text into the open action text dialog, then presses OK or Cancel.
    void answerDialog(const QString &text, bool ok, QString *shownText = nullptr)
    {
        whenShown(&dialog, [this, text, ok, shownText] {
            if (shownText)
                *shownText = dialog.sEdit1()->text();
            dialog.sEdit1()->setText(text);
            if (ok && !text.isEmpty())
                QTRY_VERIFY(dialog.sBitBtn2()->isEnabled()); // the dialog's timer follows the field
            QTest::mouseClick(ok ? dialog.sBitBtn2() : dialog.sBitBtn1(), Qt::LeftButton);
        });
    }

    // Once the action text dialog shows: hands line back as its OK does,
    // whatever inputs it shows; an empty line closes it with Cancel.
    void answerWithLine(const QString &line)
    {
        whenShown(&dialog, [this, line] {
            if (line.isEmpty())
                dialog.reject();
            else
                Q_EMIT dialog.actionLineWritten(line);
        });
    }

    // Presses the mouse at press on widget and moves it away, as a user
    // starts a drag; returns the data of the drag that owner (the widget or
    // its item view) started, or nullptr. The offscreen platform ends a drag
    // at once, without a drop; the drag, and with it its data, is deleted
    // later, when the event loop runs again.
    static const QMimeData *dragWithMouse(QWidget *widget, QObject *owner, QPoint press)
    {
        const QPoint step(QApplication::startDragDistance() + 1, 0);
        QTest::mousePress(widget, Qt::LeftButton, {}, press);
        // An item view takes the first move as the start of a drag.
        QTest::mouseMove(widget, press + step);
        QTest::mouseMove(widget, press + 2 * step);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, press + 2 * step);
        const QList<QDrag *> drags = owner->findChildren<QDrag *>(Qt::FindDirectChildrenOnly);
        return drags.isEmpty() ? nullptr : drags.constLast()->mimeData();
    }

    // Offers data to a widget as a drag over it at at, then drops it there;
    // returns whether it took the drag and the drop.
    static bool dropOn(QWidget *target, const QMimeData &data, QPoint at)
    {
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return enter.isAccepted() && move.isAccepted() && drop.isAccepted();
    }

    // Drags the palette item named source to the action list with the mouse
    // (from its page of the palette), or, with no such item, drops data that
    // names it; returns whether the list accepted it and then opened the
    // action text dialog (an action without values it adds at once). It is
    // dropped at onto in the list's viewport, below every action without it.
    bool dragAndDrop(const QString &source, std::optional<QPoint> onto = {})
    {
        auto *item = editor.sPageControl1()->findChild<PaletteImage *>(source);
        if (!item) {
            QMimeData data;
            data.setData(QString::fromLatin1(PaletteItemMimeType), source.toUtf8());
            return dropOnActionList(data, onto);
        }
        editor.sPageControl1()->setCurrentWidget(item->parentWidget());
        const QMimeData *data = dragWithMouse(item, item, item->rect().center());
        return data && dropOnActionList(*data, onto);
    }

    // Starts a drag on the message action's picture with the mouse, as a user
    // does, and drops what that drag carries on the action list; returns
    // whether the list accepted it (and then opened the action text dialog).
    bool dragFromPalette() { return dragAndDrop(editor.sImage1()->objectName()); }

    bool dropOnActionList(const QMimeData &data, std::optional<QPoint> onto = {})
    {
        const qsizetype shown = opened.size();
        const qsizetype told = ui.messages.size();
        const ActionListView *list = editor.sListView1();
        const int count = list->topLevelItemCount();
        const QPoint below(
            10, count > 0 ? list->visualItemRect(list->topLevelItem(count - 1)).bottom() + 4 : 10);
        // The list opens the dialog, adds the action, or refuses with a
        // message, once the drop has finished.
        return dropOn(list->viewport(), data, onto.value_or(below)) && QTest::qWaitFor([&] {
            return opened.size() > shown || ui.messages.size() > told
                || list->topLevelItemCount() != count;
        }) && opened.size() > shown;
    }

    // A new message action on the selected event through the dialog.
    void addMessage(const QString &text)
    {
        answerDialog(text, true);
        QVERIFY(dragFromPalette());
    }

    ScriptedUserInterface ui;
    Project project;
    QWidget page;
    EventScriptEditor editor { project, &page };
    TForm2 chooser { &page };
    TForm4 dialog { &page };
    QStringList opened; // titles of the windows the editor opened
};

} // namespace EventEditorTest
