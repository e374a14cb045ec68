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

QtTranslations::~QtTranslations()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

bool QtTranslations::apply(std::optional<Language> language)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString name = language ? qtTranslationName(*language) : QString();
    if (name.isEmpty())
        return true;
    // "qt_ru" draws in the module files (qtbase_ru, ...) it names.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(u"qt_"_s + name, m_folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    return true;
}

} // namespace Lumavane
