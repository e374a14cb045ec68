#include "codeview/syntaxrules.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;

Q_DECLARE_METATYPE(Lumavane::SyntaxLanguage)
Q_DECLARE_METATYPE(Lumavane::SyntaxState)

using Spans = QList<SyntaxSpan>;

namespace {

constexpr SyntaxKind K = SyntaxKind::Keyword;
constexpr SyntaxKind S = SyntaxKind::String;
constexpr SyntaxKind C = SyntaxKind::Comment;
constexpr SyntaxKind V = SyntaxKind::Variable;

// The span over the text of line that starts with the first match of piece.
SyntaxSpan at(const QString &line, const QString &piece, SyntaxKind kind)
{
    const qsizetype start = line.indexOf(piece);
    Q_ASSERT(start >= 0);
    return { start, piece.size(), kind };
}

} // namespace

class TestSyntaxRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spans_data()
    {
        QTest::addColumn<SyntaxLanguage>("language");
        QTest::addColumn<SyntaxState>("begin");
        QTest::addColumn<QString>("line");
        QTest::addColumn<Spans>("spans");
        QTest::addColumn<SyntaxState>("end");
        const auto php
            = [](const char *name, const QString &line, const Spans &spans,
                  SyntaxState begin = SyntaxState::Code, SyntaxState end = SyntaxState::Code) {
                  QTest::newRow(name) << SyntaxLanguage::Php << begin << line << spans << end;
              };
        const auto yaml = [](const char *name, const QString &line, const Spans &spans) {
            QTest::newRow(name) << SyntaxLanguage::Yaml << SyntaxState::Code << line << spans
                                << SyntaxState::Code;
        };

        // The lines the generator writes.
        php("open tag", u"<?php "_s, { { 0, 5, K } });
        php("namespace", u"namespace Greeter;"_s, { { 0, 9, K } });
        php("use", u"use pocketmine\\plugin\\PluginBase;"_s, { { 0, 3, K } });
        QString line = u"class Main extends PluginBase implements Listener{"_s;
        php("class", line,
            { at(line, u"class"_s, K), at(line, u"extends"_s, K), at(line, u"implements"_s, K) });
        line = u"public function onEnable() : void{"_s;
        php("method", line,
            { at(line, u"public"_s, K), at(line, u"function"_s, K), at(line, u"void"_s, K) });
        line = u"$this->getLogger()->info(\"Say \\\"hi\\\" \\$5 \\u{a7}\");"_s;
        php("message", line,
            { at(line, u"$this"_s, V), at(line, u"\"Say \\\"hi\\\" \\$5 \\u{a7}\""_s, S) });
        line = u"$event->getPlayer()->kick(str_replace(\"{player}\", $n, \"x\"));"_s;
        php("variables and strings", line,
            { at(line, u"$event"_s, V), at(line, u"\"{player}\""_s, S), at(line, u"$n"_s, V),
                at(line, u"\"x\""_s, S) });
        php("close tag", u"?>"_s, { { 0, 2, K } });

        // PHP as people write it.
        line = u"$this->list = NEW self;"_s;
        php("member named like a keyword", line,
            { at(line, u"$this"_s, V), at(line, u"NEW"_s, K), at(line, u"self"_s, K) });
        line = u"x // note ?> after"_s;
        php("line comment ends at the closing tag", line,
            { at(line, u"// note "_s, C), at(line, u"?>"_s, K) });
        php("hash comment", u"# all of it"_s, { { 0, 11, C } });
        php("single quotes", u"'it\\'s'"_s, { { 0, 7, S } });
        line = u"$имя = 'ünï';"_s;
        php("names beyond ASCII", line, { at(line, u"$имя"_s, V), at(line, u"'ünï'"_s, S) });
        php("digits are no word", u"x123 1class"_s, {});
        php("a lone dollar", u"$ 5"_s, {});
        php("block comment opens", u"a /* b"_s, { { 2, 4, C } }, SyntaxState::Code,
            SyntaxState::BlockComment);
        php("block comment goes on", u"still"_s, { { 0, 5, C } }, SyntaxState::BlockComment,
            SyntaxState::BlockComment);
        line = u"end */ $x"_s;
        php("block comment closes", line, { at(line, u"end */"_s, C), at(line, u"$x"_s, V) },
            SyntaxState::BlockComment);
        php("string opens", u"echo \"one"_s, { { 0, 4, K }, { 5, 4, S } }, SyntaxState::Code,
            SyntaxState::DoubleQuoted);
        line = u"two\" . $y;"_s;
        php("string closes", line, { at(line, u"two\""_s, S), at(line, u"$y"_s, V) },
            SyntaxState::DoubleQuoted);
        php("single-quoted string goes on", u"a\"b"_s, { { 0, 3, S } }, SyntaxState::SingleQuoted,
            SyntaxState::SingleQuoted);

        // plugin.yml.
        line = u"name: Greeter"_s;
        yaml("plain value", line, { at(line, u"name"_s, K), at(line, u"Greeter"_s, S) });
        line = u"main: Greeter\\Main"_s;
        yaml("main", line, { at(line, u"main"_s, K), at(line, u"Greeter\\Main"_s, S) });
        line = u"name: \"a: b # \\\"c\\\"\""_s;
        yaml("double quotes", line,
            { at(line, u"name"_s, K), at(line, u"\"a: b # \\\"c\\\"\""_s, S) });
        line = u"author: 'it''s' # me"_s;
        yaml("single quotes and a comment", line,
            { at(line, u"author"_s, K), at(line, u"'it''s'"_s, S), at(line, u"# me"_s, C) });
        line = u"website: http://example.com/#top   # site"_s;
        yaml("hash inside a value", line,
            { at(line, u"website"_s, K), at(line, u"http://example.com/#top"_s, S),
                at(line, u"# site"_s, C) });
        yaml("comment line", u"# plugin"_s, { { 0, 8, C } });
        line = u"  - item"_s;
        yaml("sequence entry", line, { at(line, u"item"_s, S) });
        line = u"load: &phase POSTWORLD"_s;
        yaml("anchor", line,
            { at(line, u"load"_s, K), at(line, u"&phase"_s, V), at(line, u"POSTWORLD"_s, S) });
        line = u"site:"_s;
        yaml("empty value", line, { at(line, u"site"_s, K) });
        line = u"api: \"5.0"_s;
        yaml("unclosed quote", line, { at(line, u"api"_s, K), at(line, u"\"5.0"_s, S) });
        yaml("no key", u"a:b"_s, { { 0, 3, S } });
    }
    void spans()
    {
        QFETCH(SyntaxLanguage, language);
        QFETCH(SyntaxState, begin);
        QFETCH(QString, line);
        QFETCH(Spans, spans);
        QFETCH(SyntaxState, end);
        const SyntaxLine result = syntaxSpans(language, line, begin);
        QCOMPARE(result.spans, spans);
        QCOMPARE(result.end, end);
    }
};

QTEST_APPLESS_MAIN(TestSyntaxRules)
#include "test_syntaxrules.moc"
