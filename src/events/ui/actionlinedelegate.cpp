#include "events/ui/actionlinedelegate.h"

#include "events/catalog.h"
#include "events/ui/eventimages.h"

namespace Lumavane {

QString ActionLineDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    QString text = readableActionLine(QStyledItemDelegate::displayText(value, locale));
    // A line separator breaks the line in the view; a plain '\n' does not.
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

void ActionLineDelegate::initStyleOption(
    QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QIcon icon = actionImage(index.data(ImageIndexRole).toInt());
    if (icon.isNull())
        return;
    // As the base does for a picture the row holds.
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = icon;
    const QIcon::Mode mode = !(option->state & QStyle::State_Enabled) ? QIcon::Disabled
        : option->state & QStyle::State_Selected                      ? QIcon::Selected
                                                                      : QIcon::Normal;
    const QIcon::State state = option->state & QStyle::State_Open ? QIcon::On : QIcon::Off;
    option->decorationSize
        = option->decorationSize.boundedTo(icon.actualSize(option->decorationSize, mode, state));
}

} // namespace Lumavane
