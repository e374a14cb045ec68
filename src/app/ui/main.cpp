#include "app/ui/mainwindow.h"
#include "gui/picture.h"
#include "gui/programstyle.h"
#include "i18n/languagestrings.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <future>
#include <memory>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    // The start's longest waits are done meanwhile on workers. Fontconfig
    // reads its configuration, most of filling Qt's font database, while the
    // application connects to the display: it needs no Qt. Then, once the
    // application exists, the session bus connection that the first item
    // view and menu bar wait for (accessibility, the desktop's menu bar).
    std::promise<void> applicationMade;
    std::promise<void> fontconfigRead;
    std::future<void> fontconfigReady = fontconfigRead.get_future();
    const std::future<void> connections = std::async(std::launch::async,
        [made = applicationMade.get_future(), read = std::move(fontconfigRead)]() mutable {
            FcInit();
            read.set_value();
            made.wait();
            QDBusConnection::sessionBus();
        });
    QApplication app(argc, argv);
    applicationMade.set_value();
    // What the window needs only when it first measures a text or is shown:
    // the font database, which is thread-safe to fill, the icon's pictures,
    // and the built-in translations that telling the interface language
    // compares with.
    std::future<QList<QImage>> iconPictures
        = std::async(std::launch::async, [fontconfig = std::move(fontconfigReady)] {
              fontconfig.wait();
              QFontDatabase::families();
              QList<QImage> pictures = Lumavane::programIconPictures();
              Lumavane::parseBuiltInTranslations();
              return pictures;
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
