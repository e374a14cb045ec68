#include "common/eventwait.h"

#include <QTimer>

namespace Lumavane {

bool runIgnoringInput(QEventLoop &loop, std::chrono::milliseconds timeout)
{
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    deadline.start(timeout);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !timedOut;
}

} // namespace Lumavane
