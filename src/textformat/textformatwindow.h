#pragma once

#include <QDialog>

namespace Lumavane {

// The text format window (Form3): copies MCPE colour and style codes.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
};

} // namespace Lumavane
