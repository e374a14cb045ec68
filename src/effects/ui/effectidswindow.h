#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Lumavane {

// The effect IDs window: Minecraft: Bedrock's effects as PocketMine gives
// them, with their ids, names and PocketMine names, and a filter over the
// three; the id of the chosen one goes to the clipboard. Non-modal; closing
// it only hides it, and it keeps its size, filter and choice for the run.
class EffectIdsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit EffectIdsWindow(QWidget *parent = nullptr);

    // The title (ttl6), the column captions (clmn1..3), the effects' names,
    // the filter's hint (vls4) and the copy button (btn18) in the current
    // language; the filter is applied again to the new names.
    void applyLanguage();

    // Puts the chosen effect's id on the clipboard as plain text and says so
    // (msg19); nothing while no effect is chosen. The copy button, Enter in
    // the filter, and a double-click or Enter on a row do it.
    void copyChosen();

    // The effect chosen now, by id; 0 for none.
    int chosenId() const;

    QLineEdit *filter() const { return m_filter; }
    // One row for each effect, in id order; the filter hides rows.
    QTreeWidget *effects() const { return m_effects; }
    QPushButton *copyButton() const { return m_copy; }
    // What the last copy put on the clipboard; empty after another choice.
    QLabel *copyStatus() const { return m_status; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFilter();
    void chosenChanged();
    QTreeWidgetItem *chosenRow() const;

    QLineEdit *m_filter;
    QTreeWidget *m_effects;
    QPushButton *m_copy;
    QLabel *m_status;
};

} // namespace Lumavane
