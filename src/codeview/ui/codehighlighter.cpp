#include "codeview/ui/codehighlighter.h"

#include <QColor>

namespace Lumavane {

namespace {

QTextCharFormat spanFormat(QRgb colour, bool bold = false, bool italic = false)
{
    QTextCharFormat format;
    format.setForeground(QColor(colour));
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    return format;
}

} // namespace

CodeHighlighter::CodeHighlighter(SyntaxLanguage language, QTextDocument *document)
    : QSyntaxHighlighter(document)
    , m_language(language)
    , m_formats { spanFormat(0x1F4E9C, true), spanFormat(0x2E7D32),
        spanFormat(0x7A8794, false, true), spanFormat(0x8E2C8E) }
{
}

const QTextCharFormat &CodeHighlighter::format(SyntaxKind kind) const
{
    return m_formats[std::size_t(kind)];
}

void CodeHighlighter::highlightBlock(const QString &text)
{
    const int previous = previousBlockState();
    const SyntaxState begin = previous < 0 ? SyntaxState::Code : SyntaxState(previous);
    const SyntaxLine line = syntaxSpans(m_language, text, begin);
    for (const SyntaxSpan &span : line.spans)
        setFormat(int(span.start), int(span.length), format(span.kind));
    setCurrentBlockState(int(line.end));
}

} // namespace Lumavane
