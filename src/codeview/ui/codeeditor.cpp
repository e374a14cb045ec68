#include "codeview/ui/codeeditor.h"

#include "codeview/linechange.h"
#include "codeview/ui/codehighlighter.h"

#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

constexpr QRgb MarkColour = 0xFFF3C4;
constexpr QRgb NumberColour = 0x8A96A3;
constexpr QRgb NumberBackground = 0xF2F5F7;
constexpr int NumberPadding = 6;

} // namespace

// The strip left of the text that shows the line numbers.
class LineNumberArea : public QWidget
{
public:
    explicit LineNumberArea(CodeEditor *editor)
        : QWidget(editor)
        , m_editor(editor)
    {
        setObjectName(u"lineNumbers"_s);
    }
    QSize sizeHint() const override { return { m_editor->lineNumberAreaWidth(), 0 }; }

protected:
    void paintEvent(QPaintEvent *event) override { m_editor->paintLineNumbers(event); }

private:
    CodeEditor *m_editor;
};

CodeEditor::CodeEditor(SyntaxLanguage language, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_lineNumbers(new LineNumberArea(this))
    , m_highlighter(new CodeHighlighter(language, document()))
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    // One line a block keeps block numbers and line numbers the same.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::fitLineNumberArea);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::scrollLineNumberArea);
    fitLineNumberArea();
}

void CodeEditor::setLines(const QStringList &lines)
{
    if (!m_shown) {
        setPlainText(lines.join(u'\n'));
        m_lines = lines;
        m_shown = true;
        return;
    }
    const LineChange change = lineChange(m_lines, lines);
    if (change.isEmpty())
        return;
    const auto blockStart
        = [this](qsizetype line) { return document()->findBlockByNumber(int(line)).position(); };
    const QString inserted = lines.mid(change.first, change.inserted).join(u'\n');
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    if (change.first + change.removed < m_lines.size()) {
        // Lines follow the run: it ends with their line break.
        cursor.setPosition(blockStart(change.first));
        cursor.setPosition(blockStart(change.first + change.removed), QTextCursor::KeepAnchor);
        cursor.insertText(change.inserted ? inserted + u'\n' : QString());
    } else if (change.first > 0) {
        // The run is the end: it begins with the line break of the line before.
        cursor.setPosition(blockStart(change.first - 1)
            + document()->findBlockByNumber(int(change.first - 1)).length() - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.insertText(change.inserted ? u'\n' + inserted : QString());
    } else {
        cursor.select(QTextCursor::Document);
        cursor.insertText(inserted);
    }
    cursor.endEditBlock();
    m_lines = lines;
}

void CodeEditor::markLines(std::optional<LineRange> range, bool intoView)
{
    if (m_lines.isEmpty())
        range.reset();
    if (range) {
        const int last = int(m_lines.size()) - 1;
        range = LineRange { std::clamp(range->first, 0, last), std::clamp(range->last, 0, last) };
    }
    m_mark = range;
    QList<QTextEdit::ExtraSelection> selections;
    if (range) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(MarkColour));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(document()->findBlockByNumber(range->first));
        // With its line break the last line is marked to the edge too.
        const QTextBlock last = document()->findBlockByNumber(range->last);
        mark.cursor.setPosition(
            std::min(last.position() + last.length(), document()->characterCount() - 1),
            QTextCursor::KeepAnchor);
        selections.append(mark);
    }
    setExtraSelections(selections);
    if (!range || !intoView)
        return;
    // Into view only when not in it, as much of it as fits, from its start.
    const int top = firstVisibleLine();
    const int count = std::max(1, visibleLineCount());
    const int shownLast = std::min(range->last, range->first + count - 1);
    if (range->first < top || shownLast >= top + count) {
        const int span = shownLast - range->first + 1;
        verticalScrollBar()->setValue(std::max(0, range->first - (count - span) / 2));
    }
}

int CodeEditor::lineNumberAreaWidth() const
{
    const int digits = int(QString::number(std::max(1, blockCount())).size());
    return fontMetrics().horizontalAdvance(u'9') * std::max(2, digits) + 2 * NumberPadding;
}

void CodeEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    placeLineNumberArea();
}

void CodeEditor::fitLineNumberArea()
{
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
    placeLineNumberArea();
}

void CodeEditor::placeLineNumberArea()
{
    const QRect contents = contentsRect();
    m_lineNumbers->setGeometry(
        QRect(contents.left(), contents.top(), lineNumberAreaWidth(), contents.height()));
}

void CodeEditor::scrollLineNumberArea(const QRect &rect, int dy)
{
    if (dy)
        m_lineNumbers->scroll(0, dy);
    else
        m_lineNumbers->update(0, rect.y(), m_lineNumbers->width(), rect.height());
}

void CodeEditor::paintLineNumbers(QPaintEvent *event)
{
    QPainter painter(m_lineNumbers);
    painter.fillRect(event->rect(), QColor(NumberBackground));
    painter.setPen(QColor(NumberColour));
    painter.setFont(font());
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int width = m_lineNumbers->width() - NumberPadding;
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top()) {
            painter.drawText(0, top, width, fontMetrics().height(), Qt::AlignRight,
                QString::number(block.blockNumber() + 1));
        }
        top += height;
        block = block.next();
    }
}

int CodeEditor::firstVisibleLine() const { return verticalScrollBar()->value(); }

int CodeEditor::visibleLineCount() const
{
    return viewport()->height() / std::max(1, fontMetrics().lineSpacing());
}

} // namespace Lumavane
