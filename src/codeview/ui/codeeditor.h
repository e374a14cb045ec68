#pragma once

#include "codeview/pluginpreview.h"
#include "codeview/syntaxrules.h"

#include <QPlainTextEdit>
#include <QStringList>

#include <optional>

namespace Lumavane {

class CodeHighlighter;

// A read-only text of source lines in a monospaced font, with line numbers
// beside it, syntax colouring and a mark over a run of lines. Text can be
// selected and copied (Ctrl+C), never changed by the user.
class CodeEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CodeEditor(SyntaxLanguage language, QWidget *parent = nullptr);

    // Shows the lines. Only the run that differs from the lines shown is
    // replaced, so that colouring and layout are redone there alone and the
    // view keeps its place.
    void setLines(const QStringList &lines);
    const QStringList &lines() const { return m_lines; }

    // Marks the lines (counted from 0), with intoView scrolled into view
    // when they are not; nullopt takes the mark away.
    void markLines(std::optional<LineRange> range, bool intoView = true);
    std::optional<LineRange> markedLines() const { return m_mark; }

    CodeHighlighter *highlighter() const { return m_highlighter; }
    QWidget *lineNumberArea() const { return m_lineNumbers; }
    int lineNumberAreaWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class LineNumberArea;
    void paintLineNumbers(QPaintEvent *event);
    void fitLineNumberArea();
    // Left of the text, as high as the editor.
    void placeLineNumberArea();
    void scrollLineNumberArea(const QRect &rect, int dy);
    // The first line shown and how many fit.
    int firstVisibleLine() const;
    int visibleLineCount() const;

    QWidget *m_lineNumbers;
    CodeHighlighter *m_highlighter;
    QStringList m_lines;
    bool m_shown = false; // whether the document holds m_lines yet
    std::optional<LineRange> m_mark;
};

} // namespace Lumavane
