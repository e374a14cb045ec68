#include "gui/programstyle.h"

#include "gui/picture.h"

#include <QGuiApplication>
#include <QStyleOption>
#include <QTransform>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

// "more" points to the end of a horizontal bar read left to right.
QIcon extensionArrow(bool vertical, bool rightToLeft)
{
    QImage arrow = pictureImage(u"more");
    if (vertical)
        arrow = arrow.transformed(QTransform().rotate(90));
    else if (rightToLeft)
        arrow = arrow.mirrored(true, false);
    return QIcon(QPixmap::fromImage(arrow));
}

} // namespace

QIcon ProgramStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    const Qt::LayoutDirection direction = option ? option->direction
        : widget                                 ? widget->layoutDirection()
                                                 : QGuiApplication::layoutDirection();
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        return extensionArrow(false, direction == Qt::RightToLeft);
    case SP_ToolBarVerticalExtensionButton:
        return extensionArrow(true, false);
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

} // namespace Lumavane
