// Sets the scene for the screenshots of the event script editor, the settings
// editor, the text format window, the plugin view and the effect IDs window: the program's
// windows as main() makes
// them, driven the way a user would, then captured from the X display with
// ImageMagick's import. Run by tests/eventscreenshots.sh; not a test and not
// part of the program.
//
// eventscreenshots <program dir> <project.lvx> <editor|settings|textformat|codeview|effectids>
//     <out.png>

#include "app/ui/mainwindow.h"
#include "codeview/ui/codeviewwindow.h"
#include "common/programdirectory.h"
#include "effects/ui/effectidswindow.h"
#include "events/ui/actionlistview.h"
#include "events/ui/actiontextdialog.h"
#include "events/ui/eventchooser.h"
#include "events/ui/eventscripteditor.h"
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

using namespace Qt::StringLiterals;
using namespace Lumavane;

namespace {

QString cropOf(const QRect &r)
{
    return u"%1x%2+%3+%4"_s.arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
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
