#include "gui/userinterface.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <exception>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

UserInterface *&installed()
{
    static UserInterface *ui = nullptr;
    return ui;
}

QString runFileDialog(QFileDialog::AcceptMode mode, const QString &title, const QString &filter)
{
    QFileDialog dialog(QApplication::activeWindow(), title, QString(), filter);
    dialog.setAcceptMode(mode);
    // The open dialog takes a name that does not exist; the save dialog
    // replaces a file without asking.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

} // namespace

void WidgetUserInterface::message(const QString &text)
{
    QMessageBox box(
        QMessageBox::NoIcon, u"Lumavane"_s, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void WidgetUserInterface::error(const QString &text)
{
    QMessageBox box(
        QMessageBox::Critical, u"Lumavane"_s, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

QString WidgetUserInterface::openFileName(const QString &filter)
{
    return runFileDialog(QFileDialog::AcceptOpen, QString(), filter);
}

QString WidgetUserInterface::saveFileName(const QString &title, const QString &filter)
{
    return runFileDialog(QFileDialog::AcceptSave, title, filter);
}

bool runGuarded(const std::function<void()> &command, bool *showingError)
{
    QString failure;
    try {
        command();
        return true;
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = u"Unknown error."_s;
    }
    if (showingError)
        *showingError = true;
    userInterface().error(failure);
    if (showingError)
        *showingError = false;
    return false;
}

UserInterface &userInterface()
{
    static WidgetUserInterface widgets;
    return installed() ? *installed() : widgets;
}

void setUserInterface(UserInterface *ui) { installed() = ui; }

} // namespace Lumavane
