#include "events/ui/eventpagewidths.h"

#include "events/catalog.h"
#include "events/ui/eventimages.h"
#include "i18n/languagestrings.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

// Opens what a view keeps protected: the options its items are drawn with.
class MeasuredList : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;
    int itemWidth(int row)
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return itemDelegate()->sizeHint(option, model()->index(row, 0)).width();
    }
};

// The most items any one page of the palette holds.
int fullestPaletteRow()
{
    int players = 0;
    for (int id = MessageActionId; id <= LastActionId; ++id)
        players += isPlayersTabAction(id) ? 1 : 0;
    return std::max(players, 1);
}

} // namespace

void configureEventPageList(QTreeWidget *list)
{
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setIconSize(QSize(16, 16));
}

int eventListWidthNeeded(QWidget *parent)
{
    // Never shown: a child made after its parent was shown stays hidden.
    MeasuredList list(parent);
    list.setObjectName(u"sListView2"_s);
    configureEventPageList(&list);
    QStringList keys;
    for (const EventCategory category : { EventCategory::Plugin, EventCategory::Player }) {
        for (const QString &id : eventIdsOf(category))
            keys.append(eventNameKey(id));
    }
    list.ensurePolished();
    // The widest name by its text, then its item as the list draws it: the
    // item's margins and picture are the same for every name.
    const QFontMetrics metrics = list.fontMetrics();
    QString widest;
    int widestAdvance = -1;
    for (const QStringList &names : textsInEveryLanguage(keys)) {
        for (const QString &name : names) {
            const int advance = metrics.horizontalAdvance(name);
            if (advance > widestAdvance) {
                widest = name;
                widestAdvance = advance;
            }
        }
    }
    auto *item = new QTreeWidgetItem(&list, { widest });
    // Every event's picture has the same size.
    item->setIcon(0, eventImage(getImageIdFromId(EnableEventId.toString())));
    return list.itemWidth(0) + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
}

int paletteWidthNeeded(QWidget *parent)
{
    QTabWidget palette(parent);
    palette.setObjectName(u"sPageControl1"_s);
    palette.setTabPosition(QTabWidget::North);
    // Measured whole: the real palette would show scroll arrows instead.
    palette.setUsesScrollButtons(false);
    const int items = 2 * PaletteItemMargin + (fullestPaletteRow() - 1) * PaletteItemStep
        + PaletteItemSize.width();
    // The palette's pages: messages, players, commands.
    const QStringList captionKeys = { u"pgs1"_s, u"pgs2"_s, u"pgs6"_s };
    for (qsizetype page = 0; page < captionKeys.size(); ++page) {
        auto *widget = new QWidget;
        auto *row = new QHBoxLayout(widget);
        row->setContentsMargins(0, 0, 0, 0);
        row->addSpacing(items);
        palette.addTab(widget, QString());
    }
    int width = 0;
    for (const QStringList &captions : textsInEveryLanguage(captionKeys)) {
        for (qsizetype page = 0; page < captions.size(); ++page)
            palette.setTabText(int(page), captions.at(page));
        width = std::max(width, palette.sizeHint().width());
    }
    return width;
}

} // namespace Lumavane
