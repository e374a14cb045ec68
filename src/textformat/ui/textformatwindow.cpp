#include "textformat/ui/textformatwindow.h"

#include "gui/picture.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

enum class Look { Colour, Normal, Bold, Italic };

struct Format
{
    char16_t code;
    Look look;
    QRgb colour;
};

// The dark grey caption takes the window-frame colour, which Qt does not
// offer on any platform; a fixed dark grey stands in for it.
constexpr QRgb DarkGrey = 0x404040;

constexpr Format Formats[TForm3::FormatCount] = {
    { u'f', Look::Colour, 0xFFFFFF },
    { u'0', Look::Colour, 0x000000 },
    { u'e', Look::Colour, 0xFFFF00 },
    { u'1', Look::Colour, 0x000080 },
    { u'd', Look::Colour, 0xFF00FF },
    { u'2', Look::Colour, 0x008000 },
    { u'c', Look::Colour, 0xFF0000 },
    { u'3', Look::Colour, 0x008080 },
    { u'b', Look::Colour, 0x00FFFF },
    { u'4', Look::Colour, 0x800000 },
    { u'a', Look::Colour, 0x00FF00 },
    { u'5', Look::Colour, 0x800080 },
    { u'7', Look::Colour, 0x808080 },
    { u'9', Look::Colour, 0x0000FF },
    { u'6', Look::Colour, 0xF5B41B },
    { u'8', Look::Colour, DarkGrey },
    { u'r', Look::Normal, 0 },
    { u'l', Look::Bold, 0 },
    { u'o', Look::Italic, 0 },
};

// The two backdrops a caption can sit on: no single background lets both
// white and black text read, so each colour gets the one it contrasts with.
constexpr QRgb LightBackdrop = 0xFFFFFF;
constexpr QRgb DarkBackdrop = 0x2B2B2B;

double relativeLuminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb))
        + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString cssColour(QRgb rgb) { return QColor(rgb).name(QColor::HexRgb); }

// Every caption sits on a backdrop of its own; the indicator is drawn here
// too, so that it reads on the dark backdrops as on the light ones.
QString captionStyle(const Format &format)
{
    QRgb text = 0x1F2A33;
    QRgb backdrop = LightBackdrop;
    QString font;
    switch (format.look) {
    case Look::Colour:
        text = format.colour;
        if (contrast(text, DarkBackdrop) > contrast(text, LightBackdrop))
            backdrop = DarkBackdrop;
        break;
    case Look::Normal:
        break;
    case Look::Bold:
        font = u"font-weight: bold;"_s;
        break;
    case Look::Italic:
        font = u"font-style: italic;"_s;
        break;
    }
    const bool dark = backdrop == DarkBackdrop;
    return uR"(QRadioButton { color: %1; background-color: %2; border: 1px solid %3;
                  border-radius: 4px; padding: 3px 8px 3px 5px; %4 }
QRadioButton::indicator { width: 10px; height: 10px; border-radius: 6px;
                          border: 1px solid %5; background: %2; }
QRadioButton::indicator:checked { border: 1px solid %6;
    background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                stop: 0 %6, stop: 0.55 %6, stop: 0.65 %2, stop: 1 %2); })"_s.arg(
        cssColour(text), cssColour(backdrop), dark ? u"#1a1a1a"_s : u"#c8d0d8"_s, font,
        dark ? u"#8f9aa5"_s : u"#8a96a3"_s, dark ? u"#ffffff"_s : u"#2e7d6b"_s);
}

} // namespace

TForm3::TForm3(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(u"Form3"_s);
    applyTitleLanguage();

    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);

    // The frame comes first so that it lies behind the buttons; its inset
    // rows and columns keep the buttons off its border.
    m_sRadioGroup1 = new QGroupBox(this);
    m_sRadioGroup1->setObjectName(u"sRadioGroup1"_s);
    // A frame without a title: no room kept above it for one.
    m_sRadioGroup1->setStyleSheet(u"QGroupBox { margin-top: 0px; padding-top: 0px; }"_s);
    grid->addWidget(m_sRadioGroup1, 0, 0, 10, 5);
    grid->setRowMinimumHeight(0, 4);
    grid->setRowMinimumHeight(9, 4);
    grid->setColumnMinimumWidth(0, 4);
    grid->setColumnMinimumWidth(4, 4);

    // All 19 form one exclusive group.
    m_formats = new QButtonGroup(this);
    for (int i = 0; i < FormatCount; ++i) {
        auto *button = new QRadioButton(this);
        button->setObjectName(u"sRadioButton"_s + QString::number(i + 1));
        button->setStyleSheet(captionStyle(Formats[i]));
        m_formats->addButton(button, i + 1);
        const int column = i < 16 ? i / 8 : 2;
        const int row = i < 16 ? i % 8 : i - 16;
        grid->addWidget(button, row + 1, column + 1);
    }
    m_formats->button(1)->setChecked(true);

    // The free rows above the copy button show what it copies.
    m_code = new QLabel(this);
    m_code->setObjectName(u"codeLabel"_s);
    m_code->setAlignment(Qt::AlignCenter);
    m_code->setStyleSheet(u"QLabel { font-size: 20pt; font-weight: bold; }"_s);
    grid->addWidget(m_code, 4, 3, 2, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(u"copyStatus"_s);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    // The note wraps within the column the buttons make: a copy does not
    // change the size of the window, which is centred once when it opens.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(m_status, 6, 3, 2, 1);
    connect(m_formats, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            showChoice();
    });
    showChoice();

    m_sBitBtn1 = new QPushButton(this);
    m_sBitBtn1->setObjectName(u"sBitBtn1"_s);
    m_sBitBtn1->setIcon(pictureIcon(u"copy"));
    grid->addWidget(m_sBitBtn1, 8, 3);
    connect(m_sBitBtn1, &QPushButton::clicked, this, &TForm3::sBitBtn1Click);

    applyRadioButtonLanguage();
    applyButtonLanguage();
}

void TForm3::applyButtonLanguage()
{
    m_sBitBtn1->setText(languageString(u"btn6"));
    // A note of the language before would stay until the next copy.
    m_status->clear();
}

void TForm3::applyRadioButtonLanguage()
{
    for (int n = 1; n <= FormatCount; ++n)
        m_formats->button(n)->setText(languageString(QString(u"rdobtn"_s + QString::number(n))));
}

void TForm3::applyTitleLanguage() { setWindowTitle(languageString(u"ttl1")); }

QString TForm3::formatCode(int n)
{
    if (n < 1 || n > FormatCount)
        return {};
    return QString(u'\u00A7') + QChar(Formats[n - 1].code);
}

void TForm3::sBitBtn1Click()
{
    // One button is always checked: the group is exclusive and starts with white.
    const QString code = formatCode(m_formats->checkedId());
    QGuiApplication::clipboard()->setText(code);
    m_status->setText(setTextIntoVarInString(languageString(u"msg15"), u"name"_s, code));
}

void TForm3::showChoice()
{
    m_code->setText(formatCode(m_formats->checkedId()));
    m_status->clear();
}

} // namespace Lumavane
