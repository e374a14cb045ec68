#include "events/ui/eventchooser.h"

#include "events/catalog.h"
#include "events/ui/eventimages.h"
#include "gui/menucaptions.h"
#include "i18n/languagestrings.h"

#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <iterator>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

struct CategoryButton
{
    QStringView name;
    QStringView captionKey;
    QRect geometry;
    int imageIndex; // the category's picture in the event image list
    void (TForm2::*click)();
};

constexpr CategoryButton CategoryButtons[] = {
    { u"sBitBtn1", u"btn7", { 0, 0, 154, 33 }, 0, &TForm2::sBitBtn1Click },
    { u"sBitBtn5", u"btn11", { 154, 0, 154, 33 }, 16, &TForm2::sBitBtn5Click },
    { u"sBitBtn2", u"btn8", { 0, 31, 154, 33 }, 4, &TForm2::sBitBtn2Click },
    { u"sBitBtn3", u"btn12", { 154, 31, 154, 33 }, 13, &TForm2::sBitBtn3Click },
    { u"sBitBtn6", u"btn9", { 0, 64, 154, 31 }, 18, &TForm2::sBitBtn6Click },
    { u"sBitBtn4", u"btn10", { 0, 95, 154, 33 }, 10, &TForm2::sBitBtn4Click },
};

} // namespace

TForm2::TForm2(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_popupMenu(new QMenu(this))
{
    setObjectName(u"Form2"_s);
    setFixedSize(307, 126);

    static_assert(std::size(CategoryButtons) == std::tuple_size_v<decltype(m_categoryButtons)>);
    for (std::size_t i = 0; i < m_categoryButtons.size(); ++i) {
        const CategoryButton &category = CategoryButtons[i];
        auto *button = new QPushButton(this);
        button->setObjectName(category.name.toString());
        button->setText(defaultLanguageString(category.captionKey));
        button->setGeometry(category.geometry);
        button->setAutoDefault(false);
        button->setIcon(eventImage(category.imageIndex));
        connect(button, &QPushButton::clicked, this, category.click);
        m_categoryButtons[i] = button;
    }

    m_popupMenu->setObjectName(u"PopupMenu1"_s);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        QAction *item = m_popupMenu->addAction(QString());
        item->setObjectName(u"N"_s + QString::number(i + 1));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, item] { itemClick(item); });
        m_items[i] = item;
    }
}

TForm2::Mode TForm2::mode() const
{
    const QString caption = windowTitle();
    if (caption == languageString(u"ttl2"))
        return Mode::Add;
    if (caption == languageString(u"ttl3"))
        return Mode::Edit;
    if (caption == languageString(u"ttl4"))
        return Mode::Duplicate;
    return Mode::None;
}

void TForm2::applyLanguage()
{
    for (std::size_t i = 0; i < m_categoryButtons.size(); ++i)
        m_categoryButtons[i]->setText(languageString(CategoryButtons[i].captionKey));
}

void TForm2::PopupMenuOpen(const QStringList &ids)
{
    QList<QAction *> shown;
    QStringList names;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        QAction *item = m_items[i];
        const QString id = qsizetype(i) < ids.size() ? ids[qsizetype(i)] : QString();
        const QString name = getEventFromId(id);
        item->setData(id);
        item->setText(name);
        item->setVisible(!name.isEmpty());
        if (!name.isEmpty()) {
            item->setIcon(eventImage(getImageIdFromId(id)));
            shown.append(item);
            names.append(name);
        }
    }
    setMenuCaptions(shown, names);
    m_popupMenu->popup(QCursor::pos());
}

void TForm2::sBitBtn1Click() { PopupMenuOpen(eventIdsOf(EventCategory::Plugin)); }

void TForm2::sBitBtn2Click() { PopupMenuOpen(eventIdsOf(EventCategory::Player)); }

void TForm2::sBitBtn3Click() { PopupMenuOpen(eventIdsOf(EventCategory::Block)); }

void TForm2::sBitBtn4Click() { PopupMenuOpen(eventIdsOf(EventCategory::Server)); }

void TForm2::sBitBtn5Click() { PopupMenuOpen(eventIdsOf(EventCategory::Entity)); }

void TForm2::sBitBtn6Click() { PopupMenuOpen(eventIdsOf(EventCategory::Inventory)); }

void TForm2::itemClick(const QAction *item)
{
    // The name as the menu showed it: the current one of the event.
    AddEvent(getEventFromId(item->data().toString()));
}

bool TForm2::isSetEvent(const QTreeWidget &list, const QString &str)
{
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        if (list.topLevelItem(i)->text(0) == str)
            return true;
    }
    return false;
}

void TForm2::AddEvent(const QString &str) { Q_EMIT eventPicked(mode(), str); }

} // namespace Lumavane
