#include "app/ui/mainwindow.h"
#include "gui/picture.h"
#include "gui/programstyle.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFontDatabase>

#include <future>
#include <memory>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The session bus connection, which the first item view and the menu bar
    // wait for (accessibility, the desktop's menu bar), on a worker meanwhile.
    const std::future<void> connection
        = std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
    // What the window needs only when it first measures a text or is shown:
    // the font database, which is thread-safe to fill, and the icon's pictures.
    std::future<QList<QImage>> iconPictures = std::async(std::launch::async, [] {
        QFontDatabase::families();
        return Lumavane::programIconPictures();
    });
    // Before any widget, so that none is made with another style.
    QApplication::setStyle(new Lumavane::ProgramStyle);
    QApplication::setApplicationName(u"Lumavane"_s);
    // The installed menu entry and icon (packaging/), so that the desktop
    // shows the program's windows under them.
    QApplication::setDesktopFileName(u"org.lumavane.Lumavane"_s);

    using namespace Lumavane;
    // The windows live until the program ends; the main window owns the others.
    auto form1 = std::make_unique<TForm1>(QApplication::arguments().mid(1));
    QObject::connect(
        form1.get(), &TForm1::quitRequested, &app,
        [](int exitCode) { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);

    QApplication::setWindowIcon(programIcon(iconPictures.get()));
    form1->show();
    const int exitCode = QApplication::exec();

    form1.reset();
    return exitCode;
}
