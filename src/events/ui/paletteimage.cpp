#include "events/ui/paletteimage.h"

#include "gui/enterkey.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace Lumavane {

PaletteImage::PaletteImage(QWidget *parent)
    : QLabel(parent)
{
    setCursor(Qt::OpenHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void PaletteImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPosition = event->position().toPoint();
    }
    QLabel::mousePressEvent(event);
}

void PaletteImage::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressPosition).manhattanLength()
            < QApplication::startDragDistance()) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    m_pressed = false;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(PaletteItemMimeType), objectName().toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(pixmap());
    drag->setHotSpot(m_pressPosition);
    drag->exec(Qt::CopyAction);
}

void PaletteImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT activated();
    else
        QLabel::mouseDoubleClickEvent(event);
}

void PaletteImage::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(*event))
        Q_EMIT activated();
    else
        QLabel::keyPressEvent(event);
}

void PaletteImage::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

} // namespace Lumavane
