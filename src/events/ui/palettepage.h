#pragma once

#include <QList>
#include <QWidget>

namespace Lumavane {

class PaletteImage;

// A page of the action palette: its items in rows, in the order they were
// added, as many side by side as its width holds (paletteItemPosition).
class PalettePage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Makes item a child of the page and places it after the others.
    void addItem(PaletteImage *item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeItems();

    QList<PaletteImage *> m_items;
};

} // namespace Lumavane
