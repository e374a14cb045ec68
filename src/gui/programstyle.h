#pragma once

#include <QProxyStyle>

namespace Lumavane {

// Qt's style with the program's own pictures where Qt's would cost the most:
// the extension arrow that every menu bar and tool bar makes at once comes
// from a PNG of ours, read as the PNG it is, instead of Qt's, whose reading
// loads every image plugin to ask it about the file.
class ProgramStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
};

} // namespace Lumavane
