// The language file: a file taken as Language.ini is read, completed with
// every interface string and written back; the written file must read back
// to the same strings and write the same bytes again.

#include "fuzzcheck.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"

using namespace Lumavane;
using namespace LumavaneFuzz;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LanguageFile = std::make_unique<IniFile>();
    LanguageFile->parse(bytesOf(data, size));
    GetStringsLanguage();
    const QByteArray written = LanguageFile->serialize();

    IniFile again;
    again.parse(written);
    for (const LanguageEntry &entry : LanguageTable) {
        const QString section = entry.section.toString();
        const QString key = entry.key.toString();
        // A default that no file can hold: a missing key shows as this.
        const QString read = again.readString(section, key, u"\n"_s);
        if (read != LanguageStrings[entry.index])
            fail(u"[%1] %2 reads back differently"_s.arg(section, key));
    }
    if (again.serialize() != written)
        fail(u"the written file is written differently the second time"_s);
    return 0;
}
