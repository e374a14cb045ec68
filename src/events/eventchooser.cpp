#include "events/eventchooser.h"

namespace Lumavane {

TForm2::TForm2(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
}

} // namespace Lumavane
