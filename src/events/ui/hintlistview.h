#pragma once

#include <QString>
#include <QTreeWidget>

namespace Lumavane {

// A list of the event script editor that says, across its viewport while
// it is empty, what to do next.
class HintListView : public QTreeWidget
{
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;

    // Shown while the list has no item; empty shows none.
    void setPlaceholderText(const QString &text);
    QString placeholderText() const { return m_placeholderText; }
    // Whether the text shows now.
    bool isPlaceholderShown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_placeholderText;
};

} // namespace Lumavane
