#pragma once

#include "gui/userinterface.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace Lumavane {

// Records every message and dialog and answers the dialogs from queues of
// file names and answers (an empty queue answers as a cancel or a no). With
// failWith set, a message or dialog throws it instead, as a command that
// fails midway.
class ScriptedUserInterface : public UserInterface
{
public:
    struct Dialog
    {
        QString kind; // "open" or "save"
        QString title;
        QString filter;
        QString start; // the folder or suggested path it started at
        QString acceptText; // its accept button's caption; empty: the dialog's own
    };

    using UserInterface::message;
    void message(const QString &text, MessageKind kind) override
    {
        failIfAsked();
        messages.append(text);
        messageKinds.append(kind);
    }
    void error(const QString &text) override { errors.append(text); }
    QString openFileName(const QString &filter, const QString &folder) override
    {
        failIfAsked();
        dialogs.append({ QStringLiteral("open"), QString(), filter, folder, QString() });
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString saveFileName(const QString &title, const QString &filter, const QString &suggested,
        const QString &acceptText = {}) override
    {
        failIfAsked();
        dialogs.append({ QStringLiteral("save"), title, filter, suggested, acceptText });
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    SaveAnswer askToSave(const SaveQuestion &question) override
    {
        failIfAsked();
        saveQuestions.append(question);
        return saveAnswers.isEmpty() ? SaveAnswer::Cancel : saveAnswers.takeFirst();
    }
    bool confirmReplace(const QString &path) override
    {
        failIfAsked();
        replaceQuestions.append(path);
        return !replaceAnswers.isEmpty() && replaceAnswers.takeFirst();
    }

    // Forgets the messages with their kinds.
    void clearMessages()
    {
        messages.clear();
        messageKinds.clear();
    }

    QStringList messages;
    QList<MessageKind> messageKinds; // of messages, by index
    QStringList errors;
    QList<Dialog> dialogs;
    QStringList fileNames; // answers, taken from the front
    QList<SaveQuestion> saveQuestions;
    QList<SaveAnswer> saveAnswers;
    QStringList replaceQuestions; // the paths asked about
    QList<bool> replaceAnswers;
    QString failWith;

private:
    void failIfAsked() const
    {
        if (!failWith.isEmpty())
            throw std::runtime_error(failWith.toStdString());
    }
};

} // namespace Lumavane
