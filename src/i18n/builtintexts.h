#pragma once

#include "i18n/languages.h"

#include <QStringView>

namespace Lumavane {

// A built-in translation's string in a slot of LanguageStrings; null where
// its file lacks the string. Made from the files when the program is built
// (builtintextsgen.cpp), so that nothing parses them to tell a language or
// to measure the captions of every language.
QStringView builtInText(Language language, int slot);

} // namespace Lumavane
