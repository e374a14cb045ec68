#include "textformat/textformatwindow.h"

namespace Lumavane {

TForm3::TForm3(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
}

} // namespace Lumavane
