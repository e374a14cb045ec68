#pragma once

#include <QString>

namespace Lumavane {

// The directory of the program's executable, ending with "/": the base of
// every file the program keeps beside itself. Tests point it elsewhere.
QString programDirectory();
void setProgramDirectory(const QString &directory);

} // namespace Lumavane
