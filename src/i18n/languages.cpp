#include "i18n/languages.h"

#include "common/savefile.h"

using namespace Qt::StringLiterals;

// The translations live in a static library: nothing would pull them into
// the program unless they are registered by name (outside any namespace).
static void registerLanguageResources() { Q_INIT_RESOURCE(languages); }

namespace Lumavane {

QString languageFileName(Language language)
{
    return LanguageNameTable[std::size_t(language)].file.toString();
}

QString languagePath(Language language)
{
    return u"/lumavane/languages/"_s + languageFileName(language);
}

QByteArray builtInLanguageFile(Language language)
{
    static const bool registered = [] {
        registerLanguageResources();
        return true;
    }();
    Q_UNUSED(registered);
    return readFile(u":"_s + languagePath(language)).value_or(QByteArray());
}

} // namespace Lumavane
