#include "events/ui/actiontextdialog.h"

#include "events/catalog.h"
#include "gui/windowtitle.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"

#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

// How often the OK button follows the edit field.
constexpr int OkStateIntervalMs = 7;
// The form's client size; wider only where the title needs it.
constexpr QSize FormSize(302, 142);

} // namespace

TForm4::TForm4(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_label1(new QLabel(this))
    , m_label2(new QLabel(this))
    , m_sEdit1(new QLineEdit(this))
    , m_cancel(new QPushButton(this))
    , m_okButton(new QPushButton(this))
    , m_timer1(new QTimer(this))
{
    setObjectName(u"Form4"_s);
    setFixedSize(FormSize);
    m_label1->setObjectName(u"Label1"_s);
    m_label2->setObjectName(u"Label2"_s);
    m_label2->setWordWrap(true);
    m_label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label2->setTextFormat(Qt::PlainText);
    m_sEdit1->setObjectName(u"sEdit1"_s);

    m_cancel->setObjectName(u"sBitBtn1"_s);
    m_cancel->setText(defaultLanguageString(u"btn2"));
    m_cancel->setAutoDefault(false);
    m_okButton->setObjectName(u"sBitBtn2"_s);
    m_okButton->setText(defaultLanguageString(u"btn1"));
    m_okButton->setDefault(true);
    placeButtons();
    connect(m_cancel, &QPushButton::clicked, this, &TForm4::sBitBtn1Click);
    connect(m_okButton, &QPushButton::clicked, this, &TForm4::sBitBtn2Click);

    m_timer1->setObjectName(u"Timer1"_s);
    m_timer1->setInterval(OkStateIntervalMs);
    connect(m_timer1, &QTimer::timeout, this, &TForm4::Timer1Timer);

    // ElementId is left alone: -1 from the start and after every close, it
    // may already name the action whose change is this dialog's first use.
    deactiveAll();
}

void TForm4::setActionLine(const QString &line) { m_actionLine = line; }

void TForm4::placeButtons()
{
    // The form's places; a wider window widens both alike.
    const int extra = std::max(0, width() - FormSize.width());
    m_cancel->setGeometry(-4, 117, 157 + extra / 2, 25);
    m_okButton->setGeometry(159 + extra / 2, 117, 143 + extra - extra / 2, 25);
}

void TForm4::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The opener titles the window with the action's name just before it
    // places and shows it.
    if (event->type() == QEvent::WindowTitleChange) {
        const int frame = frameGeometry().width() - geometry().width();
        const int width = std::max(FormSize.width(), windowWidthForTitle(windowTitle()) - frame);
        if (width != this->width())
            setFixedSize(width, FormSize.height());
    }
}

void TForm4::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeButtons();
}

void TForm4::setPlaceholders(const QStringList &placeholders) { m_placeholders = placeholders; }

void TForm4::deactiveLabel(QLabel *obj)
{
    obj->setGeometry(0, 0, 0, 0);
    obj->hide();
    obj->setEnabled(false);
    obj->clear();
}

void TForm4::deactiveEdit(QLineEdit *obj)
{
    obj->setGeometry(0, 0, 0, 0);
    obj->hide();
    obj->setEnabled(false);
    obj->clear();
}

void TForm4::activeLabel(QLabel *obj)
{
    obj->show();
    obj->setEnabled(true);
}

void TForm4::activeEdit(QLineEdit *obj)
{
    obj->show();
    obj->setEnabled(true);
    obj->resize(obj->width(), 21);
}

void TForm4::deactiveAll()
{
    deactiveLabel(m_label1);
    deactiveLabel(m_label2);
    deactiveEdit(m_sEdit1);
}

void TForm4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restored from minimized: the same use goes on, with what was typed.
    if (event->spontaneous())
        return;
    FormShow();
    m_timer1->start(); // its only effect is on the shown dialog
}

void TForm4::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        m_timer1->stop();
    QDialog::hideEvent(event);
}

void TForm4::applyLanguage()
{
    m_cancel->setText(languageString(u"btn2"));
    m_okButton->setText(languageString(u"btn1"));
}

void TForm4::FormShow()
{
    applyLanguage();
    deactiveAll();
    // Every action has one value, so one label and one field serve all.
    if (const int action = actionIdFromName(windowTitle())) {
        activeLabel(m_label1);
        activeEdit(m_sEdit1);
        m_label1->move(8, 8);
        m_label1->setText(actionValueCaption(action) + u" : "_s);
        m_label1->adjustSize();
        const int left = m_label1->x() + m_label1->width();
        m_sEdit1->setGeometry(left, 8, frameGeometry().width() - left - 8, 21);
        // Between the field and the buttons: what a text may hold.
        activeLabel(m_label2);
        QStringList hints;
        if (!m_placeholders.isEmpty()) {
            hints.append(setTextIntoVarInString(
                languageString(u"othr9"), u"placeholders"_s, m_placeholders.join(u' ')));
        }
        if (m_placeholders.contains(u"{player}"_s))
            hints.append(languageString(u"hint3"));
        hints.append(setTextIntoVarInString(
            setTextIntoVarInString(languageString(u"hint4"), u"menu"_s, languageString(u"menu2")),
            u"item"_s, languageString(u"menu8")));
        m_label2->setText(hints.join(u'\n'));
        const int top = m_sEdit1->geometry().bottom() + 1 + 6;
        m_label2->setGeometry(8, top, width() - 16, m_okButton->y() - 4 - top);
        m_sEdit1->setFocus();
        if (!m_actionLine.isEmpty())
            m_sEdit1->setText(getArgumentValue(argumentString(m_actionLine), 1));
    }
    Timer1Timer();
}

void TForm4::sBitBtn1Click() { reject(); }

void TForm4::sBitBtn2Click()
{
    const int action = actionIdFromName(windowTitle());
    const QString value = storableArgumentValue(m_sEdit1->text());
    if (action && !value.isEmpty())
        Q_EMIT actionLineWritten(getActionName(action) + writeArgumentField(value));
}

void TForm4::Timer1Timer()
{
    if (!actionIdFromName(windowTitle()))
        return;
    // Empty as it would be stored: a text of U+2063 only is no value.
    const bool filled = !storableArgumentValue(m_sEdit1->text()).isEmpty();
    if (m_okButton->isEnabled() != filled)
        m_okButton->setEnabled(filled);
}

void TForm4::done(int result)
{
    ElementId = -1;
    m_actionLine.clear();
    m_placeholders.clear();
    QDialog::done(result);
}

} // namespace Lumavane
