#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QAction;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace Lumavane {

// The event chooser (Form2): picks an event for New event, Edit and
// Duplicate. Its caption, set by the opener, says which of them it does. It
// hands the pick back; the opener applies it and closes the chooser, or
// refuses it and leaves the chooser open for another pick.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    // What a pick does, by the caption; None: nothing.
    enum class Mode { None, Add, Edit, Duplicate };

    explicit TForm2(QWidget *parent = nullptr);

    // The caption compared with ttl2, ttl3 and ttl4, in this order.
    Mode mode() const;

    QMenu *PopupMenu1() const { return m_popupMenu; }

    // The captions of the six category buttons from the current language
    // strings, sBitBtn1 to sBitBtn6.
    void applyLanguage();

    // Gives the menu items N1, N2, ... the display names and pictures of
    // the events (an empty name hides its item, as do the items beyond the
    // events) and pops the menu up at the mouse cursor.
    void PopupMenuOpen(const QStringList &ids);
    // The category buttons: plugin, player, block, server, entity and
    // inventory events.
    void sBitBtn1Click();
    void sBitBtn2Click();
    void sBitBtn3Click();
    void sBitBtn4Click();
    void sBitBtn5Click();
    void sBitBtn6Click();
    // A menu item picked: AddEvent with the name of its event.
    void itemClick(const QAction *item);
    // Hands the picked event's display name back with the chooser's mode.
    void AddEvent(const QString &str);

    // Whether an item of list has the caption str.
    static bool isSetEvent(const QTreeWidget &list, const QString &str);

Q_SIGNALS:
    void eventPicked(TForm2::Mode mode, const QString &str);

private:
    // In the order of the category table.
    std::array<QPushButton *, 6> m_categoryButtons {};
    QMenu *m_popupMenu;
    // As many as the largest category has events.
    std::array<QAction *, 5> m_items {};
};

} // namespace Lumavane
