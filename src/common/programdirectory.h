#pragma once

#include <QString>

namespace Lumavane {

// The directory of the program's executable, ending with "/": the base of
// every file the program keeps beside itself. Tests point it elsewhere.
QString programDirectory();
void setProgramDirectory(const QString &directory);

// The user's own folder for the program's files (Qt's application config
// location, such as ~/.config/Lumavane/), ending with "/"; empty when the
// system names none. Not created here.
QString userConfigDirectory();

// True when new files can be made in directory.
bool isWritableDirectory(const QString &directory);

// Where the program writes the files it keeps (Language.ini): the program
// folder while it is writable, as an installed program's folder is not;
// else the user's config folder, created when missing. Ends with "/".
QString writableDirectory(const QString &programDirectory);

} // namespace Lumavane
