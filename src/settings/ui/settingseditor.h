#pragma once

#include "gui/editorpage.h"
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
class TypingDelegate;

// The settings page of the main window: the key/value grid ValueListEditor1
// with its OK (sBitBtn1) and Cancel (sBitBtn2). It edits a copy of the
// settings and writes them into the project document only on OK. Each row
// has its fixed place (PluginSettingFields); captions are only shown.
class SettingsEditor : public QObject, public EditorPage
{
    Q_OBJECT
public:
    // Creates the grid and the two buttons as children of page, hidden and
    // disabled.
    SettingsEditor(Project &project, QWidget *page);

    QTableWidget *ValueListEditor1() const { return m_grid; }
    QPushButton *sBitBtn1() const { return m_ok; }
    QPushButton *sBitBtn2() const { return m_cancel; }

    void OpenPluginSettings();
    void ClosePluginSettings(bool save);
    void sBitBtn1Click();
    void sBitBtn2Click();
    // From OpenPluginSettings until the page closes.
    bool isOpen() const { return m_isOpen; }

    // The captions of OK, Cancel and every row but the fixed "API" from the
    // current language strings.
    void UpdateStringsLanguage();

    // True while the page is open with values that differ from the document's;
    // a value still being typed into a cell counts as typed.
    bool hasUncommittedEdits() override;
    // OK: the settings checks refuse, or the values are stored.
    bool commit() override;
    void discard() override { ClosePluginSettings(false); }

    // The value in the row of that setting ("name", "api", ...); empty for
    // an unknown attribute.
    QString value(QStringView attribute) const;
    // False for an unknown attribute.
    bool setValue(QStringView attribute, const QString &value);
    // The seven values as the grid holds them.
    PluginSettings gridSettings() const;
    // The seven values as OK would store them now: with a value still being
    // typed, which stays in its editor.
    PluginSettings currentSettings() const;

    // Every changed value is one step; the stack is empty whenever the page
    // opens and is active in its group while the page is open.
    QUndoStack *undoStack() const { return m_undoStack; }
    // A value still being typed counts as typed: it becomes a step first.
    void undo();
    void redo();

Q_SIGNALS:
    // A value was typed or changed, or the page opened or closed.
    void valuesChanged();

private:
    // A value that differs from the one of the last step becomes a step.
    void valueChanged(const QTableWidgetItem *item);
    // The values of a step, with the focus on the row it changed.
    void restoreValues(const PluginSettings &values, int row);
    // Puts values into the value cells, as the values of the page's last step.
    void showValues(const PluginSettings &values);
    QTableWidgetItem *valueItem(int row) const;
    // A value still being typed into a cell goes into the grid.
    void takeTypedValue();
    void setPageShown(bool shown);
    // The key column as wide as its widest caption, at least its usual width.
    void fitKeyColumn();

    Project &m_project;
    bool m_isOpen = false;
    QTableWidget *m_grid;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    TypingDelegate *m_typing;
    QUndoStack *m_undoStack;
    PluginSettings m_stepValues; // the values after the last step
    bool m_restoring = false; // values are put in, not typed
};

} // namespace Lumavane
