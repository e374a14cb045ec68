#pragma once

#include <QDialog>

namespace Lumavane {

// The event chooser (Form2): picks an event for New event, Edit and Duplicate.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};

} // namespace Lumavane
