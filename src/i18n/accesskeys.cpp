#include "i18n/accesskeys.h"

#include <QSet>

namespace Lumavane {

QStringList withAccessKeys(const QStringList &captions)
{
    QSet<QChar> taken;
    QStringList keyed;
    keyed.reserve(captions.size());
    for (const QString &caption : captions) {
        QString text;
        text.reserve(caption.size() + 2);
        bool keyGiven = false;
        for (const QChar c : caption) {
            if (!keyGiven && c.isLetter() && !taken.contains(c.toCaseFolded())) {
                taken.insert(c.toCaseFolded());
                text += u'&';
                keyGiven = true;
            }
            text += c;
            if (c == u'&')
                text += u'&';
        }
        keyed.append(text);
    }
    return keyed;
}

} // namespace Lumavane
