#include "i18n/qttranslations.h"

#include "i18n/languagestrings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace Lumavane {

std::optional<Language> interfaceLanguage() { return closestTranslation(LanguageStrings, 1); }

QString qtTranslationName(Language language)
{
    return LanguageNameTable[std::size_t(language)].qt.toString();
}

QtTranslations::QtTranslations(QString folder)
    : m_folder(
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder))
{
}

QtTranslations::~QtTranslations() { remove(); }

void QtTranslations::remove()
{
    for (std::unique_ptr<QTranslator> *translator : { &m_own, &m_translator }) {
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    }
}

bool QtTranslations::apply(std::optional<Language> language)
{
    remove();
    if (!language)
        return true;
    const QString name = qtTranslationName(*language);
    bool found = true;
    if (!name.isEmpty()) {
        // "qt_ru" draws in the module files (qtbase_ru, ...) it names.
        auto translator = std::make_unique<QTranslator>();
        found = translator->load(u"qt_"_s + name, m_folder);
        if (found) {
            QCoreApplication::installTranslator(translator.get());
            m_translator = std::move(translator);
        }
    }
    // Installed last, so that where both have a text ours wins.
    auto own = std::make_unique<QTranslator>();
    if (own->load(u":/lumavane/qt/lumavane_qt_"_s + (name.isEmpty() ? u"en"_s : name))) {
        QCoreApplication::installTranslator(own.get());
        m_own = std::move(own);
    }
    return found;
}

} // namespace Lumavane
