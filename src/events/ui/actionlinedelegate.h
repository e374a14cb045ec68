#pragma once

#include <QStyledItemDelegate>

namespace Lumavane {

// Draws an action line of the action list readably (readableActionLine):
// the message first, where a narrow list still shows it. The items keep the
// line itself as their text.
class ActionLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;
};

} // namespace Lumavane
