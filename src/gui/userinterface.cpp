#include "gui/userinterface.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

#include <exception>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

UserInterface *&installed()
{
    static UserInterface *ui = nullptr;
    return ui;
}

QPointer<QWidget> &owner()
{
    static QPointer<QWidget> window;
    return window;
}

// The columns after the names as wide as their values and captions, and the
// dialog wider whenever they would push the names out of sight.
void fitColumns(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(u"treeView"_s);
    if (!view)
        return; // the desktop's own dialog
    QHeaderView *header = view->header();
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    const auto widen = [&dialog, view, header] {
        const int missing = header->length() - view->viewport()->width();
        if (missing <= 0)
            return;
        const QScreen *screen = dialog.screen();
        const int room = screen ? screen->availableGeometry().width() : dialog.width() + missing;
        if (dialog.width() < room)
            dialog.resize(std::min(dialog.width() + missing, room), dialog.height());
    };
    // Once the sizes have settled: the view takes its new width only when
    // the dialog's layout has run.
    QObject::connect(header, &QHeaderView::sectionResized, view,
        [view, widen] { QMetaObject::invokeMethod(view, widen, Qt::QueuedConnection); });
}

// start is a folder, or a path whose file name is suggested.
QString runFileDialog(QFileDialog::AcceptMode mode, const QString &title, const QString &filter,
    const QString &start, bool startIsFolder, const QString &acceptText = {})
{
    QFileDialog dialog(dialogOwner(), title, QString(), filter);
    fitColumns(dialog);
    if (startIsFolder) {
        if (!start.isEmpty())
            dialog.setDirectory(start);
    } else if (!start.isEmpty()) {
        const QFileInfo suggested(start);
        if (start.contains(u'/'))
            dialog.setDirectory(suggested.absolutePath());
        dialog.selectFile(suggested.fileName());
    }
    dialog.setAcceptMode(mode);
    // The open dialog takes a name that does not exist; the save dialog
    // leaves the replace question to the caller, who may still add an
    // extension to the name.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!acceptText.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, acceptText);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

} // namespace

void WidgetUserInterface::message(const QString &text, MessageKind kind)
{
    const QMessageBox::Icon icon = kind == MessageKind::Information ? QMessageBox::Information
        : kind == MessageKind::Warning                              ? QMessageBox::Warning
                                                                    : QMessageBox::Critical;
    QMessageBox box(icon, u"Lumavane"_s, text, QMessageBox::Ok, dialogOwner());
    box.exec();
}

void WidgetUserInterface::error(const QString &text) { message(text, MessageKind::Error); }

QString WidgetUserInterface::openFileName(const QString &filter, const QString &folder)
{
    return runFileDialog(QFileDialog::AcceptOpen, QString(), filter, folder, true);
}

QString WidgetUserInterface::saveFileName(const QString &title, const QString &filter,
    const QString &suggested, const QString &acceptText)
{
    return runFileDialog(QFileDialog::AcceptSave, title, filter, suggested, false, acceptText);
}

SaveAnswer WidgetUserInterface::askToSave(const SaveQuestion &question)
{
    QMessageBox box(
        QMessageBox::Question, u"Lumavane"_s, question.text, QMessageBox::NoButton, dialogOwner());
    QPushButton *save = box.addButton(question.save, QMessageBox::AcceptRole);
    QPushButton *dontSave = box.addButton(question.dontSave, QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(question.cancel, QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    if (box.clickedButton() == dontSave)
        return SaveAnswer::DontSave;
    return SaveAnswer::Cancel;
}

bool WidgetUserInterface::confirmReplace(const QString &path)
{
    const QString text = QCoreApplication::translate(
        "QFileDialog", "%1 already exists.\nDo you want to replace it?")
                             .arg(QFileInfo(path).fileName());
    return QMessageBox::warning(dialogOwner(), u"Lumavane"_s, text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

QWidget *dialogOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return owner().data();
}

void setDialogOwner(QWidget *window) { owner() = window; }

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
