// The start-up floor: the least a Qt program does to show what Lumavane's
// main window shows at once, and nothing else.
//
//   bench_floorwindow DESIGN.DLL WIDTHxHEIGHT
//
// The skin (the design.dll named) is applied before any widget exists; the
// menu bar holds the same menus, items, pictures and shortcuts; the tree its
// three nodes with their pictures, the scripts node open; the window has the
// main window's title and the size given, the one the main window is shown
// at (its panels' captions in every language decide it), and the program's window icon. It reads
// the pictures as the PNGs they are, gives the menu bar's extension arrow the same way and fills
// the font database and reads the icon on a worker while the widgets are made: what Qt offers for
// a quick start.
#include "gui/imagelist.h"
#include "gui/menucaptions.h"
#include "gui/picture.h"
#include "gui/programstyle.h"
#include "i18n/languagestrings.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include <future>

using namespace Qt::StringLiterals;
using Lumavane::defaultLanguageString;
using Lumavane::ImageList1;
using Lumavane::setMenuCaptions;

namespace {

QAction *addItem(
    QMenu *menu, const QString &caption, int picture, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setShortcut(shortcut);
    if (picture >= 0)
        action->setIcon(ImageList1(picture));
    return action;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::future<QList<QImage>> iconPictures = std::async(std::launch::async, [] {
        QFontDatabase::families();
        return Lumavane::programIconPictures();
    });
    QApplication::setStyle(new Lumavane::ProgramStyle);
    if (argc > 1) {
        QFile skin(QString::fromLocal8Bit(argv[1]));
        if (skin.open(QIODevice::ReadOnly))
            app.setStyleSheet(QString::fromUtf8(skin.readAll()));
    }

    QMainWindow window;
    window.setWindowTitle(
        u"Lumavane ["_s + defaultLanguageString(u"othr1") + u"] {TEST EDITION}"_s);

    QMenuBar *bar = window.menuBar();
    QMenu *file = bar->addMenu(QString());
    addItem(file, defaultLanguageString(u"menu3"), 12, QKeySequence::New);
    addItem(file, defaultLanguageString(u"menu4"), 11, QKeySequence::Open);
    addItem(file, defaultLanguageString(u"menu5"), 10, QKeySequence::Save);
    addItem(
        file, defaultLanguageString(u"menu6"), 10, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    addItem(file, defaultLanguageString(u"menu7"), 13, QKeySequence(Qt::CTRL | Qt::Key_B));
    QMenu *edit = bar->addMenu(QString());
    addItem(edit, defaultLanguageString(u"menu12"), -1, QKeySequence(Qt::CTRL | Qt::Key_Z))
        ->setEnabled(false);
    addItem(
        edit, defaultLanguageString(u"menu13"), -1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z))
        ->setEnabled(false);
    QMenu *metadata = bar->addMenu(QString());
    addItem(metadata, defaultLanguageString(u"menu8"), -1);
    addItem(metadata, defaultLanguageString(u"menu9"), -1);
    addItem(metadata, defaultLanguageString(u"menu10"), -1, QKeySequence(Qt::Key_F12));
    QMenu *language = bar->addMenu(QString());
    addItem(language, u"English"_s, 7);
    addItem(language, u"Русский"_s, 5);
    addItem(language, u"Українська"_s, 6);
    addItem(language, u"中文"_s, 8);
    addItem(language, u"Lietuvių"_s, 9);
    for (QAction *item : language->actions())
        item->setCheckable(true);
    language->actions().at(1)->setChecked(true);
    // The captions with the access keys the main window gives them.
    setMenuCaptions(
        { file->menuAction(), edit->menuAction(), metadata->menuAction(), language->menuAction() },
        { defaultLanguageString(u"menu1"), defaultLanguageString(u"menu11"),
            defaultLanguageString(u"menu2"), u"Language"_s });
    for (QMenu *menu : { file, edit, metadata, language }) {
        QStringList captions;
        for (const QAction *action : menu->actions())
            captions.append(action->text());
        setMenuCaptions(menu->actions(), captions);
    }

    auto *surface = new QWidget(&window);
    surface->setObjectName(u"Surface"_s);
    window.setCentralWidget(surface);
    auto *tree = new QTreeWidget(surface);
    tree->setHeaderHidden(true);
    tree->setIndentation(19);
    tree->setRootIsDecorated(false);
    tree->setIconSize(QSize(16, 16));
    auto *settings = new QTreeWidgetItem(tree, { defaultLanguageString(u"rsrs1") });
    settings->setIcon(0, ImageList1(0));
    auto *scripts = new QTreeWidgetItem(tree, { u".php "_s + defaultLanguageString(u"rsrs2") });
    scripts->setIcon(0, ImageList1(4));
    auto *classFile = new QTreeWidgetItem(scripts, { u"Main.php"_s });
    classFile->setIcon(0, ImageList1(1));
    scripts->setExpanded(true);

    const QStringList size = argc > 2 ? QString::fromLocal8Bit(argv[2]).split(u'x') : QStringList();
    window.resize(size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize(689, 475));
    tree->setGeometry(0, 0, 161, window.height());
    QApplication::setWindowIcon(Lumavane::programIcon(iconPictures.get()));
    window.show();
    return app.exec();
}
