// Sets the scene for the screenshots of the main window in one language: the
// program's windows as main() makes them, the language chosen from the
// Language menu, the event script editor open on a sample project, captured
// from the X display with ImageMagick's import. Run by
// tests/languagescreenshots.sh; not a test and not part of the program.
//
// languagescreenshots <program dir> <project.lvx> <en|ru|uk|zh|lt> <out.png>

#include "app/ui/mainwindow.h"
#include "common/programdirectory.h"
#include "events/ui/actionlistview.h"
#include "events/ui/actiontextdialog.h"
#include "events/ui/eventchooser.h"
#include "events/ui/eventscripteditor.h"
#include "i18n/languagestrings.h"
#include "i18n/qttranslations.h"
#include "textformat/ui/textformatwindow.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Lumavane;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QStringList codes { u"en"_s, u"ru"_s, u"uk"_s, u"zh"_s, u"lt"_s };
    if (args.size() != 5 || !codes.contains(args[3])) {
        std::fprintf(
            stderr, "usage: languagescreenshots PROGRAM_DIR PROJECT en|ru|uk|zh|lt OUT.png\n");
        return 2;
    }
    setProgramDirectory(args[1]);
    // In the order of the Language menu and of Languages.
    const Language language = Languages[std::size_t(codes.indexOf(args[3]))];
    const QString out = args[4];

    TForm1 form1({ args[2] });
    form1.show();
    form1.move(40, 40);
    form1.resize(form1.startSize() - (form1.frameGeometry().size() - form1.size()));

    int status = 0;
    QTimer::singleShot(300, [&] {
        // Russian is the defaults; the others come from the Language menu.
        QAction *const items[] = { form1.E1, nullptr, form1.N11, form1.N12, form1.Lietuvi1 };
        if (QAction *item = items[std::size_t(language)])
            item->trigger();
        if (interfaceLanguage() != language) {
            std::fprintf(stderr, "the switch to the language did not happen\n");
            status = 1;
        }
        QTreeWidgetItem *classNode = form1.sTreeView1->topLevelItem(1)->child(0);
        form1.sTreeView1->setCurrentItem(classNode);
        form1.sTreeView1DblClick();
        form1.eventScriptEditor().selectEvent(
            form1.eventScriptEditor().sListView2()->topLevelItem(0));
        form1.eventScriptEditor().sListView1()->setCurrentItem(
            form1.eventScriptEditor().sListView1()->topLevelItem(1));
    });
    QTimer::singleShot(1500, [&] {
        const QRect r = form1.frameGeometry();
        const QString crop = u"%1x%2+%3+%4"_s.arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
        if (status == 0
            && QProcess::execute(
                   u"import"_s, { u"-window"_s, u"root"_s, u"-crop"_s, crop, u"+repage"_s, out })
                != 0)
            status = 1;
        QCoreApplication::exit(status);
    });
    const int exitCode = QApplication::exec();
    return exitCode;
}
