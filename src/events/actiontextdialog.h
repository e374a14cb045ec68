#pragma once

#include <QDialog>

namespace Lumavane {

// The action text dialog (Form4): the argument values of one action.
class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
};

} // namespace Lumavane
