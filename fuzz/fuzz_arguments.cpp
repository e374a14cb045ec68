// Argument strings. The input (UTF-8) is an action's display name (fnct1)
// on its first line and the values typed into the action text dialog on the
// lines after it. Checked: the values read back from the action line the
// dialog builds; any stored argument string survives the event editor's
// open and OK under any display name; reading any text ends with a part of it.

#include "events/catalog.h"
#include "fuzzcheck.h"
#include "i18n/languagestrings.h"

using namespace Lumavane;
using namespace LumavaneFuzz;
using namespace Qt::StringLiterals;

namespace {

void setDisplayName(const QString &name)
{
    for (const LanguageEntry &entry : LanguageTable) {
        if (entry.key == u"fnct1")
            LanguageStrings[entry.index] = name;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(bytesOf(data, size));

    // Any text read as arguments: no value is made up.
    const int count = ArgumentsCount(text);
    if (count < 0 || count > text.size() / 2)
        fail(u"ArgumentsCount gave %1"_s.arg(count));
    // A few positions: reading the Id-th value walks all before it.
    for (const int id : { -1, 0, 1, 2, count, count + 1 }) {
        if (!text.contains(getArgumentValue(text, id)))
            fail(u"getArgumentValue(%1) is no part of the text"_s.arg(id));
    }

    QStringList values = text.split(u'\n');
    const QString name = values.takeFirst();
    setDisplayName(name);

    // The dialog's fields, as it stores them.
    QString arguments;
    for (QString &value : values) {
        value = storableArgumentValue(value);
        arguments += writeArgumentField(value);
    }
    const QString line = getActionName(MessageActionId) + arguments;
    if (getActionId(line) != MessageActionId)
        fail(u"the action line is not read as the message action"_s);
    if (argumentString(line) != arguments)
        fail(u"the argument string of the line differs from the fields written"_s);
    if (ArgumentsCount(arguments) != values.size())
        fail(u"%1 values are counted as %2"_s.arg(values.size()).arg(ArgumentsCount(arguments)));
    const int last = int(values.size());
    for (const int id : { 1, 2, (last + 1) / 2, last - 1, last }) {
        if (id >= 1 && id <= last && getArgumentValue(arguments, id) != values[id - 1])
            fail(u"value %1 reads back differently"_s.arg(id));
    }
    if (getArgumentValue(arguments, last + 1) != values.value(last - 1))
        fail(u"an id past the last value does not give the last value"_s);

    // Whatever a file stores in args comes back from the line built from it.
    const QString stored = getActionName(MessageActionId) + text;
    if (getActionId(stored) != MessageActionId || argumentString(stored) != text)
        fail(u"stored arguments change through an action line"_s);
    return 0;
}
