#include "common/messagesink.h"

namespace Lumavane {

MessageSink::~MessageSink() = default;

} // namespace Lumavane
