#pragma once

#include "gui/editormode.h"
#include "settings/settingschecks.h"

#include <QObject>
#include <QString>

class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QUndoStack;
class QWidget;

namespace Lumavane {

class MessageSink;
class Project;

// The settings page of the main window: the key/value grid ValueListEditor1
// with its OK (sBitBtn1) and Cancel (sBitBtn2). It edits a copy of the
// settings and writes them into the project document only on OK. Each row
// has its fixed place (PluginSettingFields); captions are only shown.
class SettingsEditor : public QObject
{
    Q_OBJECT
public:
    // Creates the grid and the two buttons as children of page, hidden and
    // disabled. window is the main window's editor mode.
    SettingsEditor(Project &project, EditorMode &window, QWidget *page);

    QTableWidget *ValueListEditor1() const { return m_grid; }
    QPushButton *sBitBtn1() const { return m_ok; }
    QPushButton *sBitBtn2() const { return m_cancel; }

    void OpenPluginSettings();
    void ClosePluginSettings(bool save);
    void sBitBtn1Click();
    void sBitBtn2Click();

    // The captions of OK, Cancel and every row but the fixed "API" from the
    // current language strings.
    void UpdateStringsLanguage();

    // True while the page is open with values that differ from the document's;
    // a value still being typed into a cell counts as typed.
    bool hasUncommittedEdits();

    // The value in the row of that setting ("name", "api", ...); empty for
    // an unknown attribute.
    QString value(QStringView attribute) const;
    // False for an unknown attribute.
    bool setValue(QStringView attribute, const QString &value);
    // The seven values as the grid holds them.
    PluginSettings gridSettings() const;

    // Every changed value is one step; the stack is empty whenever the page
    // opens and is active in its group while the page is open.
    QUndoStack *undoStack() const { return m_undoStack; }
    // A value still being typed counts as typed: it becomes a step first.
    void undo();
    void redo();

private:
    // A value that differs from the one of the last step becomes a step.
    void valueChanged(const QTableWidgetItem *item);
    // The values of a step, with the focus on the row it changed.
    void restoreValues(const PluginSettings &values, int row);
    // A value still being typed into a cell goes into the grid.
    void takeTypedValue();
    void setPageShown(bool shown);
    // The key column as wide as its widest caption, at least its usual width.
    void fitKeyColumn();

    Project &m_project;
    EditorMode &m_window;
    QTableWidget *m_grid;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QUndoStack *m_undoStack;
    PluginSettings m_stepValues; // the values after the last step
    bool m_restoring = false; // values are put in, not typed
};

} // namespace Lumavane
