#pragma once

#include "gui/userinterface.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Lumavane {

// Records every message and dialog and answers the dialogs from a queue of
// file names (an empty queue answers as a cancel).
class ScriptedUserInterface : public UserInterface
{
public:
    struct Dialog
    {
        QString kind; // "open" or "save"
        QString title;
        QString filter;
    };

    void message(const QString &text) override { messages.append(text); }
    void error(const QString &text) override { errors.append(text); }
    QString openFileName(const QString &filter) override
    {
        dialogs.append({ QStringLiteral("open"), QString(), filter });
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString saveFileName(const QString &title, const QString &filter) override
    {
        dialogs.append({ QStringLiteral("save"), title, filter });
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }

    QStringList messages;
    QStringList errors;
    QList<Dialog> dialogs;
    QStringList fileNames; // answers, taken from the front
};

} // namespace Lumavane
