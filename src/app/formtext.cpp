#include "app/formtext.h"

#include "i18n/languagestrings.h"

namespace Lumavane {

QString formText(QStringView key)
{
    for (const LanguageEntry &entry : LanguageTable) {
        if (entry.key == key)
            return entry.defaultText.toString();
    }
    return QString();
}

} // namespace Lumavane
