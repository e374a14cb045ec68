#pragma once

#include <QString>
#include <QStringView>

namespace Lumavane {

// The caption a control carries before the interface strings are first
// applied: the default text of its language string.
QString formText(QStringView key);

} // namespace Lumavane
