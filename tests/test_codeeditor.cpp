#include "codeview/ui/codeeditor.h"
#include "codeview/ui/codehighlighter.h"

#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace Qt::StringLiterals;
using namespace Lumavane;

namespace {

QStringList numbered(int count, const QString &prefix = u"line "_s)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(prefix + QString::number(i));
    return lines;
}

// The format ranges the highlighter gave the line.
QList<QTextLayout::FormatRange> formatsOf(const CodeEditor &editor, int line)
{
    return editor.document()->findBlockByNumber(line).layout()->formats();
}

bool coloured(
    const CodeEditor &editor, int line, qsizetype start, qsizetype length, SyntaxKind kind)
{
    const QTextCharFormat &format = editor.highlighter()->format(kind);
    const QList<QTextLayout::FormatRange> ranges = formatsOf(editor, line);
    return std::any_of(ranges.cbegin(), ranges.cend(), [&](const QTextLayout::FormatRange &range) {
        return range.start == start && range.length == length
            && range.format.foreground() == format.foreground();
    });
}

bool lineVisible(const CodeEditor &editor, int line)
{
    const QRect rect = editor.cursorRect(QTextCursor(editor.document()->findBlockByNumber(line)));
    return rect.top() >= 0 && rect.bottom() <= editor.viewport()->height();
}

} // namespace

class TestCodeEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheLinesAfterEveryChange_data()
    {
        QTest::addColumn<QList<QStringList>>("versions");
        const QStringList abc { u"a"_s, u"b"_s, u"c"_s };
        QTest::newRow("line changed") << QList<QStringList> { abc, { u"a"_s, u"X"_s, u"c"_s } };
        QTest::newRow("lines inserted")
            << QList<QStringList> { abc, { u"a"_s, u"1"_s, u"2"_s, u"b"_s, u"c"_s } };
        QTest::newRow("lines removed") << QList<QStringList> { abc, { u"c"_s } };
        QTest::newRow("appended") << QList<QStringList> { abc, abc + QStringList { u"d"_s } };
        QTest::newRow("last removed") << QList<QStringList> { abc, { u"a"_s, u"b"_s } };
        QTest::newRow("last changed") << QList<QStringList> { abc, { u"a"_s, u"b"_s, u"Z"_s } };
        QTest::newRow("all replaced") << QList<QStringList> { abc, { u"x"_s } };
        QTest::newRow("to one empty line")
            << QList<QStringList> { abc, { QString() }, { u"again"_s } };
        QTest::newRow("empty lines") << QList<QStringList> { { QString(), QString() },
            { QString(), QString(), QString() }, { u"x"_s, QString() } };
    }
    void showsTheLinesAfterEveryChange()
    {
        QFETCH(QList<QStringList>, versions);
        CodeEditor editor(SyntaxLanguage::Php);
        for (const QStringList &lines : versions) {
            editor.setLines(lines);
            QCOMPARE(editor.toPlainText(), lines.join(u'\n'));
            QCOMPARE(editor.blockCount(), int(lines.size()));
            QCOMPARE(editor.lines(), lines);
        }
    }

    void followsAnySequenceOfEdits()
    {
        QRandomGenerator random(1225);
        CodeEditor editor(SyntaxLanguage::Php);
        QStringList lines = numbered(20);
        editor.setLines(lines);
        for (int round = 0; round < 300; ++round) {
            const int edits = 1 + random.bounded(3);
            for (int e = 0; e < edits; ++e) {
                const int at = random.bounded(int(lines.size()) + 1);
                const int kind = random.bounded(3);
                if (kind == 0 || lines.size() < 2)
                    lines.insert(at, u"$v%1 = \"%2\";"_s.arg(round).arg(e));
                else if (kind == 1 && at < lines.size())
                    lines.removeAt(at);
                else if (at < lines.size())
                    lines[at] = u"// changed %1"_s.arg(round);
            }
            editor.setLines(lines);
            QCOMPARE(editor.toPlainText(), lines.join(u'\n'));
        }
    }

    void changeLeavesTheRestInPlace()
    {
        CodeEditor editor(SyntaxLanguage::Php);
        editor.resize(300, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QStringList lines = numbered(300);
        editor.setLines(lines);
        editor.verticalScrollBar()->setValue(100);
        lines[250] = u"$changed"_s;
        lines.insert(280, u"inserted"_s);
        editor.setLines(lines);
        QCOMPARE(editor.verticalScrollBar()->value(), 100);
        // Only the changed line was coloured again, and it was.
        QVERIFY(coloured(editor, 250, 0, 8, SyntaxKind::Variable));
    }

    void colours()
    {
        CodeEditor php(SyntaxLanguage::Php);
        php.setLines({ u"<?php "_s, u"/* a"_s, u"b */ $this->info(\"x\");"_s });
        QTRY_VERIFY(coloured(php, 0, 0, 5, SyntaxKind::Keyword));
        QVERIFY(coloured(php, 1, 0, 4, SyntaxKind::Comment));
        // The comment the line before left open.
        QVERIFY(coloured(php, 2, 0, 4, SyntaxKind::Comment));
        QVERIFY(coloured(php, 2, 5, 5, SyntaxKind::Variable));
        QVERIFY(coloured(php, 2, 17, 3, SyntaxKind::String));
        // Closing the comment on line 1 changes how line 2 reads.
        php.setLines({ u"<?php "_s, u"/* a */"_s, u"b */ $this->info(\"x\");"_s });
        QTRY_VERIFY(!coloured(php, 2, 0, 4, SyntaxKind::Comment));

        CodeEditor yaml(SyntaxLanguage::Yaml);
        yaml.setLines({ u"name: Greeter"_s });
        QTRY_VERIFY(coloured(yaml, 0, 0, 4, SyntaxKind::Keyword));
        QVERIFY(coloured(yaml, 0, 6, 7, SyntaxKind::String));
    }

    void marksAndScrollsToLines()
    {
        CodeEditor editor(SyntaxLanguage::Php);
        editor.resize(300, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setLines(numbered(400));
        editor.markLines(LineRange { 5, 7 });
        QCOMPARE(editor.extraSelections().size(), 1);
        const QTextCursor mark = editor.extraSelections().constFirst().cursor;
        QCOMPARE(mark.selectionStart(), editor.document()->findBlockByNumber(5).position());
        QCOMPARE(mark.selectedText(), u"line 5\u2029line 6\u2029line 7\u2029"_s);
        QCOMPARE(editor.verticalScrollBar()->value(), 0); // in view already

        editor.markLines(LineRange { 300, 301 });
        QVERIFY(lineVisible(editor, 300));
        QVERIFY(lineVisible(editor, 301));
        const int scrolled = editor.verticalScrollBar()->value();
        QVERIFY(scrolled > 250);
        // Without intoView the view stays where the user put it.
        editor.verticalScrollBar()->setValue(0);
        editor.markLines(LineRange { 350, 350 }, false);
        QCOMPARE(editor.verticalScrollBar()->value(), 0);
        QCOMPARE(editor.markedLines(), LineRange({ 350, 350 }));
        // A run longer than the view shows its start.
        editor.markLines(LineRange { 100, 390 });
        QVERIFY(lineVisible(editor, 100));

        editor.markLines(std::nullopt);
        QVERIFY(editor.extraSelections().isEmpty());
        QCOMPARE(editor.markedLines(), std::nullopt);
        // A mark past the end keeps to the text.
        editor.markLines(LineRange { 398, 9000 });
        QCOMPARE(editor.markedLines(), LineRange({ 398, 399 }));
    }

    void readOnlyButCopies()
    {
        CodeEditor editor(SyntaxLanguage::Php);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setLines({ u"one"_s, u"two"_s, u"three"_s });
        editor.setFocus();
        QTest::keyClicks(&editor, u"typed"_s);
        QTest::keyClick(&editor, Qt::Key_Delete);
        QCOMPARE(editor.toPlainText(), u"one\ntwo\nthree"_s);

        QTextCursor cursor(editor.document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        QApplication::clipboard()->setText(u"old"_s);
        QTest::keySequence(&editor, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), u"two\nthree"_s);
        // And by keyboard alone.
        QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_End, Qt::ShiftModifier);
        QTest::keySequence(&editor, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), u"one"_s);
    }

    void lineNumbersFitTheLines()
    {
        CodeEditor editor(SyntaxLanguage::Yaml);
        editor.setLines(numbered(7));
        const int narrow = editor.lineNumberAreaWidth();
        QCOMPARE(narrow,
            editor.fontMetrics().horizontalAdvance(u'9') * 2 + 12); // room for two digits
        editor.setLines(numbered(12345));
        QCOMPARE(editor.lineNumberAreaWidth() - narrow,
            editor.fontMetrics().horizontalAdvance(u'9') * 3);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QCOMPARE(editor.lineNumberArea()->width(), editor.lineNumberAreaWidth());
        QVERIFY(editor.viewport()->geometry().left() >= editor.lineNumberAreaWidth());
        QVERIFY(editor.font().fixedPitch() || QFontInfo(editor.font()).fixedPitch()); // monospaced
    }
};

QTEST_MAIN(TestCodeEditor)
#include "test_codeeditor.moc"
