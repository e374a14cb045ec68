#include "codeview/ui/codeviewwindow.h"

#include "codeview/ui/codeeditor.h"
#include "i18n/languagestrings.h"

#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

const QString PluginYmlName = u"plugin.yml"_s;

} // namespace

CodeViewWindow::CodeViewWindow(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMaximizeButtonHint)
    , m_problems(new QLabel(this))
    , m_tabs(new QTabWidget(this))
    , m_pluginYml(new CodeEditor(SyntaxLanguage::Yaml, m_tabs))
    , m_mainClass(new CodeEditor(SyntaxLanguage::Php, m_tabs))
    , m_refreshTimer(new QTimer(this))
{
    setObjectName(u"CodeView"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    m_problems->setObjectName(u"problems"_s);
    // Values of the project are in the messages: never read as markup.
    m_problems->setTextFormat(Qt::PlainText);
    m_problems->setWordWrap(true);
    m_problems->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_problems->hide();
    layout->addWidget(m_problems);

    m_tabs->setObjectName(u"files"_s);
    m_pluginYml->setObjectName(u"pluginYml"_s);
    m_mainClass->setObjectName(u"mainClass"_s);
    m_tabs->addTab(m_pluginYml, PluginYmlName);
    m_tabs->addTab(m_mainClass, QString());
    layout->addWidget(m_tabs, 1);

    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(CodeViewRefreshMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &CodeViewWindow::refresh);

    resize(640, 480);
    applyLanguage();
}

void CodeViewWindow::setSource(Source source)
{
    m_source = std::move(source);
    sourceChanged();
}

void CodeViewWindow::sourceChanged()
{
    m_stale = true;
    // A hidden view has nothing to follow; it catches up when shown.
    if (isVisible())
        m_refreshTimer->start();
}

void CodeViewWindow::refresh()
{
    m_refreshTimer->stop();
    m_stale = false;
    if (!m_source)
        return;
    m_preview = previewPlugin(m_source());
    showPreview();
}

void CodeViewWindow::showSelection(const QString &eventId, int action)
{
    m_selectedEvent = eventId;
    m_selectedAction = action;
    applyMark(true);
}

void CodeViewWindow::applyLanguage()
{
    setWindowTitle(languageString(u"ttl5"));
    m_tabs->setTabToolTip(m_tabs->indexOf(m_pluginYml), languageString(u"pgs3"));
    m_tabs->setTabToolTip(m_tabs->indexOf(m_mainClass), languageString(u"pgs4"));
    // The check speaks the interface's language too; a hidden view catches
    // up when it is shown.
    if (!m_source)
        return;
    if (isVisible())
        refresh();
    else
        m_stale = true;
}

void CodeViewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_stale)
        refresh();
    // A selection made while hidden is shown now.
    applyMark(true);
}

void CodeViewWindow::showPreview()
{
    showProblems();
    m_tabs->setTabText(m_tabs->indexOf(m_mainClass), m_preview.mainClassPath);
    m_pluginYml->setLines(m_preview.pluginYml);
    m_mainClass->setLines(m_preview.mainClass.lines);
    applyMark(false);
}

void CodeViewWindow::showProblems()
{
    QStringList lines;
    if (!m_preview.errors.isEmpty())
        lines.append(languageString(u"msg23"));
    for (const QStringList *messages : { &m_preview.errors, &m_preview.warnings }) {
        for (const QString &message : *messages)
            lines.append(u"\u2022 "_s + message);
    }
    m_problems->setText(lines.join(u'\n'));
    // A refusal in red, warnings alone in yellow; styled again only when that changes.
    const QString style = m_preview.errors.isEmpty()
        ? u"QLabel { background: #fff6dc; border: 1px solid #e8d9a8; border-radius: 5px; "
          u"padding: 6px; color: #4d3d0f; }"_s
        : u"QLabel { background: #fde8e6; border: 1px solid #eab5ae; border-radius: 5px; "
          u"padding: 6px; color: #6b1d14; }"_s;
    if (m_problems->styleSheet() != style)
        m_problems->setStyleSheet(style);
    m_problems->setVisible(!lines.isEmpty());
}

void CodeViewWindow::applyMark(bool intoView)
{
    const std::optional<LineRange> range = m_selectedEvent.isEmpty()
        ? std::nullopt
        : generatedLines(m_preview.mainClass, m_selectedEvent, m_selectedAction);
    if (intoView && range)
        m_tabs->setCurrentWidget(m_mainClass);
    m_mainClass->markLines(range, intoView);
}

} // namespace Lumavane
