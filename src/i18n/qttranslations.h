#pragma once

#include "i18n/languages.h"

#include <QString>

#include <memory>
#include <optional>

class QTranslator;

namespace Lumavane {

// Which of the five translations the current interface strings are: the one
// whose built-in copy shares the most of their texts. None when no text is
// shared (a file of the user's own making).
std::optional<Language> interfaceLanguage();

// The name Qt gives its own translation of a language ("ru", "zh_CN");
// empty for English, which Qt's texts already are.
QString qtTranslationName(Language language);

// Qt's own texts (file dialogs, standard buttons, the edit fields' menu, key
// names) in the interface language, from the translations Qt installs and,
// where they lack a text, from the program's own small one of each language.
class QtTranslations
{
public:
    explicit QtTranslations(QString folder = {}); // empty: where Qt keeps them
    ~QtTranslations();

    // Replaces the translations in force; none removes them, English takes
    // only the program's own. False when the system has no translation for
    // language.
    bool apply(std::optional<Language> language);

private:
    void remove();

    QString m_folder;
    std::unique_ptr<QTranslator> m_translator; // Qt's
    std::unique_ptr<QTranslator> m_own;
};

} // namespace Lumavane
