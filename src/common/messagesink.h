#pragma once

#include <QString>
#include <QStringList>

namespace Lumavane {

// Where checks and commands send what the user must read. The windows show
// each message in a modal box with one OK button; tests record them.
class MessageSink
{
public:
    virtual ~MessageSink();
    // A check that failed or a command that cannot go on (the msgN texts).
    virtual void message(const QString &text) = 0;
    // An error that the command did not handle itself, with the system's text.
    virtual void error(const QString &text) = 0;
};

// Keeps every message, in order; for tests and for the command-line tools.
class RecordingMessageSink : public MessageSink
{
public:
    void message(const QString &text) override { messages.append(text); }
    void error(const QString &text) override { errors.append(text); }

    QStringList messages;
    QStringList errors;
};

} // namespace Lumavane
