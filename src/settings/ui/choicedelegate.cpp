#include "settings/ui/choicedelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

namespace Lumavane {

namespace {

// The wheel turned over the grid scrolls it instead of changing the value
// that happens to lie under the pointer: the drop-down takes it only while
// it has the focus.
class FocusedWheelComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }
};

} // namespace

ChoiceDelegate::ChoiceDelegate(const QStringList &choices, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_choices(choices)
{
}

void ChoiceDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The drop-down leaves a few pixels of the cell uncovered, where the
    // text would show through beside it.
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!view || !view->isPersistentEditorOpen(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.text.clear();
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

QWidget *ChoiceDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new FocusedWheelComboBox(parent);
    box->setFrame(false);
    // Not in the Tab chain: Tab goes through the grid's values, which give
    // the drop-down the focus in its turn.
    box->setFocusPolicy(Qt::ClickFocus);
    // A pick is in the cell at once, as typing into a text cell is.
    connect(box, &QComboBox::activated, this,
        [this, box] { Q_EMIT const_cast<ChoiceDelegate *>(this)->commitData(box); });
    return box;
}

void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(m_choices);
    if (!m_choices.contains(text))
        box->addItem(text);
    box->setCurrentText(text);
}

void ChoiceDelegate::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}

} // namespace Lumavane
