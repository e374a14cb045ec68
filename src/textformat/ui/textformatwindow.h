#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace Lumavane {

// The text format window (Form3): copies MCPE colour and style codes.
// Non-modal; closing it only hides it, and the choice lasts for the run.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    static constexpr int FormatCount = 19;

    // "§" followed by the code character of radio button n (1..19); empty
    // for any other n.
    static QString formatCode(int n);

    // Captions from the current language strings: the copy button (btn6),
    // sRadioButton1..19 (rdobtn1..19) and the title (ttl1), which the
    // opener gives too: the window stays open across a language switch.
    void applyButtonLanguage();
    void applyRadioButtonLanguage();
    void applyTitleLanguage();

    // The copy button: puts the checked button's format code on the
    // clipboard as plain text, and says so (msg15).
    void sBitBtn1Click();

    // The code the copy button would copy now, as shown above it.
    QLabel *codeLabel() const { return m_code; }
    // What the last copy put on the clipboard; empty after another choice.
    QLabel *copyStatus() const { return m_status; }

private:
    void showChoice();

    QGroupBox *m_sRadioGroup1;
    // sRadioButton1..19, with their numbers as ids.
    QButtonGroup *m_formats;
    QPushButton *m_sBitBtn1;
    QLabel *m_code;
    QLabel *m_status;
};

} // namespace Lumavane
