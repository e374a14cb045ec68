#pragma once

#include <QTreeWidget>

#include <functional>

class QDropEvent;

namespace Lumavane {

// The action list (sListView1): a one-column list that palette items are
// dropped on. Whether a drop is welcome is asked of the drop rule.
class ActionListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ActionListView(QWidget *parent = nullptr);

    // Called with the dragged palette item's object name while it is over
    // the list; nothing is accepted without a rule.
    void setDropRule(std::function<bool(const QString &source)> rule);

Q_SIGNALS:
    // Delivered after the drop has finished, so that a modal window opened
    // here does not hold up the drag.
    void paletteItemDropped(const QString &source);
    // A double-click anywhere on the list, on an item or not.
    void listDoubleClicked();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The dragged palette item's name when the rule welcomes it, else empty.
    QString welcomeSource(const QDropEvent *event) const;

    std::function<bool(const QString &)> m_dropRule;
};

} // namespace Lumavane
