#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Lumavane {

// What a message is, which its box shows by the standard icon.
enum class MessageKind {
    Information, // a command did what was asked
    Warning, // a check refused, or a command cannot go on as asked
    Error, // something failed that the user did not cause
};

// Where checks and commands send what the user must read. The windows show
// each message in a modal box with one OK button; tests record them.
class MessageSink
{
public:
    virtual ~MessageSink();
    // A check that failed or a command that cannot go on (the msgN texts).
    void message(const QString &text) { message(text, MessageKind::Warning); }
    virtual void message(const QString &text, MessageKind kind) = 0;
    // An error that the command did not handle itself, with the system's text.
    virtual void error(const QString &text) = 0;
};

// Keeps every message, in order; for tests and for the command-line tools.
class RecordingMessageSink : public MessageSink
{
public:
    using MessageSink::message;
    void message(const QString &text, MessageKind kind) override
    {
        messages.append(text);
        messageKinds.append(kind);
    }
    void error(const QString &text) override { errors.append(text); }

    QStringList messages;
    QList<MessageKind> messageKinds; // of messages, by index
    QStringList errors;
};

// Keeps every message, in order, for another sink to show later: for work
// done away from the windows.
class DeferredMessageSink : public MessageSink
{
public:
    using MessageSink::message;
    void message(const QString &text, MessageKind kind) override;
    void error(const QString &text) override;
    // Hands what was kept to target, in the order it came, and forgets it.
    void replay(MessageSink &target);

private:
    struct Message
    {
        QString text;
        MessageKind kind;
        bool error;
    };
    QList<Message> m_messages;
};

} // namespace Lumavane
