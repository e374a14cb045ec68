#include "common/messagesink.h"

#include <utility>

namespace Lumavane {

MessageSink::~MessageSink() = default;

void DeferredMessageSink::message(const QString &text, MessageKind kind)
{
    m_messages.append({ text, kind, false });
}

void DeferredMessageSink::error(const QString &text)
{
    m_messages.append({ text, MessageKind::Error, true });
}

void DeferredMessageSink::replay(MessageSink &target)
{
    const QList<Message> messages = std::exchange(m_messages, {});
    for (const Message &each : messages) {
        if (each.error)
            target.error(each.text);
        else
            target.message(each.text, each.kind);
    }
}

} // namespace Lumavane
