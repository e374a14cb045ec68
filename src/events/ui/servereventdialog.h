#pragma once

#include "events/serverevents.h"
#include "project/projectdocument.h"

#include <QDialog>
#include <QStringList>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Lumavane {

// The settings of a command (its name, description, usage and who may use
// it) or of a timer (its interval). The opener prepares it for one of them
// and shows it. OK refuses what the rules of commands and timers refuse,
// with their message, and stays open; otherwise it closes the dialog, the
// settings in chosenSettings().
class ServerEventDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ServerEventDialog(QWidget *parent = nullptr);

    // otherNames: the plugin's other commands, whose names the name must not take.
    void editCommand(const CommandSettings &settings, const QStringList &otherNames);
    // The interval as stored, whatever it holds.
    void editTimer(const QString &seconds);

    // After OK: the event element the settings make, without actions.
    const ProjectDocument::Event &chosenSettings() const { return m_chosen; }

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *descriptionEdit() const { return m_description; }
    QLineEdit *usageEdit() const { return m_usage; }
    QRadioButton *everyoneButton() const { return m_everyone; }
    QRadioButton *operatorsButton() const { return m_operators; }
    QLineEdit *secondsEdit() const { return m_seconds; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancel; }

    void okClick();

private:
    // The captions from the current language strings, and the rows of one
    // kind shown.
    void prepare(bool command);

    bool m_command = true;
    QStringList m_otherNames;
    ProjectDocument::Event m_chosen;
    QFormLayout *m_form;
    QLineEdit *m_name;
    QLineEdit *m_description;
    QLineEdit *m_usage;
    QWidget *m_users;
    QRadioButton *m_everyone;
    QRadioButton *m_operators;
    QLineEdit *m_seconds;
    QPushButton *m_cancel;
    QPushButton *m_okButton;
};

} // namespace Lumavane
