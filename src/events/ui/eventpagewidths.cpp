#include "events/ui/eventpagewidths.h"

#include "events/catalog.h"
#include "gui/textadvance.h"
#include "i18n/languagestrings.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPixmap>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTabBar>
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

// The event names the list must fit: commands and timers are named by their
// settings.
QStringList eventNameKeys()
{
    QStringList keys;
    for (const EventCategory category : { EventCategory::Plugin, EventCategory::Player,
             EventCategory::Block, EventCategory::Entity, EventCategory::Inventory }) {
        for (const QString &id : eventIdsOf(category))
            keys.append(eventNameKey(id));
    }
    return keys;
}

QStringList paletteCaptionKeys()
{
    QStringList keys;
    for (const PalettePageSlot &page : PalettePages)
        keys.append(page.captionKey.toString());
    return keys;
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
    list.ensurePolished();
    // The widest name by its text, then its item as the list draws it: the
    // item's margins and picture are the same for every name. A name in a
    // script the list's font lacks is measured only where its bound could
    // make it the widest.
    const TextAdvances measure(list.font());
    QString widest;
    int widestAdvance = -1;
    QList<std::pair<QString, int>> bounded;
    // Each name once: the language file's are mostly a translation's.
    QSet<QString> seen;
    for (const QStringList &names : textsInEveryLanguage(eventNameKeys())) {
        for (const QString &name : names) {
            const qsizetype before = seen.size();
            seen.insert(name);
            if (seen.size() == before)
                continue;
            const TextAdvance advance = measure.of(name);
            if (!advance.exact) {
                bounded.append({ name, advance.width });
            } else if (advance.width > widestAdvance) {
                widest = name;
                widestAdvance = advance.width;
            }
        }
    }
    for (const auto &[name, bound] : bounded) {
        if (bound <= widestAdvance)
            continue;
        if (const int advance = list.fontMetrics().horizontalAdvance(name);
            advance > widestAdvance) {
            widest = name;
            widestAdvance = advance;
        }
    }
    auto *item = new QTreeWidgetItem(&list, { widest });
    // Every event's picture has the list's picture size: a blank one measures
    // the same without decoding the pictures.
    QPixmap blank(list.iconSize());
    blank.fill(Qt::transparent);
    item->setIcon(0, QIcon(blank));
    return list.itemWidth(0) + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
}

PaletteWidths paletteWidthsNeeded(QWidget *parent)
{
    // A stand-in: the real palette would show scroll arrows where its tabs
    // do not fit.
    QTabWidget palette(parent);
    palette.setObjectName(u"sPageControl1"_s);
    palette.setTabPosition(QTabWidget::North);
    palette.setUsesScrollButtons(false);
    const int items
        = 2 * PaletteItemMargin + (PaletteRowItems - 1) * PaletteItemStep + PaletteItemSize.width();
    for (qsizetype page = 0; page < qsizetype(PalettePages.size()); ++page) {
        auto *widget = new QWidget;
        auto *row = new QHBoxLayout(widget);
        row->setContentsMargins(0, 0, 0, 0);
        row->addSpacing(items);
        palette.addTab(widget, QString());
    }
    palette.ensurePolished();
    const TextAdvances measure(palette.tabBar()->font());
    const QList<QStringList> languages = textsInEveryLanguage(paletteCaptionKeys());
    QList<QList<TextAdvance>> advances;
    for (const QStringList &captions : languages) {
        QList<TextAdvance> &tabs = advances.emplace_back();
        for (const QString &caption : captions)
            tabs.append(measure.of(caption));
    }
    const auto measuredExactly = [](const QList<TextAdvance> &tabs) {
        return std::all_of(
            tabs.cbegin(), tabs.cend(), [](const TextAdvance &tab) { return tab.exact; });
    };
    // A tab is as wide as its caption makes it: a language none of whose
    // captions is wider than that of another language measured exactly (of
    // an earlier one, where all are as wide) makes no wider a palette.
    const auto coveredByAnother = [&](qsizetype language) {
        const QList<TextAdvance> &tabs = advances[language];
        for (qsizetype other = 0; other < advances.size(); ++other) {
            const QList<TextAdvance> &others = advances[other];
            if (other == language || !measuredExactly(others))
                continue;
            bool covered = true;
            bool same = true;
            for (qsizetype tab = 0; tab < tabs.size(); ++tab) {
                covered = covered && tabs[tab].width <= others[tab].width;
                same = same && tabs[tab].width == others[tab].width;
            }
            if (covered && (!same || other < language || !measuredExactly(tabs)))
                return true;
        }
        return false;
    };
    PaletteWidths widths;
    for (qsizetype language = 0; language < languages.size(); ++language) {
        if (coveredByAnother(language))
            continue;
        const QStringList &captions = languages[language];
        for (qsizetype page = 0; page < captions.size(); ++page)
            palette.setTabText(int(page), captions.at(page));
        widths.whole = std::max(widths.whole, palette.sizeHint().width());
        palette.setUsesScrollButtons(true);
        widths.minimum = std::max(widths.minimum, palette.minimumSizeHint().width());
        palette.setUsesScrollButtons(false);
    }
    return widths;
}

QString eventPageWidthsKey(QWidget *parent)
{
    // Made anew whenever the measuring changes.
    constexpr int MeasuringVersion = 1;
    // A key, not a secret: the quickest of Qt's digests.
    QCryptographicHash hash(QCryptographicHash::Md5);
    const auto add = [&hash](QStringView part) {
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(part.utf16()),
            part.size() * qsizetype(sizeof(char16_t))));
        hash.addData(QByteArrayView("\0\0", 2));
    };
    add(QString::number(MeasuringVersion));
    add(QString::fromLatin1(qVersion()));
    add(parent->style()->name());
    add(qApp->styleSheet());
    const QFont font = parent->font();
    const QFontInfo resolved(font);
    add(font.key());
    add(resolved.family());
    add(resolved.styleName());
    add(QString::number(resolved.pixelSize()));
    add(QString::number(parent->logicalDpiX()) + u'/' + QString::number(parent->logicalDpiY())
        + u'/' + QString::number(parent->devicePixelRatioF()));
    for (const QStringList &keys : { eventNameKeys(), paletteCaptionKeys() }) {
        for (const QStringList &texts : textsInEveryLanguage(keys)) {
            for (const QString &text : texts)
                add(text);
        }
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace Lumavane
