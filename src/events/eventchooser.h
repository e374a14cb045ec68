#pragma once

#include <QDialog>

#include <array>

class QAction;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace Lumavane {

class EventScriptEditor;

// The event chooser (Form2): picks an event for New event, Edit and
// Duplicate. Its caption, set by the opener, says which of them it does.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    // The editor whose working copy the picks change.
    void setEditor(EventScriptEditor *editor);

    QMenu *PopupMenu1() const { return m_popupMenu; }

    // The captions of the six category buttons from the current language
    // strings, sBitBtn1 to sBitBtn6.
    void applyLanguage();

    // Names the three menu items (an empty name hides its item), gives them
    // their pictures and pops the menu up at the mouse cursor.
    void PopupMenuOpen(const QString &name1, const QString &name2, const QString &name3, int ind1,
        int ind2, int ind3);
    // The plugin events button, and the three items of its menu.
    void sBitBtn1Click();
    void N1Click();
    void N2Click();
    void N3Click();
    // Applies the chooser's mode (by its caption) to the picked event.
    void AddEvent(const QString &str);

    static bool isSetEvent(const QTreeWidget &list, const QString &str);

private:
    EventScriptEditor *m_editor = nullptr;
    // In the order of the category table; the first, plugin events, is the
    // only one that leads anywhere.
    std::array<QPushButton *, 6> m_categoryButtons {};
    QMenu *m_popupMenu;
    QAction *m_items[3];
};

} // namespace Lumavane
