#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace Lumavane {

// Edits a grid cell with a drop-down of fixed texts. A cell that holds
// another text keeps it as one more entry, so that nothing is changed
// behind the user's back.
class ChoiceDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ChoiceDelegate(const QStringList &choices, QObject *parent = nullptr);

    // A cell under an open drop-down without its text: the drop-down shows it.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(
        QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QStringList m_choices;
};

} // namespace Lumavane
