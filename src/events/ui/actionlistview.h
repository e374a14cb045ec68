#pragma once

#include "events/ui/hintlistview.h"

#include <QPointer>

#include <functional>

class QDropEvent;

namespace Lumavane {

// The MIME type of an action dragged within the action list; the data is its
// row in decimal.
inline constexpr char ActionRowMimeType[] = "application/x-lumavane-action-row";

// The action list (sListView1): a one-column list that palette items are
// dropped on and whose actions can be dragged to another place. Whether a
// palette item is welcome is asked of the drop rule; drops of anything else,
// from another list or program among them, are ignored.
class ActionListView : public HintListView
{
    Q_OBJECT
public:
    explicit ActionListView(QWidget *parent = nullptr);

    // Called with the dragged palette item's object name while it is over
    // the list; nothing is accepted without a rule.
    void setDropRule(std::function<bool(const QString &source)> rule);
    // The widget that holds the palette items (PaletteImage) that may be
    // dropped here; none without it.
    void setActionPalette(const QWidget *palette);

Q_SIGNALS:
    // Delivered after the drop has finished, so that a modal window opened
    // here does not hold up the drag. row is where the new action goes, as
    // for a moved one (insertionRow).
    void paletteItemDropped(const QString &source, int row);
    // An action was dragged from row from to another place; it is moved
    // to row to (counted without it) by whoever receives this.
    void actionMoveRequested(int from, int to);
    // A double-click anywhere on the list, on an item or not.
    void listDoubleClicked();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    // Whether source started the drag that the event brings.
    static bool isDragFrom(const QObject *source, const QDropEvent *event);
    // A drag of one of the palette's items, or of a row of this list.
    bool isPaletteDrag(const QDropEvent *event) const;
    bool isActionDrag(const QDropEvent *event) const;
    // Where a dropped action goes, moved or new: before the item under the
    // upper half of the pointer, after one under its lower half, at the end
    // elsewhere.
    int insertionRow(const QPoint &position) const;
    void acceptActionDrag(QDragMoveEvent *event) const;
    // A palette drag's item is taken where the drop rule welcomes it.
    void acceptPaletteDrag(QDragMoveEvent *event) const;
    void moveDroppedAction(QDropEvent *event);
    // The object name of the palette item a palette drag carries.
    static QString paletteSource(const QDropEvent *event);
    // The name of the item that a palette drag (isPaletteDrag) carries when
    // the rule welcomes it, else empty.
    QString welcomeSource(const QDropEvent *event) const;

    std::function<bool(const QString &)> m_dropRule;
    QPointer<const QWidget> m_actionPalette;
};

} // namespace Lumavane
