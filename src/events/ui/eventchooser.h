#pragma once

#include <QDialog>
#include <QStringList>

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

    // Gives the menu items N1, N2, ... the display names and pictures of
    // the events (an empty name hides its item, as do the items beyond the
    // events) and pops the menu up at the mouse cursor.
    void PopupMenuOpen(const QStringList &ids);
    // The plugin events button and the player events button.
    void sBitBtn1Click();
    void sBitBtn2Click();
    // A menu item picked: AddEvent with the name of its event.
    void itemClick(const QAction *item);
    // Applies the chooser's mode (by its caption) to the picked event.
    void AddEvent(const QString &str);

    static bool isSetEvent(const QTreeWidget &list, const QString &str);

private:
    EventScriptEditor *m_editor = nullptr;
    // In the order of the category table; plugin and player events are the
    // ones that lead anywhere.
    std::array<QPushButton *, 6> m_categoryButtons {};
    QMenu *m_popupMenu;
    // As many as the largest category has events.
    std::array<QAction *, 5> m_items {};
};

} // namespace Lumavane
