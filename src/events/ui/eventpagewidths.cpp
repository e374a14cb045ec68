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

// The widest a stand-in of the palette is in any language: its size hint,
// or, with scrolling tabs, its minimum.
int paletteWidthInEveryLanguage(QWidget *parent, bool scrolling)
{
    QTabWidget palette(parent);
    palette.setObjectName(u"sPageControl1"_s);
    palette.setTabPosition(QTabWidget::North);
    palette.setUsesScrollButtons(scrolling);
    const int items
        = 2 * PaletteItemMargin + (PaletteRowItems - 1) * PaletteItemStep + PaletteItemSize.width();
    QStringList captionKeys;
    for (const PalettePageSlot &page : PalettePages) {
        captionKeys.append(page.captionKey.toString());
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
        const QSize size = scrolling ? palette.minimumSizeHint() : palette.sizeHint();
        width = std::max(width, size.width());
    }
    return width;
}

} // namespace

QPoint paletteItemPosition(int index, int pageWidth)
{
    const int room = pageWidth - 2 * PaletteItemMargin - PaletteItemSize.width();
    const int columns = std::max(1, room / PaletteItemStep + 1);
    return { PaletteItemMargin + index % columns * PaletteItemStep,
        PaletteItemMargin + index / columns * PaletteItemStep };
}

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
    // Commands and timers are named by their settings.
    for (const EventCategory category : { EventCategory::Plugin, EventCategory::Player,
             EventCategory::Block, EventCategory::Entity, EventCategory::Inventory }) {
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
    // Measured whole: the real palette would show scroll arrows instead.
    return paletteWidthInEveryLanguage(parent, false);
}

int paletteMinimumWidth(QWidget *parent) { return paletteWidthInEveryLanguage(parent, true); }

} // namespace Lumavane
