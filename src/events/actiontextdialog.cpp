#include "events/actiontextdialog.h"

namespace Lumavane {

TForm4::TForm4(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
}

} // namespace Lumavane
