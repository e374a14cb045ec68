#pragma once

#include "codeview/syntaxrules.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>

namespace Lumavane {

// Colours keywords, strings, comments and variables of YAML or PHP by
// syntaxSpans; a block's state is what its line leaves open.
class CodeHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    CodeHighlighter(SyntaxLanguage language, QTextDocument *document);

    // The format of a kind of span.
    const QTextCharFormat &format(SyntaxKind kind) const;

protected:
    void highlightBlock(const QString &text) override;

private:
    SyntaxLanguage m_language;
    std::array<QTextCharFormat, 4> m_formats; // by SyntaxKind
};

} // namespace Lumavane
