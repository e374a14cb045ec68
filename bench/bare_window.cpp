// The yardsticks: a Qt window of the main window's size and nothing else;
// with --idle-timer it also runs an empty timer at the main window's 7 ms,
// the least that window can cost while idle.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(689, 475);
    QTimer timer;
    if (QApplication::arguments().contains(QStringLiteral("--idle-timer"))) {
        timer.setInterval(7);
        QObject::connect(&timer, &QTimer::timeout, [] {});
        timer.start();
    }
    window.show();
    return app.exec();
}
