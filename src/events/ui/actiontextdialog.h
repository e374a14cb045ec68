#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QComboBox;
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
// are shown, a row for each value, and the window is wider than the form
// where that caption needs it and taller where the action has more values
// than one. OK hands the action line back, or refuses a value that will not
// do with its message and stays open; the opener writes the line and closes
// the dialog.
class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    // The line of the action being changed, whose values the inputs show;
    // empty for a new action. It lasts one use: every close empties it.
    void setActionLine(const QString &line);
    // The placeholders the event's texts may hold, shown below the field;
    // none shows no line. It lasts one use too.
    void setPlaceholders(const QStringList &placeholders);

    QLabel *Label1() const { return m_labels[0]; } // the label of the first value
    QLabel *Label2() const { return m_label2; } // what the texts may hold, below them
    QLabel *Label3() const { return m_labels[1]; } // of the second value
    QLabel *Label4() const { return m_labels[2]; } // of the third
    QLineEdit *sEdit1() const { return m_edits[0]; } // the first value
    QLineEdit *sEdit2() const { return m_edits[1]; } // the second
    QLineEdit *sEdit3() const { return m_edits[2]; } // the third
    QComboBox *sComboBox1() const { return m_sComboBox1; } // the effect, in sEdit1's place
    QPushButton *sBitBtn1() const { return m_cancel; } // Cancel
    QPushButton *sBitBtn2() const { return m_okButton; } // OK

    static void deactiveLabel(QLabel *obj);
    static void deactiveEdit(QLineEdit *obj);
    static void activeLabel(QLabel *obj);
    static void activeEdit(QLineEdit *obj);
    static void deactiveComboBox(QComboBox *obj);
    static void activeComboBox(QComboBox *obj);
    void deactiveAll();

    // The two buttons' captions: the editors' OK and Cancel (btn1, btn2);
    // during a use the inputs' captions and the effects' names too.
    void applyLanguage();

    void FormShow();
    void sBitBtn1Click();
    void sBitBtn2Click();
    void Timer1Timer();

    // Every way of closing ends here (FormClose).
    void done(int result) override;

Q_SIGNALS:
    // OK with the values: the caption's action with the values as typed.
    void actionLineWritten(const QString &line);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int MaxValues = 3;

    void placeButtons();
    // The input of the action's value at the 1-based position.
    QWidget *valueInput(int action, int value) const;
    QString typedValue(int action, int value) const;
    QStringList typedValues(int action) const;
    // Captions, places and hints of the action's inputs, their values kept.
    void placeInputs(int action);
    // The values of the line being changed, or a new action's.
    void fillInputs(int action);
    // Lists the effects by their names in the interface language; a name no
    // effect has is kept as an entry of its own.
    void fillEffects(const QString &chosen);

    int m_action = 0; // the one the caption named when the dialog was shown; 0 for none
    QString m_actionLine;
    QStringList m_placeholders;
    std::array<QLabel *, MaxValues> m_labels;
    QLabel *m_label2;
    std::array<QLineEdit *, MaxValues> m_edits;
    QComboBox *m_sComboBox1;
    QPushButton *m_cancel;
    QPushButton *m_okButton;
    QTimer *m_timer1;
};

} // namespace Lumavane
