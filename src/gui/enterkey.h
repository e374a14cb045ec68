#pragma once

#include <QKeyEvent>

namespace Lumavane {

// Return, or Enter of the keypad, with no other modifier: the key that does
// what a double-click does.
inline bool isEnterKey(const QKeyEvent &event)
{
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace Lumavane
