#include "events/ui/actiontextdialog.h"

#include "events/actionvalues.h"
#include "events/catalog.h"
#include "events/effects.h"
#include "gui/userinterface.h"
#include "gui/windowtitle.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"

#include <QComboBox>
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

// How often the OK button follows the inputs.
constexpr int OkStateIntervalMs = 7;
// The form's client size, for an action of one value; wider only where the
// title needs it, taller by a row for each further value.
constexpr QSize FormSize(302, 142);
constexpr int InputHeight = 21;
constexpr int RowPitch = InputHeight + 6;

int rowTop(int value) { return 8 + (value - 1) * RowPitch; }

int formHeight(int action)
{
    return FormSize.height() + RowPitch * std::max(0, actionValueCount(action) - 1);
}

bool hasTextValue(int action)
{
    for (int n = 1; n <= actionValueCount(action); ++n) {
        if (actionValueKind(action, n) == ActionValueKind::Text)
            return true;
    }
    return false;
}

// Empty as it would be stored: a text of U+2063 only is no value.
bool requiredValuesFilled(int action, const QStringList &values)
{
    for (int n = 1; n <= actionValueCount(action); ++n) {
        if (isActionValueRequired(action, n)
            && storableArgumentValue(values.value(n - 1)).isEmpty())
            return false;
    }
    return true;
}

} // namespace

TForm4::TForm4(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_labels { new QLabel(this), new QLabel(this), new QLabel(this) }
    , m_label2(new QLabel(this))
    , m_edits { new QLineEdit(this), new QLineEdit(this), new QLineEdit(this) }
    , m_sComboBox1(new QComboBox(this))
    , m_cancel(new QPushButton(this))
    , m_okButton(new QPushButton(this))
    , m_timer1(new QTimer(this))
{
    setObjectName(u"Form4"_s);
    setFixedSize(FormSize);
    m_labels[0]->setObjectName(u"Label1"_s);
    m_labels[1]->setObjectName(u"Label3"_s);
    m_labels[2]->setObjectName(u"Label4"_s);
    m_label2->setObjectName(u"Label2"_s);
    m_label2->setWordWrap(true);
    m_label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label2->setTextFormat(Qt::PlainText);
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        m_labels[i]->setTextFormat(Qt::PlainText);
        m_edits[i]->setObjectName(u"sEdit"_s + QString::number(i + 1));
    }
    m_sComboBox1->setObjectName(u"sComboBox1"_s);

    m_cancel->setObjectName(u"sBitBtn1"_s);
    m_cancel->setText(defaultLanguageString(u"btn2"));
    m_cancel->setAutoDefault(false);
    m_okButton->setObjectName(u"sBitBtn2"_s);
    m_okButton->setText(defaultLanguageString(u"btn1"));
    m_okButton->setDefault(true);
    placeButtons();
    connect(m_cancel, &QPushButton::clicked, this, &TForm4::sBitBtn1Click);
    connect(m_okButton, &QPushButton::clicked, this, &TForm4::sBitBtn2Click);

    // Down the rows, then to the buttons; hidden inputs are passed over.
    setTabOrder(m_edits[0], m_sComboBox1);
    setTabOrder(m_sComboBox1, m_edits[1]);
    setTabOrder(m_edits[1], m_edits[2]);
    setTabOrder(m_edits[2], m_cancel);
    setTabOrder(m_cancel, m_okButton);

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
    // The form's places; a wider window widens both alike, a taller one
    // keeps them at its bottom.
    const int extra = std::max(0, width() - FormSize.width());
    const int top = height() - 25;
    m_cancel->setGeometry(-4, top, 157 + extra / 2, 25);
    m_okButton->setGeometry(159 + extra / 2, top, 143 + extra - extra / 2, 25);
}

void TForm4::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The opener titles the window with the action's name just before it
    // places and shows it.
    if (event->type() == QEvent::WindowTitleChange) {
        const int frame = frameGeometry().width() - geometry().width();
        const QSize size(std::max(FormSize.width(), windowWidthForTitle(windowTitle()) - frame),
            formHeight(actionIdFromName(windowTitle())));
        if (size != this->size())
            setFixedSize(size);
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
    obj->resize(obj->width(), InputHeight);
}

void TForm4::deactiveComboBox(QComboBox *obj)
{
    obj->setGeometry(0, 0, 0, 0);
    obj->hide();
    obj->setEnabled(false);
    obj->clear();
}

void TForm4::activeComboBox(QComboBox *obj)
{
    obj->show();
    obj->setEnabled(true);
    obj->resize(obj->width(), InputHeight);
}

void TForm4::deactiveAll()
{
    for (QLabel *label : m_labels)
        deactiveLabel(label);
    deactiveLabel(m_label2);
    for (QLineEdit *edit : m_edits)
        deactiveEdit(edit);
    deactiveComboBox(m_sComboBox1);
}

QWidget *TForm4::valueInput(int action, int value) const
{
    if (actionValueKind(action, value) == ActionValueKind::Effect)
        return m_sComboBox1;
    return m_edits[std::size_t(value - 1)];
}

QString TForm4::typedValue(int action, int value) const
{
    if (actionValueKind(action, value) == ActionValueKind::Effect)
        return m_sComboBox1->currentData().toString();
    return m_edits[std::size_t(value - 1)]->text();
}

QStringList TForm4::typedValues(int action) const
{
    QStringList values;
    for (int n = 1; n <= actionValueCount(action); ++n)
        values.append(typedValue(action, n));
    return values;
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
    // During a use: the inputs' captions and the effects' names.
    if (m_action)
        placeInputs(m_action);
}

void TForm4::placeInputs(int action)
{
    const int count = actionValueCount(action);
    // The inputs line up after the widest caption.
    int left = 0;
    for (int n = 1; n <= count; ++n) {
        QLabel *label = m_labels[std::size_t(n - 1)];
        label->move(8, rowTop(n));
        label->setText(actionValueCaption(action, n) + u" : "_s);
        label->adjustSize();
        left = std::max(left, label->x() + label->width());
    }
    for (int n = 1; n <= count; ++n) {
        valueInput(action, n)->setGeometry(
            left, rowTop(n), frameGeometry().width() - left - 8, InputHeight);
    }
    for (int i = 0; i < m_sComboBox1->count(); ++i) {
        if (const EffectEntry *effect
            = effectByPocketMineName(m_sComboBox1->itemData(i).toString()))
            m_sComboBox1->setItemText(i, effectName(*effect));
    }

    // Between the inputs and the buttons: what a text may hold.
    if (!hasTextValue(action)) {
        deactiveLabel(m_label2);
        return;
    }
    activeLabel(m_label2);
    QStringList hints;
    if (!m_placeholders.isEmpty()) {
        hints.append(setTextIntoVarInString(
            languageString(u"othr9"), u"placeholders"_s, m_placeholders.join(u' ')));
    }
    if (m_placeholders.contains(PlayerPlaceholder))
        hints.append(languageString(u"hint3"));
    hints.append(setTextIntoVarInString(
        setTextIntoVarInString(languageString(u"hint4"), u"menu"_s, languageString(u"menu2")),
        u"item"_s, languageString(u"menu8")));
    m_label2->setText(hints.join(u'\n'));
    const int top = rowTop(count) + InputHeight + 6;
    m_label2->setGeometry(8, top, width() - 16, m_okButton->y() - 4 - top);
}

void TForm4::fillEffects(const QString &chosen)
{
    for (const EffectEntry &effect : EffectTable)
        m_sComboBox1->addItem(effectName(effect), effect.pocketMineName.toString());
    // Kept, so that Cancel loses nothing; OK refuses it with the message of
    // an unknown effect.
    if (!chosen.isEmpty() && m_sComboBox1->findData(chosen) < 0)
        m_sComboBox1->addItem(chosen, chosen);
    m_sComboBox1->setCurrentIndex(m_sComboBox1->findData(chosen));
}

void TForm4::fillInputs(int action)
{
    QStringList values;
    for (int n = 1; n <= actionValueCount(action); ++n)
        values.append(defaultActionValue(action, n));
    if (!m_actionLine.isEmpty())
        values = actionValues(action, argumentString(m_actionLine));
    for (int n = 1; n <= actionValueCount(action); ++n) {
        if (actionValueKind(action, n) == ActionValueKind::Effect)
            fillEffects(values.value(n - 1));
        else
            m_edits[std::size_t(n - 1)]->setText(values.value(n - 1));
    }
}

void TForm4::FormShow()
{
    deactiveAll();
    // Named once: a language switch renames the action, not the caption.
    m_action = actionIdFromName(windowTitle());
    for (int n = 1; n <= actionValueCount(m_action); ++n) {
        activeLabel(m_labels[std::size_t(n - 1)]);
        if (actionValueKind(m_action, n) == ActionValueKind::Effect)
            activeComboBox(m_sComboBox1);
        else
            activeEdit(m_edits[std::size_t(n - 1)]);
    }
    fillInputs(m_action);
    applyLanguage(); // which places the inputs
    if (actionValueCount(m_action) > 0)
        valueInput(m_action, 1)->setFocus();
    Timer1Timer();
}

void TForm4::sBitBtn1Click() { reject(); }

void TForm4::sBitBtn2Click()
{
    const QStringList values = typedValues(m_action);
    if (actionValueCount(m_action) == 0 || !requiredValuesFilled(m_action, values))
        return;
    // What will not do is named, and the input that holds it takes the focus.
    for (int n = 1; n <= actionValueCount(m_action); ++n) {
        const QString message
            = actionValueMessage(m_action, n, storableArgumentValue(values.value(n - 1)));
        if (!message.isEmpty()) {
            userInterface().message(message);
            valueInput(m_action, n)->setFocus();
            return;
        }
    }
    Q_EMIT actionLineWritten(makeActionLine(m_action, values));
}

void TForm4::Timer1Timer()
{
    if (!m_action)
        return;
    const bool filled
        = actionValueCount(m_action) > 0 && requiredValuesFilled(m_action, typedValues(m_action));
    if (m_okButton->isEnabled() != filled)
        m_okButton->setEnabled(filled);
}

void TForm4::done(int result)
{
    ElementId = -1;
    m_action = 0;
    m_actionLine.clear();
    m_placeholders.clear();
    QDialog::done(result);
}

} // namespace Lumavane
