#include "filesystemlimits.h"
#include "i18n/inifile.h"
#include "readonlyfolder.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Lumavane::IniFile;

namespace {

const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

QByteArray utf8WithBom(const QString &text) { return Bom + text.toUtf8(); }

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseAndSerialize_data();
    void parseAndSerialize();
    void readString_data();
    void readString();
    void writeString_data();
    void writeString();
    void openMissingFileGivesEmptyDocument();
    void openUnreadablePathFails();
    void updateFileWritesSerializedBytes();
    void updateFileWritesOnlyChangedBytes();
    void failedUpdateKeepsOldFile_data();
    void failedUpdateKeepsOldFile();
    void updateOverDirectoryFails();
};

// What reading keeps of a file, seen through what writing makes of it.
void TestIniFile::parseAndSerialize_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("written");

    const QString cyrillic = u"[РАЗДЕЛ]\r\nключ=Значение ёЁ\r\n\r\n"_s;

    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("bom only") << Bom << QString();
    QTest::newRow("crlf, lf and cr line ends")
        << QByteArray("[A]\r\na=1\nb=2\rc=3\r\n\r\r\n\n[B]\rd=4")
        << u"[A]\r\na=1\r\nb=2\r\nc=3\r\n\r\n[B]\r\nd=4\r\n\r\n"_s;
    QTest::newRow("comments, blanks and text before the first section dropped")
        << QByteArray("stray=1\r\n; note\r\n[A]\r\n\r\n   ; indented note\r\n  \t \r\na=1\r\n")
        << u"[A]\r\na=1\r\n\r\n"_s;
    QTest::newRow("key and value trimmed, section name trimmed")
        << QByteArray("  [  A b  ]  \r\n\tbtn1 =  OK  \r\n") << u"[A b]\r\nbtn1=OK\r\n\r\n"_s;
    QTest::newRow("empty value kept")
        << QByteArray("[A]\r\nbtn1=\r\nbtn2 = \r\n") << u"[A]\r\nbtn1=\r\nbtn2=\r\n\r\n"_s;
    QTest::newRow("value taken literally, split at first equals")
        << QByteArray("[A]\r\nk = \"a = b\" \\n ;x\r\n") << u"[A]\r\nk=\"a = b\" \\n ;x\r\n\r\n"_s;
    QTest::newRow("line without equals kept") << QByteArray("[A]\r\n  just text  \r\n[oops\r\n")
                                              << u"[A]\r\njust text\r\n[oops\r\n\r\n"_s;
    QTest::newRow("repeated section and keys kept in order")
        << QByteArray("[A]\r\nk=1\r\nK=2\r\n[B]\r\nx=1\r\n[a]\r\nk=3\r\n")
        << u"[A]\r\nk=1\r\nK=2\r\n\r\n[B]\r\nx=1\r\n\r\n[a]\r\nk=3\r\n\r\n"_s;
    QTest::newRow("empty section kept")
        << QByteArray("[A]\r\n[B]\r\nx=1\r\n") << u"[A]\r\n\r\n[B]\r\nx=1\r\n\r\n"_s;
    QTest::newRow("utf-8 with bom") << utf8WithBom(cyrillic) << cyrillic;

    QStringEncoder toUtf16LE(QStringEncoder::Utf16LE);
    QTest::newRow("utf-16 le with bom")
        << QByteArray("\xFF\xFE" + QByteArray(toUtf16LE(cyrillic))) << cyrillic;
    QStringEncoder toUtf16BE(QStringEncoder::Utf16BE);
    QTest::newRow("utf-16 be with bom")
        << QByteArray("\xFE\xFF" + QByteArray(toUtf16BE(cyrillic))) << cyrillic;
    // What editors on Linux write.
    QTest::newRow("utf-8 without bom") << cyrillic.toUtf8() << cyrillic;
    QTest::newRow("ascii without bom")
        << QByteArray("[A]\r\nbtn1=OK\r\n") << u"[A]\r\nbtn1=OK\r\n\r\n"_s;
    // "[РАЗДЕЛ]", "ключ=Значение ёЁ" in windows-1251, written out by hand: not valid UTF-8.
    QTest::newRow("no bom, not utf-8, is windows-1251") << QByteArray(
        "[\xD0\xC0\xC7\xC4\xC5\xCB]\r\n\xEA\xEB\xFE\xF7=\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5 "
        "\xB8\xA8\r\n") << cyrillic;
}

void TestIniFile::parseAndSerialize()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, written);

    IniFile ini;
    ini.parse(input);
    QCOMPARE(ini.serialize(), utf8WithBom(written));
}

void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QByteArray file("[Buttons]\r\n"
                          "BTN1=OK\r\n"
                          "btn2=\r\n"
                          "btn3\r\n"
                          "btn4=a=b\r\n"
                          "btn5=first\r\n"
                          "Btn5=second\r\n"
                          "[buttons]\r\n"
                          "btn6=hidden\r\n"
                          "btn1=hidden\r\n");

    QTest::newRow("section and key without regard to case")
        << file << u"BUTTONS"_s << u"btn1"_s << u"OK"_s;
    QTest::newRow("empty value is not the default")
        << file << u"buttons"_s << u"btn2"_s << QString();
    QTest::newRow("line without equals never matches")
        << file << u"BUTTONS"_s << u"btn3"_s << u"default"_s;
    QTest::newRow("value may hold equals") << file << u"BUTTONS"_s << u"btn4"_s << u"a=b"_s;
    QTest::newRow("first of two keys wins") << file << u"BUTTONS"_s << u"btn5"_s << u"first"_s;
    QTest::newRow("repeated section never looked at")
        << file << u"BUTTONS"_s << u"btn6"_s << u"default"_s;
    QTest::newRow("missing section") << file << u"MSG"_s << u"btn1"_s << u"default"_s;
    QTest::newRow("key is not a prefix") << file << u"BUTTONS"_s << u"btn"_s << u"default"_s;
    QTest::newRow("cyrillic without regard to case")
        << QByteArray("\xEF\xBB\xBF[\xD0\xA0\xD0\x90\xD0\x97\xD0\x94\xD0\x95\xD0\x9B]\r\n"
                      "\xD0\x9A\xD0\x9B\xD0\xAE\xD0\xA7=1\r\n")
        << u"раздел"_s << u"ключ"_s << u"1"_s;
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    IniFile ini;
    ini.parse(input);
    QCOMPARE(ini.readString(section, key, u"default"_s), value);
}

void TestIniFile::writeString_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");

    QTest::newRow("present key rewritten in the writer's form, header kept")
        << QByteArray("[buttons]\r\nBTN1=OK\r\nbtn2=x\r\n") << u"BUTTONS"_s << u"btn1"_s << u"OK"_s
        << u"[buttons]\r\nbtn1=OK\r\nbtn2=x\r\n\r\n"_s;
    QTest::newRow("missing key appended to its section")
        << QByteArray("[A]\r\na=1\r\n[B]\r\nb=1\r\n") << u"a"_s << u"c"_s << u"3"_s
        << u"[A]\r\na=1\r\nc=3\r\n\r\n[B]\r\nb=1\r\n\r\n"_s;
    QTest::newRow("missing section appended at the end")
        << QByteArray("[A]\r\na=1\r\n") << u"MSG"_s << u"msg1"_s << u"text"_s
        << u"[A]\r\na=1\r\n\r\n[MSG]\r\nmsg1=text\r\n\r\n"_s;
    QTest::newRow("only the first of two keys replaced")
        << QByteArray("[A]\r\nk=1\r\nk=2\r\n") << u"A"_s << u"K"_s << u"9"_s
        << u"[A]\r\nK=9\r\nk=2\r\n\r\n"_s;
    QTest::newRow("repeated section left as it is")
        << QByteArray("[A]\r\na=1\r\n[A]\r\nb=1\r\n") << u"A"_s << u"b"_s << u"2"_s
        << u"[A]\r\na=1\r\nb=2\r\n\r\n[A]\r\nb=1\r\n\r\n"_s;
    QTest::newRow("line without equals is not the key")
        << QByteArray("[A]\r\nk\r\n") << u"A"_s << u"k"_s << u"1"_s << u"[A]\r\nk\r\nk=1\r\n\r\n"_s;
    QTest::newRow("into an empty document")
        << QByteArray() << u"A"_s << u"k"_s << QString() << u"[A]\r\nk=\r\n\r\n"_s;
}

void TestIniFile::writeString()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, written);

    IniFile ini;
    ini.parse(input);
    ini.writeString(section, key, value);
    QCOMPARE(ini.serialize(), utf8WithBom(written));
    QCOMPARE(ini.readString(section, key, u"default"_s), value);
}

void TestIniFile::openMissingFileGivesEmptyDocument()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Language.ini"_s);

    IniFile ini;
    QString error;
    QVERIFY(ini.open(path, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(ini.path(), path);
    QVERIFY(ini.sections().isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestIniFile::openUnreadablePathFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Language.ini"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"Language.ini"_s));

    IniFile ini;
    QString error;
    QVERIFY(!ini.open(path, &error));
    QVERIFY2(error.contains(u"Language.ini"_s), qPrintable(error));
}

void TestIniFile::updateFileWritesSerializedBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Language.ini"_s);
    QVERIFY(writeFile(path, QByteArray("; hand-made\r\n[A]\r\n a = 1 \r\n")));

    IniFile ini;
    QVERIFY(ini.open(path));
    ini.writeString(u"B"_s, u"b"_s, u"Б"_s);
    QString error;
    QVERIFY2(ini.UpdateFile(&error), qPrintable(error));
    QCOMPARE(readFile(path), utf8WithBom(u"[A]\r\na=1\r\n\r\n[B]\r\nb=Б\r\n\r\n"_s));
}

// A complete file is not rewritten at every start; elsewhere the copy is
// written only once it differs from what was read.
void TestIniFile::updateFileWritesOnlyChangedBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Language.ini"_s);
    const QByteArray canonical = utf8WithBom(u"[A]\r\na=1\r\n\r\n"_s);
    QVERIFY(writeFile(path, canonical));
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    const QString copy = dir.filePath(u"user/Language.ini"_s);
    QVERIFY(QDir().mkpath(dir.filePath(u"user"_s)));

    IniFile ini;
    QVERIFY(ini.open(path));
    ini.writeString(u"A"_s, u"a"_s, u"1"_s);
    QVERIFY(ini.UpdateFile());
    QCOMPARE(QFileInfo(path).lastModified(), past);
    ini.setPath(copy);
    QVERIFY(ini.UpdateFile());
    QVERIFY(!QFileInfo::exists(copy));

    ini.writeString(u"A"_s, u"a"_s, u"2"_s);
    QVERIFY(ini.UpdateFile());
    QCOMPARE(readFile(copy), utf8WithBom(u"[A]\r\na=2\r\n\r\n"_s));
    QCOMPARE(readFile(path), canonical);
}

void TestIniFile::failedUpdateKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("cause"); // the error number the message names; 0: any
    QTest::newRow("file size limit reached") << u"fsize"_s << EFBIG;
    QTest::newRow("file and directory read-only") << u"readonly"_s << 0;
    // Only a write in place is possible, and it does not fit.
    QTest::newRow("disk full, folder takes no new file") << u"full"_s << ENOSPC;
}

void TestIniFile::failedUpdateKeepsOldFile()
{
    QFETCH(QString, how);
    QFETCH(int, cause);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::optional<SmallFileSystem> disk;
    QString folder = dir.path();
    if (how == u"full") {
        disk.emplace(dir.filePath(u"disk"_s));
        if (!disk->isMounted())
            QSKIP(qPrintable(disk->reason()));
        folder = disk->path() + u"/program"_s;
    }
    const QString path = folder + u"/Language.ini"_s;
    const QByteArray old("[A]\r\na=old\r\n");
    QVERIFY(writeFile(path, old));

    IniFile ini;
    QVERIFY(ini.open(path));
    for (int i = 0; i < 200; ++i)
        ini.writeString(u"A"_s, u"key%1"_s.arg(i), u"a value long enough to pass the limit"_s);

    QString error;
    bool written = true;
    if (how == u"fsize") {
        // The kernel refuses to grow any file past the limit, whoever we run
        // as, and ends the process that tries.
        FileSizeLimit limit(64);
        QVERIFY(limit.isSet());
        written = ini.UpdateFile(&error);
    } else {
        if (how == u"full")
            QVERIFY(disk->fill());
        ReadOnlyFolder readOnly(folder,
            how == u"full" ? ReadOnlyFolder::Scope::Folders : ReadOnlyFolder::Scope::Everything);
        if (!readOnly.isReadOnly())
            QSKIP(qPrintable(readOnly.reason()));
        written = ini.UpdateFile(&error);
    }

    QVERIFY(!written);
    QVERIFY2(error.contains(u"Language.ini"_s), qPrintable(error));
    if (cause != 0)
        QVERIFY2(error.contains(systemError(cause)), qPrintable(error));
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { u"Language.ini"_s });
}

void TestIniFile::updateOverDirectoryFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Language.ini"_s);
    QVERIFY(QDir(dir.path()).mkpath(u"Language.ini/inside"_s));

    IniFile ini;
    QVERIFY(!ini.open(path));
    ini.writeString(u"A"_s, u"a"_s, u"1"_s);
    QString error;
    QVERIFY(!ini.UpdateFile(&error));
    QVERIFY2(error.contains(u"Language.ini"_s), qPrintable(error));
    QVERIFY(QFileInfo(path + u"/inside"_s).isDir());
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "test_inifile.moc"
