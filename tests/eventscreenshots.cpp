// Sets the scene for the screenshots of the event script editor, the settings
// editor, the text format window, the plugin view, the effect IDs window and a
// command and a timer made in the editor: the program's windows as main() makes
// them, driven the way a user would, then captured from the X display with
// ImageMagick's import. Run by tests/eventscreenshots.sh; not a test and not
// part of the program.
//
// eventscreenshots <program dir> <project.lvx>
//     <editor|settings|textformat|codeview|effectids|commands> <out.png>

#include "app/ui/mainwindow.h"
#include "codeview/ui/codeviewwindow.h"
#include "common/programdirectory.h"
#include "effects/ui/effectidswindow.h"
#include "events/catalog.h"
#include "events/ui/actionlistview.h"
#include "events/ui/actiontextdialog.h"
#include "events/ui/eventchooser.h"
#include "events/ui/eventscripteditor.h"
#include "events/ui/paletteimage.h"
#include "events/ui/servereventdialog.h"
#include "i18n/languagestrings.h"
#include "settings/ui/settingseditor.h"
#include "textformat/ui/textformatwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using namespace Lumavane;

namespace {

QString cropOf(const QRect &r)
{
    return u"%1x%2+%3+%4"_s.arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The README's server rules, made as a user makes them: New event, Server
// events and the command or the timer, its settings typed, then each action
// dropped from the palette and its text typed. Each modal window is answered
// from within its own loop.
void makeServerRules(TForm1 &form1)
{
    EventScriptEditor &editor = form1.eventScriptEditor();
    const auto addServerEvent = [&](int item, std::function<void(ServerEventDialog &)> fill) {
        QTimer::singleShot(0, [&form1, &editor, item, fill] {
            QTimer::singleShot(0, [&editor, fill] {
                ServerEventDialog *settings = editor.serverEventDialog();
                fill(*settings);
                settings->okClick();
            });
            TForm2 &chooser = form1.eventChooser();
            chooser.sBitBtn4Click();
            chooser.PopupMenu1()->findChild<QAction *>(u"N"_s + QString::number(item))->trigger();
            chooser.PopupMenu1()->close();
        });
        editor.sBitBtn5Click();
    };
    const auto addAction = [&](int id, const QString &text) {
        QTimer::singleShot(0, [&form1, text] {
            TForm4 &dialog = form1.actionTextDialog();
            dialog.sEdit1()->setText(text);
            dialog.sBitBtn2Click();
        });
        editor.sListView1DragDrop(editor.paletteItem(id)->objectName());
    };
    addServerEvent(1, [](ServerEventDialog &settings) {
        settings.nameEdit()->setText(u"rules"_s);
        settings.descriptionEdit()->setText(u"Shows the server rules"_s);
        settings.usageEdit()->setText(u"/rules"_s);
    });
    addAction(ReplyActionId, u"§e1. Be kind to everyone."_s);
    addAction(ReplyActionId, u"§e2. No griefing, no cheating."_s);
    addAction(ReplyActionId, u"§e3. Have fun, {sender}!"_s);
    addServerEvent(
        2, [](ServerEventDialog &settings) { settings.secondsEdit()->setText(u"300"_s); });
    addAction(BroadcastActionId, u"§bType /rules to read the server rules."_s);

    // The command again, its settings open beside its replies.
    editor.selectEvent(editor.sListView2()->topLevelItem(0));
    editor.sPageControl1()->setCurrentWidget(editor.Commands());
    editor.updateEventButtons();
    QTimer::singleShot(0, [&form1, &editor] {
        ServerEventDialog *settings = editor.serverEventDialog();
        const QRect main = form1.frameGeometry();
        settings->move(main.right() - settings->frameGeometry().width() - 220,
            main.bottom() - settings->frameGeometry().height() - 40);
    });
    editor.sBitBtn7Click();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: eventscreenshots PROGRAM_DIR PROJECT SCENE OUT.png\n");
        return 2;
    }
    setProgramDirectory(args[1]);
    const QString scene = args[3];
    const QString out = args[4];

    TForm1 form1({ args[2] });
    form1.show();
    form1.move(40, 40);
    form1.resize(form1.startSize() - (form1.frameGeometry().size() - form1.size()));

    QRect area;
    QTimer::singleShot(300, [&] {
        area = form1.frameGeometry();
        if (scene == u"effectids"_s) {
            // Filtered as typed, one effect chosen and copied.
            form1.I1Click();
            EffectIdsWindow &window = form1.effectIdsWindow();
            window.filter()->setText(u"ость"_s);
            window.effects()->setCurrentItem(window.effects()->topLevelItem(13));
            window.copyChosen();
            area = window.frameGeometry();
            return;
        }
        if (scene == u"settings"_s) {
            // The settings node, double-clicked, and the load phase's choice open.
            form1.sTreeView1->setCurrentItem(form1.sTreeView1->topLevelItem(0));
            form1.sTreeView1DblClick();
            if (auto *box = qobject_cast<QComboBox *>(
                    form1.settingsEditor().ValueListEditor1()->cellWidget(5, 1)))
                box->showPopup();
            return;
        }
        // The class file node, double-clicked.
        QTreeWidgetItem *classNode = form1.sTreeView1->topLevelItem(1)->child(0);
        form1.sTreeView1->setCurrentItem(classNode);
        form1.sTreeView1DblClick();
        if (scene == u"commands"_s) {
            makeServerRules(form1); // returns once the picture is taken
            return;
        }
        QTreeWidgetItem *action = form1.eventScriptEditor().sListView1()->topLevelItem(1);
        form1.eventScriptEditor().sListView1()->setCurrentItem(action);
        if (scene == u"editor"_s) {
            // The context menu of an action, as a right-click opens it.
            const QRect rect = form1.eventScriptEditor().sListView1()->visualItemRect(action);
            form1.eventScriptEditor().actionMenu()->popup(
                form1.eventScriptEditor().sListView1()->viewport()->mapToGlobal(
                    QPoint(rect.left() + 260, rect.center().y())));
        }
        if (scene == u"codeview"_s) {
            // The view beside the editor, the selected action marked in the class.
            form1.N13Click();
            CodeViewWindow &view = form1.codeView();
            view.resize(600, 440);
            view.move(form1.frameGeometry().left() + 380, form1.frameGeometry().top() + 90);
        }
        if (scene == u"textformat"_s) {
            form1.N9Click();
            Form3->findChild<QRadioButton *>(u"sRadioButton15"_s)->setChecked(true);
            Form3->sBitBtn1Click(); // the copy and its note
            area = Form3->frameGeometry();
        }
    });
    QTimer::singleShot(1500, [&] {
        const int status = QProcess::execute(
            u"import"_s, { u"-window"_s, u"root"_s, u"-crop"_s, cropOf(area), u"+repage"_s, out });
        QCoreApplication::exit(status == 0 ? 0 : 1);
    });
    const int status = QApplication::exec();
    return status;
}
