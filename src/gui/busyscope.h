#pragma once

#include <QObject>

namespace Lumavane {

// While it lives, the program shows a busy cursor and drops the user's
// input (keys, mouse, wheel, touch), so that nothing starts a second command
// while a long one waits; windows still repaint.
class BusyScope : public QObject
{
    Q_OBJECT
public:
    BusyScope();
    ~BusyScope() override;

    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace Lumavane
