#include "settings/settingschecks.h"

#include "common/messagesink.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "project/projectdocument.h"

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

constexpr QStringView NamespaceCharacters
    = u"\\0987654321abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-";
constexpr QStringView ApiCharacters = u"0123456789.";

bool isLoadPhase(const QString &text) { return loadPhases().contains(text); }

QString emptyFieldMessage(QStringView captionKey)
{
    return setTextIntoVarInString(languageString(u"msg3"), u"name"_s, languageString(captionKey));
}

} // namespace

QStringList loadPhases() { return { u"POSTWORLD"_s, u"STARTUP"_s }; }

bool isNumericVersion(const QString &text, const QString &allowed)
{
    if (text.isEmpty())
        return false;
    bool verdict = true;
    if (text.front() == u'.' || text.back() == u'.')
        verdict = false;
    for (const QChar c : text) {
        if (!allowed.contains(c))
            verdict = false;
    }
    return verdict;
}

bool isNamespace(const QString &text)
{
    if (text.isEmpty())
        return false;
    bool verdict = true;
    if (text.front() == u'\\' || text.back() == u'\\')
        verdict = false;
    if (!text.contains(u'\\') || text.contains(u"\\\\"_s))
        verdict = false;
    for (const QChar c : text) {
        if (!NamespaceCharacters.contains(c))
            verdict = false;
    }
    return verdict;
}

QString getClassFromNamespace(const QString &text) { return text.mid(text.lastIndexOf(u'\\') + 1); }

bool runSettingsChecks(const PluginSettings &settings, MessageSink &sink)
{
    bool failed = false;
    // Each message is built when it is shown, so it names the caption as the
    // user sees it at that moment.
    const auto fail = [&](const QString &message) {
        sink.message(message);
        failed = true;
    };
    if (!isNumericVersion(settings.api, ApiCharacters.toString()))
        fail(languageString(u"msg1"));
    if (!isLoadPhase(settings.loading))
        fail(languageString(u"msg2"));
    if (settings.creator.isEmpty())
        fail(emptyFieldMessage(u"cnfg4"));
    if (settings.name.isEmpty())
        fail(emptyFieldMessage(u"cnfg1"));
    if (settings.version.isEmpty())
        fail(emptyFieldMessage(u"cnfg3"));
    if (!isNamespace(settings.main))
        fail(languageString(u"msg4"));
    return failed;
}

bool hasConfigError(const ProjectDocument &document, MessageSink &sink)
{
    return runSettingsChecks(PluginSettings::fromDocument(document), sink);
}

} // namespace Lumavane
