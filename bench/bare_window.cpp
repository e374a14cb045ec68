// The yardstick for the start-up time: a Qt window of the main window's size
// and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(689, 475);
    window.show();
    return app.exec();
}
