#pragma once

#include <QLabel>
#include <QPoint>

namespace Lumavane {

// The MIME type of a dragged palette item; the data is the item's object
// name in UTF-8 ("sImage1").
inline constexpr char PaletteItemMimeType[] = "application/x-lumavane-palette-item";

// A draggable picture of the action palette (sImage1, ...): pressing the
// mouse on it and moving starts a drag that carries its object name. It
// takes the focus, and Enter or a double-click activates it.
class PaletteImage : public QLabel
{
    Q_OBJECT
public:
    explicit PaletteImage(QWidget *parent = nullptr);

Q_SIGNALS:
    void activated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_pressPosition;
    bool m_pressed = false;
};

} // namespace Lumavane
