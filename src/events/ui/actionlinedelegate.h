#pragma once

#include <QStyledItemDelegate>

namespace Lumavane {

// Where the rows of the event and action lists keep their image index.
inline constexpr int ImageIndexRole = Qt::UserRole;

// Draws an action line of the action list readably (readableActionLine):
// the message first, where a narrow list still shows it, after the picture
// of its image index (actionImage). The items keep the line itself as their
// text, and no picture: one for each row is memory a long list can do
// without.
class ActionLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace Lumavane
