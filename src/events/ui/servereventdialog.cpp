#include "events/ui/servereventdialog.h"

#include "gui/userinterface.h"
#include "i18n/languagestrings.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

QLineEdit *makeEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Room for a description without the dialog growing with the text.
    edit->setMinimumWidth(260);
    return edit;
}

} // namespace

ServerEventDialog::ServerEventDialog(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_form(new QFormLayout)
    , m_name(makeEdit(this, u"nameEdit"_s))
    , m_description(makeEdit(this, u"descriptionEdit"_s))
    , m_usage(makeEdit(this, u"usageEdit"_s))
    , m_users(new QWidget(this))
    , m_everyone(new QRadioButton(m_users))
    , m_operators(new QRadioButton(m_users))
    , m_seconds(makeEdit(this, u"secondsEdit"_s))
    , m_cancel(new QPushButton(this))
    , m_okButton(new QPushButton(this))
{
    setObjectName(u"ServerEventDialog"_s);
    m_everyone->setObjectName(u"everyoneButton"_s);
    m_operators->setObjectName(u"operatorsButton"_s);
    auto *users = new QHBoxLayout(m_users);
    users->setContentsMargins(0, 0, 0, 0);
    users->addWidget(m_everyone);
    users->addWidget(m_operators);
    users->addStretch();

    // Each row with its label, which takes its text when the dialog is prepared.
    for (QWidget *field : { static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_description),
             static_cast<QWidget *>(m_usage), m_users, static_cast<QWidget *>(m_seconds) }) {
        auto *label = new QLabel(this);
        label->setBuddy(field);
        m_form->addRow(label, field);
    }

    m_cancel->setObjectName(u"cancelButton"_s);
    m_cancel->setAutoDefault(false);
    m_okButton->setObjectName(u"okButton"_s);
    m_okButton->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_okButton, &QPushButton::clicked, this, &ServerEventDialog::okClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_okButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    prepare(true);
}

void ServerEventDialog::editCommand(const CommandSettings &settings, const QStringList &otherNames)
{
    m_otherNames = otherNames;
    m_name->setText(settings.name);
    m_description->setText(settings.description);
    m_usage->setText(settings.usage);
    (settings.users == CommandUsers::Operators ? m_operators : m_everyone)->setChecked(true);
    prepare(true);
    m_name->setFocus();
}

void ServerEventDialog::editTimer(const QString &seconds)
{
    m_otherNames.clear();
    m_seconds->setText(seconds);
    prepare(false);
    m_seconds->setFocus();
}

void ServerEventDialog::prepare(bool command)
{
    m_command = command;
    m_chosen = {};
    setResult(Rejected);
    const auto caption = [this](QWidget *field, QStringView key) {
        if (auto *label = qobject_cast<QLabel *>(m_form->labelForField(field)))
            label->setText(languageString(key) + u':');
    };
    caption(m_name, u"vls13");
    caption(m_description, u"vls14");
    caption(m_usage, u"vls15");
    caption(m_users, u"vls16");
    caption(m_seconds, u"vls17");
    m_everyone->setText(languageString(u"rdobtn20"));
    m_operators->setText(languageString(u"rdobtn21"));
    m_cancel->setText(languageString(u"btn2"));
    m_okButton->setText(languageString(u"btn1"));
    for (QWidget *field : { static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_description),
             static_cast<QWidget *>(m_usage), m_users })
        m_form->setRowVisible(field, command);
    m_form->setRowVisible(m_seconds, !command);
}

void ServerEventDialog::okClick()
{
    if (m_command) {
        const QString name = m_name->text();
        const CommandNameProblem problem = commandNameProblem(name, m_otherNames);
        if (problem != CommandNameProblem::None) {
            userInterface().message(commandNameMessage(name, problem));
            m_name->setFocus();
            return;
        }
        m_chosen = makeCommandEvent({ name, m_description->text(), m_usage->text(),
            m_operators->isChecked() ? CommandUsers::Operators : CommandUsers::Everyone });
    } else {
        const std::optional<int> seconds = parseTimerSeconds(m_seconds->text());
        if (!seconds) {
            userInterface().message(timerSecondsMessage(m_seconds->text()));
            m_seconds->setFocus();
            return;
        }
        m_chosen = makeTimerEvent(*seconds);
    }
    accept();
}

} // namespace Lumavane
