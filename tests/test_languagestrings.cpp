#include "i18n/languagestrings.h"

#include "common/programdirectory.h"
#include "readonlyfolder.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

namespace {

const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The golden file of a fresh start, as text without its mark.
QString freshText()
{
    const QByteArray bytes = readFile(QStringLiteral(LUMAVANE_TEST_DATA "/language-fresh.ini"));
    Q_ASSERT(bytes.startsWith(Bom));
    return QString::fromUtf8(bytes.sliced(Bom.size()));
}

// One section of the golden file: its header, lines and the empty line after it.
QString freshSection(const QString &name)
{
    const QString text = freshText();
    const qsizetype start = text.indexOf(u'[' + name + u"]\r\n"_s);
    Q_ASSERT(start >= 0);
    return text.sliced(start, text.indexOf(u"\r\n\r\n"_s, start) + 4 - start);
}

// The golden file without the named sections.
QString freshWithout(const QStringList &names)
{
    QString text = freshText();
    for (const QString &name : names)
        text.remove(freshSection(name));
    return text;
}

} // namespace

class TestLanguageStrings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void freshStartWritesAllDefaults();
    void load_data();
    void load();
    void reloadReplacesValues();
    void unreadableFileIsNotOverwritten();
    void failedWriteIsReported();
    void completeFileIsNotRewritten();
    void readOnlyProgramFolder_data();
    void readOnlyProgramFolder();

private:
    std::unique_ptr<QTemporaryDir> m_config;
};

void TestLanguageStrings::init()
{
    LanguageStrings.fill(QString());
    LanguageFile.reset();
    // The user's config folder, where a read-only program folder's files go.
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

void TestLanguageStrings::freshStartWritesAllDefaults()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    QString error;
    QVERIFY2(loadLanguageFile(dir.path() + u'/', &error), qPrintable(error));
    QCOMPARE(readFile(dir.filePath(u"Language.ini"_s)), QByteArray(Bom + freshText().toUtf8()));

    for (const LanguageEntry &entry : LanguageTable) {
        QCOMPARE(LanguageStrings[entry.index], entry.defaultText.toString());
        QCOMPARE(languageString(entry.key), entry.defaultText.toString());
    }
    QSet<int> used;
    for (const LanguageEntry &entry : LanguageTable)
        used.insert(entry.index);
    for (int slot = 0; slot < LanguageSlotCount; ++slot)
        QVERIFY(used.contains(slot) || LanguageStrings[slot].isEmpty());
    QCOMPARE(languageString(u"btn1"), u"\u041E\u043A"_s);
    QCOMPARE(languageString(u"msg3"), u"Поле \"{name}\", не может быть пустым."_s);
    QVERIFY(languageString(u"nosuchkey").isEmpty());
}

// A hand-made or downloaded file before the load, and the file after it.
void TestLanguageStrings::load_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");

    const QString msg = freshSection(u"MSG"_s);
    QTest::newRow("only one msg key")
        << QByteArray(Bom + u"[MSG]\r\nmsg7=Закройте окна.\r\n"_s.toUtf8()) << u"msg7"_s
        << u"Закройте окна."_s
        << u"[MSG]\r\nmsg7=Закройте окна.\r\n"_s
            + QString(msg)
                  .remove(u"[MSG]\r\n"_s)
                  .remove(u"msg7="_s + defaultLanguageString(u"msg7") + u"\r\n"_s)
            + freshWithout({ u"MSG"_s });

    const QString fresh = freshText();
    const QString btn1 = u"btn1="_s + defaultLanguageString(u"btn1") + u"\r\n"_s;
    QTest::newRow("section and key in other case")
        << QByteArray("[buttons]\r\nBTN1=OK\r\n") << u"btn1"_s << u"OK"_s
        << QString(fresh).replace(u"[BUTTONS]\r\n"_s + btn1, u"[buttons]\r\nbtn1=OK\r\n"_s);
    QTest::newRow("empty value") << QByteArray("[BUTTONS]\r\nbtn1=\r\n") << u"btn1"_s << QString()
                                 << QString(fresh).replace(btn1, u"btn1=\r\n"_s);
    QTest::newRow("blanks around key and value")
        << QByteArray("[BUTTONS]\r\nbtn1 =  OK  \r\n") << u"btn1"_s << u"OK"_s
        << QString(fresh).replace(btn1, u"btn1=OK\r\n"_s);
    QTest::newRow("comments and blanks dropped, unknown keys and sections kept")
        << QByteArray("; made by hand\r\n\r\n[BUTTONS]\r\n\r\n; mine\r\nfoo = bar\r\n\r\n"
                      "[EXTRA]\r\nx=1\r\n\r\n")
        << u"btn1"_s << defaultLanguageString(u"btn1")
        << u"[BUTTONS]\r\nfoo=bar\r\n"_s + freshSection(u"BUTTONS"_s).remove(u"[BUTTONS]\r\n"_s)
            + u"[EXTRA]\r\nx=1\r\n\r\n"_s + freshWithout({ u"BUTTONS"_s });
    QTest::newRow("repeated section kept unchanged")
        << QByteArray("[TTL]\r\nttl1=A\r\n[ttl]\r\nttl1=B\r\nttl2=C\r\n") << u"ttl2"_s
        << defaultLanguageString(u"ttl2")
        << u"[TTL]\r\nttl1=A\r\n"_s
            + freshSection(u"TTL"_s)
                  .remove(u"[TTL]\r\n"_s)
                  .remove(u"ttl1="_s + defaultLanguageString(u"ttl1") + u"\r\n"_s)
            + u"[ttl]\r\nttl1=B\r\nttl2=C\r\n\r\n"_s + freshWithout({ u"TTL"_s });
    QTest::newRow("not a language file")
        << QByteArray("<!DOCTYPE html>\n<html><body>404 = not found</body></html>\n") << u"msg5"_s
        << defaultLanguageString(u"msg5") << fresh;

    // A translation from before the plugin check gains its messages in its own
    // language; the rows above hold too few of a translation's texts to say which.
    QString english = QString::fromUtf8(
        readFile(QStringLiteral(LUMAVANE_TEST_DATA "/../../web/lumavane/languages/English.ini"))
            .sliced(Bom.size()));
    english.truncate(english.indexOf(u"[CHCK]\r\n"_s));
    const IniFile builtInEnglish = [] {
        IniFile file;
        file.parse(readFile(
            QStringLiteral(LUMAVANE_TEST_DATA "/../../web/lumavane/languages/English.ini")));
        return file;
    }();
    // The check's section and those added after it, in the table's order.
    QString englishChecks;
    QString section;
    bool fromChecks = false;
    for (const LanguageEntry &entry : LanguageTable) {
        fromChecks = fromChecks || entry.section == u"CHCK";
        if (!fromChecks)
            continue;
        if (entry.section != section) {
            if (!section.isEmpty())
                englishChecks += u"\r\n"_s;
            section = entry.section.toString();
            englishChecks += u'[' + section + u"]\r\n"_s;
        }
        englishChecks += entry.key.toString() + u'='
            + builtInEnglish.readString(section, entry.key.toString(), {}) + u"\r\n"_s;
    }
    QTest::newRow("English file without the check's messages")
        << QByteArray(Bom + english.toUtf8()) << u"chck4"_s
        << builtInEnglish.readString(u"CHCK"_s, u"chck4"_s, {})
        << english + englishChecks + u"\r\n"_s;

    // What editors on Linux write: read as UTF-8, not turned into windows-1251 mojibake.
    QTest::newRow("utf-8 without mark")
        << u"[MENU]\r\nmenu1=Закрыть\r\n"_s.toUtf8() << u"menu1"_s << u"Закрыть"_s
        << u"[MENU]\r\nmenu1=Закрыть\r\n"_s
            + freshSection(u"MENU"_s).remove(
                u"[MENU]\r\nmenu1="_s + defaultLanguageString(u"menu1") + u"\r\n"_s)
            + freshWithout({ u"MENU"_s });
    // "Закрыть" in windows-1251, which is not valid UTF-8.
    QTest::newRow("no mark and not utf-8 is windows-1251")
        << QByteArray("[MENU]\r\nmenu1=\xC7\xE0\xEA\xF0\xFB\xF2\xFC\r\n") << u"menu1"_s
        << u"Закрыть"_s
        << u"[MENU]\r\nmenu1=Закрыть\r\n"_s
            + freshSection(u"MENU"_s).remove(
                u"[MENU]\r\nmenu1="_s + defaultLanguageString(u"menu1") + u"\r\n"_s)
            + freshWithout({ u"MENU"_s });

    const QString pgs = u"[PGS]\r\npgs1=Чат\r\n"_s;
    const QString pgsWritten = pgs
        + freshSection(u"PGS"_s).remove(
            u"[PGS]\r\npgs1="_s + defaultLanguageString(u"pgs1") + u"\r\n"_s)
        + freshWithout({ u"PGS"_s });
    QStringEncoder toUtf16LE(QStringEncoder::Utf16LE);
    QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE" + QByteArray(toUtf16LE(pgs))) << u"pgs1"_s
                               << u"Чат"_s << pgsWritten;
    QStringEncoder toUtf16BE(QStringEncoder::Utf16BE);
    QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF" + QByteArray(toUtf16BE(pgs))) << u"pgs1"_s
                               << u"Чат"_s << pgsWritten;
}

void TestLanguageStrings::load()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Language.ini"_s);
    QVERIFY(writeFile(path, input));

    QString error;
    QVERIFY2(loadLanguageFile(dir.path() + u'/', &error), qPrintable(error));
    QCOMPARE(languageString(key), value);
    QCOMPARE(readFile(path), QByteArray(Bom + written.toUtf8()));
    QCOMPARE(LanguageFile->path(), path);
}

void TestLanguageStrings::reloadReplacesValues()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Language.ini"_s);

    QVERIFY(writeFile(path, QByteArray("[BUTTONS]\r\nbtn2=Cancel\r\n[MSG]\r\nmsg1=first\r\n")));
    QVERIFY(loadLanguageFile(dir.path()));
    QCOMPARE(languageString(u"btn2"), u"Cancel"_s);
    QCOMPARE(languageString(u"msg1"), u"first"_s);

    QVERIFY(writeFile(path, QByteArray("[MSG]\r\nmsg1=second\r\n")));
    QVERIFY(loadLanguageFile(dir.path()));
    QCOMPARE(languageString(u"btn2"), defaultLanguageString(u"btn2"));
    QCOMPARE(languageString(u"msg1"), u"second"_s);
    QCOMPARE(LanguageFile->readString(u"MSG"_s, u"msg1"_s, QString()), u"second"_s);
}

void TestLanguageStrings::unreadableFileIsNotOverwritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Language.ini"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"Language.ini"_s));
    QVERIFY(writeFile(path + u"/keep"_s, QByteArray("x")));

    QString error;
    QVERIFY(!loadLanguageFile(dir.path(), &error));
    QVERIFY2(error.contains(u"Language.ini"_s), qPrintable(error));
    QCOMPARE(languageString(u"menu1"), defaultLanguageString(u"menu1"));
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(readFile(path + u"/keep"_s), QByteArray("x"));
}

void TestLanguageStrings::failedWriteIsReported()
{
    // Directory paths that cannot exist: the file is read as missing but
    // cannot be written, neither beside the program nor in the user's folder.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(u"plain"_s), QByteArray("x")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(u"plain/config"_s)));

    QString error;
    QVERIFY(!loadLanguageFile(dir.filePath(u"plain"_s), &error));
    QVERIFY2(error.contains(u"Language.ini"_s), qPrintable(error));
    QCOMPARE(languageString(u"menu1"), defaultLanguageString(u"menu1"));
    QCOMPARE(readFile(dir.filePath(u"plain"_s)), QByteArray("x"));
}

void TestLanguageStrings::completeFileIsNotRewritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Language.ini"_s);
    QVERIFY(loadLanguageFile(dir.path()));
    const QByteArray complete = readFile(path);
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }

    QString error;
    QVERIFY2(loadLanguageFile(dir.path(), &error), qPrintable(error));
    QCOMPARE(QFileInfo(path).lastModified(), past);
    QCOMPARE(readFile(path), complete);
}

// An installed program's folder: the file beside it is read while the user
// has none, and what the load changes goes to the user's config folder.
void TestLanguageStrings::readOnlyProgramFolder_data()
{
    QTest::addColumn<QByteArray>("beside"); // empty: none
    QTest::addColumn<QByteArray>("own"); // the user's Language.ini; empty: none
    QTest::addColumn<QString>("menu1");
    QTest::addColumn<QByteArray>("written"); // the user's file after the load; empty: none

    const QByteArray fresh = Bom + freshText().toUtf8();
    const QByteArray closeMenu = Bom
        + QString(freshText())
              .replace(u"menu1="_s + defaultLanguageString(u"menu1"), u"menu1=Закрыть"_s)
              .toUtf8();
    QTest::newRow("no file: the defaults go to the user's folder")
        << QByteArray() << QByteArray() << defaultLanguageString(u"menu1") << fresh;
    QTest::newRow("complete file beside: nothing is written")
        << closeMenu << QByteArray() << u"Закрыть"_s << QByteArray();
    // A file that sets menu1 alone, completed by the load.
    const auto completed = [](const QString &menu1) {
        return Bom
            + (u"[MENU]\r\nmenu1="_s + menu1 + u"\r\n"_s
                + freshSection(u"MENU"_s).remove(
                    u"[MENU]\r\nmenu1="_s + defaultLanguageString(u"menu1") + u"\r\n"_s)
                + freshWithout({ u"MENU"_s }))
                  .toUtf8();
    };
    QTest::newRow("incomplete file beside: completed in the user's folder")
        << u"[MENU]\r\nmenu1=Закрыть\r\n"_s.toUtf8() << QByteArray() << u"Закрыть"_s
        << completed(u"Закрыть"_s);
    QTest::newRow("the user's own file wins")
        << closeMenu << QByteArray("[MENU]\r\nmenu1=Mine\r\n") << u"Mine"_s << completed(u"Mine"_s);
}

void TestLanguageStrings::readOnlyProgramFolder()
{
    QFETCH(QByteArray, beside);
    QFETCH(QByteArray, own);
    QFETCH(QString, menu1);
    QFETCH(QByteArray, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(u"program"_s);
    QVERIFY(QDir().mkpath(program));
    if (!beside.isEmpty())
        QVERIFY(writeFile(program + u"/Language.ini"_s, beside));
    const QString user = userConfigDirectory() + u"Language.ini"_s;
    if (!own.isEmpty())
        QVERIFY(writeFile(user, own));
    const QStringList programFiles = QDir(program).entryList(QDir::Files | QDir::Hidden);

    ReadOnlyFolder readOnly(program);
    if (!readOnly.isReadOnly())
        QSKIP(qPrintable(readOnly.reason()));
    QString error;
    QVERIFY2(loadLanguageFile(program + u'/', &error), qPrintable(error));
    QCOMPARE(languageString(u"menu1"), menu1);
    QCOMPARE(readFile(user), written);
    QCOMPARE(QFileInfo::exists(user), !written.isEmpty());
    QCOMPARE(QDir(program).entryList(QDir::Files | QDir::Hidden), programFiles);
    if (!beside.isEmpty())
        QCOMPARE(readFile(program + u"/Language.ini"_s), beside);
}

QTEST_APPLESS_MAIN(TestLanguageStrings)
#include "test_languagestrings.moc"
