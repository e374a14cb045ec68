#include "events/ui/actionlinedelegate.h"

#include "events/catalog.h"

namespace Lumavane {

QString ActionLineDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    QString text = readableActionLine(QStyledItemDelegate::displayText(value, locale));
    // A line separator breaks the line in the view; a plain '\n' does not.
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

} // namespace Lumavane
