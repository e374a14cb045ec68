#include "phprun.h"
#include "pluginbuild/literals.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;

class TestLiterals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void phpLiteralReadsBackExactly_data();
    void phpLiteralReadsBackExactly();
    void yamlValueReadsBackExactly_data();
    void yamlValueReadsBackExactly();
    void placeholderWordsQuoted_data();
    void placeholderWordsQuoted();
    void severalPlaceholdersQuoted_data();
    void severalPlaceholdersQuoted();

private:
    QTemporaryDir m_dir;
};

void TestLiterals::phpLiteralReadsBackExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << u"Hello"_s << u"\"Hello\""_s;
    QTest::newRow("empty") << QString() << u"\"\""_s;
    QTest::newRow("quotes") << u"say \"hi\" and 'bye'"_s << u"\"say \\\"hi\\\" and 'bye'\""_s;
    QTest::newRow("backslashes") << u"C:\\new\\table\\"_s << u"\"C:\\\\new\\\\table\\\\\""_s;
    QTest::newRow("interpolation") << u"$x {$y} ${z}"_s << u"\"\\$x {\\$y} \\${z}\""_s;
    QTest::newRow("escape lookalikes") << u"\\n \\x41 \\u{41} \\101"_s << QString();
    QTest::newRow("markers") << u"a ] b :[ c"_s << u"\"a ] b :[ c\""_s;
    QTest::newRow("colour codes") << u"\u00a7cRed \u00a7lBold"_s << u"\"\u00a7cRed \u00a7lBold\""_s;
    QTest::newRow("cyrillic") << u"\u041f\u0440\u0438\u0432\u0435\u0442"_s << QString();
    QTest::newRow("closing tag") << u"?> <?php exit(1);"_s << QString();
    QTest::newRow("line breaks") << u"one\ntwo\r\nthree\tfour"_s
                                 << u"\"one\\ntwo\\r\\nthree\\tfour\""_s;
    QTest::newRow("control before hex digit") << u"\x01"
                                                 "A\x7f"
                                                 "F\x1b"_s
                                              << u"\"\\x01A\\x7FF\\x1B\""_s;
}

void TestLiterals::phpLiteralReadsBackExactly()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    const QString generated = phpStringLiteral(text);
    if (!literal.isEmpty())
        QCOMPARE(generated, literal);
    QVERIFY(!generated.contains(u'\n') && !generated.contains(u'\r'));

    const QString script = m_dir.filePath(u"literal.php"_s);
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<?php echo " + generated.toUtf8() + ";");
    file.close();
    const PhpRun php = PhpRun::run({ script });
    QCOMPARE(php.err, QByteArray());
    QCOMPARE(php.exitCode, 0);
    QCOMPARE(php.out, text.toUtf8());
}

void TestLiterals::yamlValueReadsBackExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::newRow("name") << u"Plugin"_s << true;
    QTest::newRow("namespaced class") << u"Plugin\\Main"_s << true;
    QTest::newRow("version") << u"1.0.0"_s << true;
    QTest::newRow("load") << u"POSTWORLD"_s << true;
    QTest::newRow("blank inside") << u"Your Name"_s << true;
    QTest::newRow("site") << u"example.com/plugins"_s << true;
    QTest::newRow("cyrillic") << u"\u041f\u043b\u0430\u0433\u0438\u043d"_s << true;
    QTest::newRow("float") << u"1.0"_s << false;
    QTest::newRow("integer") << u"4"_s << false;
    QTest::newRow("underscored integer") << u"1_000"_s << false;
    QTest::newRow("hex") << u"0x1F"_s << false;
    QTest::newRow("infinity") << u".inf"_s << false;
    QTest::newRow("yes") << u"yes"_s << false;
    QTest::newRow("no") << u"no"_s << false;
    QTest::newRow("on") << u"On"_s << false;
    QTest::newRow("off") << u"OFF"_s << false;
    QTest::newRow("y") << u"y"_s << false;
    QTest::newRow("true") << u"true"_s << false;
    QTest::newRow("null") << u"null"_s << false;
    QTest::newRow("tilde") << u"~"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("mapping") << u"a: b"_s << false;
    QTest::newRow("comment") << u"#x"_s << false;
    QTest::newRow("line break") << u"x\ny"_s << false;
    QTest::newRow("dash") << u"-x"_s << false;
    QTest::newRow("flow sequence") << u"[a]"_s << false;
    QTest::newRow("single quoted") << u"'q'"_s << false;
    QTest::newRow("double quoted") << u"\"q\""_s << false;
    QTest::newRow("trailing blank") << u"Plugin "_s << false;
    QTest::newRow("backslash and quote") << u"a\\\"b"_s << false;
    QTest::newRow("controls") << u"\x01\t\x7f\u0085\u2028\ufeff"_s << false;
    QTest::newRow("markers and colour") << u"\u00a7c] :[ $x"_s << false;
}

void TestLiterals::yamlValueReadsBackExactly()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    const QString value = yamlValue(text);
    QCOMPARE(value == text, plain);
    QVERIFY(!value.contains(u'\n'));

    const QString document = m_dir.filePath(u"value.yml"_s);
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("before: x\r\nkey: " + value.toUtf8() + "\r\nafter: z\r\n");
    file.close();
    const PhpRun php = PhpRun::run({ u"-r"_s,
        u"$d = yaml_parse_file($argv[1]); echo is_string($d['key']) ? 'string:' . $d['key'] : gettype($d['key']), '|', $d['after'];"_s,
        document });
    QCOMPARE(php.err, QByteArray());
    QCOMPARE(php.out, "string:" + text.toUtf8() + "|z");
}

void TestLiterals::placeholderWordsQuoted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("no placeholder") << u"say  \"a b\" c\\\"d \"e"_s << u"say  \"a b\" c\\\"d \"e"_s;
    QTest::newRow("in quotes") << u"kick \"{player}\" cheating"_s
                               << u"kick \"{player}\" cheating"_s;
    QTest::newRow("in quotes with escapes")
        << u"say \"\\\"{player}\\\" \\\\ ok\""_s << u"say \"\\\"{player}\\\" \\\\ ok\""_s;
    QTest::newRow("alone") << u"ban {player}"_s << u"ban \"{player}\""_s;
    QTest::newRow("glued") << u"say Welcome {player}!"_s << u"say Welcome \"{player}!\""_s;
    QTest::newRow("twice in a word")
        << u"say <{player}|{player}>"_s << u"say \"<{player}|{player}>\""_s;
    QTest::newRow("command name") << u"{player}_home set"_s << u"\"{player}_home\" set"_s;
    // A backslash stays unless a backslash or a quote follows it.
    QTest::newRow("word with escapes")
        << u"say a\\\"b\\{player}\\\\"_s << u"say \"a\\\"b\\\\{player}\\\\\""_s;
    QTest::newRow("backslash in quotes") << u"say \"\\{player}\""_s << u"say \"\\\\{player}\""_s;
    QTest::newRow("word after the closing quote")
        << u"say \"{player}\"x {player}\"y\""_s << u"say \"{player}\"x \"{player}\\\"y\\\"\""_s;
    // The quote put in after it would close it.
    QTest::newRow("quote never closed")
        << u"say \"no end {player}"_s << u"say \"\\\"no\" end \"{player}\""_s;
    QTest::newRow("quote never closed after it")
        << u"say {player} \"no end"_s << u"say \"{player}\" \"no end"_s;
    QTest::newRow("line feed after a backslash")
        << u"say \"{player}\\\n\""_s << u"say \"\\\"{player}\\\\\"\n\""_s;
    QTest::newRow("other blanks") << u"say\u3000{player}\t{player}\u00a0x"_s
                                  << u"say\u3000\"{player}\"\t\"{player}\"\u00a0x"_s;
}

void TestLiterals::placeholderWordsQuoted()
{
    QFETCH(QString, typed);
    QFETCH(QString, quoted);
    QCOMPARE(quotePlaceholderWords(typed, { u"{player}"_s }), quoted);
}

// A command's words may hold several placeholders; each word that holds any
// becomes one quoted word, and only the placeholders asked for count.
void TestLiterals::severalPlaceholdersQuoted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("each in its word") << u"tell {sender} {2}:{1} \"{args}\" x"_s
                                      << u"tell \"{sender}\" \"{2}:{1}\" \"{args}\" x"_s;
    QTest::newRow("one not asked for") << u"say {1}{10} {10}"_s << u"say \"{1}{10}\" {10}"_s;
    QTest::newRow("none") << u"say {player} {3}"_s << u"say {player} {3}"_s;
    QTest::newRow("a quote nothing closes before the last")
        << u"say \"a {1} b {args}"_s << u"say \"\\\"a\" \"{1}\" b \"{args}\""_s;
}

void TestLiterals::severalPlaceholdersQuoted()
{
    QFETCH(QString, typed);
    QFETCH(QString, quoted);
    QCOMPARE(
        quotePlaceholderWords(typed, { u"{sender}"_s, u"{args}"_s, u"{1}"_s, u"{2}"_s }), quoted);
}

QTEST_APPLESS_MAIN(TestLiterals)
#include "test_literals.moc"
