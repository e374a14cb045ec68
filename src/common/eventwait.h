#pragma once

#include <QEventLoop>
#include <QObject>

#include <chrono>

namespace Lumavane {

// Runs loop until it quits or timeout passes; returns false when the time ran
// out. Windows repaint meanwhile but take no input, so no second command
// starts while the first one waits.
bool runIgnoringInput(QEventLoop &loop, std::chrono::milliseconds timeout);

// Waits as runIgnoringInput does until sender emits signal; false when the
// time ran out first. The caller checks beforehand that the signal is still
// to come.
template <typename Sender, typename Signal>
bool waitIgnoringInput(const Sender *sender, Signal signal, std::chrono::milliseconds timeout)
{
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    return runIgnoringInput(loop, timeout);
}

} // namespace Lumavane
