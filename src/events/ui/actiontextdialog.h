#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace Lumavane {

// Set by the event script editor just before the dialog opens, and read by it
// when it writes the line that the dialog hands back: the picture index of
// the new or changed action line, and the position of the action being
// changed (-1 for a new one; every close of the dialog sets it back to -1).
inline int ImageIndex = 0;
inline int ElementId = -1;

// The action text dialog (Form4): the argument values of one action. Its
// caption, set by the opener, names the action; only that action's inputs
// are shown, and the window is wider than the form where that caption needs
// it. OK hands the action line back; the opener writes it and closes the
// dialog.
class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    // The line of the action being changed, whose value the field shows;
    // empty for a new action. It lasts one use: every close empties it.
    void setActionLine(const QString &line);
    // The placeholders the event's texts may hold, shown below the field;
    // none shows no line. It lasts one use too.
    void setPlaceholders(const QStringList &placeholders);

    QLabel *Label1() const { return m_label1; } // the label of the text
    QLabel *Label2() const { return m_label2; } // what the text may hold, below it
    QLineEdit *sEdit1() const { return m_sEdit1; } // the text
    QPushButton *sBitBtn1() const { return m_cancel; } // Cancel
    QPushButton *sBitBtn2() const { return m_okButton; } // OK

    static void deactiveLabel(QLabel *obj);
    static void deactiveEdit(QLineEdit *obj);
    static void activeLabel(QLabel *obj);
    static void activeEdit(QLineEdit *obj);
    void deactiveAll();

    // The two buttons' captions: the editors' OK and Cancel (btn1, btn2).
    void applyLanguage();

    void FormShow();
    void sBitBtn1Click();
    void sBitBtn2Click();
    void Timer1Timer();

    // Every way of closing ends here (FormClose).
    void done(int result) override;

Q_SIGNALS:
    // OK with a value: the caption's action with the value as typed.
    void actionLineWritten(const QString &line);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();

    QString m_actionLine;
    QStringList m_placeholders;
    QLabel *m_label1;
    QLabel *m_label2;
    QLineEdit *m_sEdit1;
    QPushButton *m_cancel;
    QPushButton *m_okButton;
    QTimer *m_timer1;
};

} // namespace Lumavane
