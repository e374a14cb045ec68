#include "app/mainwindow.h"
#include "gui/picture.h"

#include <QApplication>
#include <QFontDatabase>

#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Filling the font database takes milliseconds, and the window first
    // needs it when it measures a text: a worker fills it meanwhile (the
    // database is thread-safe). Joined before the application goes.
    const std::jthread fonts([] { QFontDatabase::families(); });
    QApplication::setApplicationName(u"Lumavane"_s);
    // The installed menu entry and icon (packaging/), so that the desktop
    // shows the program's windows under them.
    QApplication::setDesktopFileName(u"org.lumavane.Lumavane"_s);
    QApplication::setWindowIcon(Lumavane::programIcon());

    using namespace Lumavane;
    // The windows live until the program ends; the main window owns the others.
    auto form1 = std::make_unique<TForm1>(QApplication::arguments().mid(1));
    QObject::connect(
        form1.get(), &TForm1::quitRequested, &app,
        [](int exitCode) { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);

    form1->show();
    const int exitCode = QApplication::exec();

    form1.reset();
    return exitCode;
}
