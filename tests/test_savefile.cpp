#include "common/savefile.h"
#include "filesystemlimits.h"
#include "readonlyfolder.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Lumavane::saveToFile;
using Lumavane::writeScratchFile;

class TestSaveFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacesTheFileWhole();
    void writesInPlaceWhereTheFolderTakesNoNewFile_data();
    void writesInPlaceWhereTheFolderTakesNoNewFile();
    void readOnlyFileInAReadOnlyFolderIsKept();
    void bytesThatDoNotFitLeaveTheOldFile_data();
    void bytesThatDoNotFitLeaveTheOldFile();
    void scratchFileIsWrittenOrNotAtAll_data();
    void scratchFileIsWrittenOrNotAtAll();
};

void TestSaveFile::replacesTheFileWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"plugin.lvx"_s);
    QVERIFY(writeFile(path, "an older and longer content"));
    QString error;
    QVERIFY2(saveToFile(path, "new", &error), qPrintable(error));
    QCOMPARE(readFile(path), QByteArray("new"));
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"plugin.lvx"_s });
}

void TestSaveFile::writesInPlaceWhereTheFolderTakesNoNewFile_data()
{
    QTest::addColumn<bool>("fileWritable");
    QTest::newRow("the file is writable") << true;
    QTest::newRow("the file is not") << false;
}

// A project the user may change, in a folder they may not add files to: no
// temporary file fits beside it, so it is written in place.
void TestSaveFile::writesInPlaceWhereTheFolderTakesNoNewFile()
{
    QFETCH(bool, fileWritable);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(u"shared"_s);
    const QString path = folder + u"/plugin.lvx"_s;
    QVERIFY(writeFile(path, "old content"));
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup
        | QFile::ReadOther | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), readable | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(folder, readable));
    QVERIFY(QFile::setPermissions(path,
        QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther
            | (fileWritable ? QFile::WriteOwner | QFile::WriteUser : QFile::Permissions())));
    const uid_t user = UnprivilegedScope::user();
    QCOMPARE(::chown(QFile::encodeName(path).constData(), user, gid_t(-1)), 0);

    bool saved = false;
    QString error;
    {
        UnprivilegedScope unprivileged;
        saved = saveToFile(path, "new", &error);
    }
    QFile::setPermissions(folder, readable | QFile::WriteOwner);

    QCOMPARE(saved, fileWritable);
    QCOMPARE(readFile(path), fileWritable ? QByteArray("new") : QByteArray("old content"));
    if (!fileWritable)
        QVERIFY2(error.contains(u"plugin.lvx"_s), qPrintable(error));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { u"plugin.lvx"_s });
}

void TestSaveFile::readOnlyFileInAReadOnlyFolderIsKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"program/Language.ini"_s);
    QVERIFY(writeFile(path, "old"));
    {
        ReadOnlyFolder readOnly(dir.filePath(u"program"_s));
        if (!readOnly.isReadOnly())
            QSKIP(qPrintable(readOnly.reason()));
        QString error;
        QVERIFY(!saveToFile(path, "new", &error));
        QVERIFY2(error.contains(u"Language.ini"_s), qPrintable(error));
    }
    QCOMPARE(readFile(path), QByteArray("old"));
    QCOMPARE(QDir(dir.filePath(u"program"_s)).entryList(QDir::Files | QDir::Hidden),
        QStringList { u"Language.ini"_s });
}

void TestSaveFile::bytesThatDoNotFitLeaveTheOldFile_data()
{
    QTest::addColumn<bool>("folderTakesNewFiles");
    QTest::addColumn<bool>("diskFull"); // else a file-size limit of 4 KiB
    QTest::addColumn<int>("size"); // of the new bytes; the old are 1,500
    QTest::addColumn<int>("cause"); // 0: saved
    for (const bool takes : { true, false }) {
        const char *folder = takes ? "writable folder" : "folder takes no new file";
        QTest::addRow("%s, disk full, longer", folder) << takes << true << 30000 << ENOSPC;
        QTest::addRow("%s, file size limit", folder) << takes << false << 30000 << EFBIG;
        // Within the limit: the limit counts the new bytes, not the old.
        QTest::addRow("%s, file size limit, shorter", folder) << takes << false << 1000 << 0;
    }
    // A temporary file needs free blocks; the file's own blocks hold the new bytes.
    QTest::newRow("writable folder, disk full, shorter") << true << true << 1000 << ENOSPC;
    QTest::newRow("folder takes no new file, disk full, shorter") << false << true << 1000 << 0;
}

void TestSaveFile::bytesThatDoNotFitLeaveTheOldFile()
{
    QFETCH(bool, folderTakesNewFiles);
    QFETCH(bool, diskFull);
    QFETCH(int, size);
    QFETCH(int, cause);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::optional<SmallFileSystem> disk;
    QString root = dir.path();
    if (diskFull) {
        disk.emplace(dir.filePath(u"disk"_s));
        if (!disk->isMounted())
            QSKIP(qPrintable(disk->reason()));
        root = disk->path();
    }
    const QString folder = root + u"/shared"_s;
    const QString path = folder + u"/plugin.lvx"_s;
    QByteArray old;
    for (int i = 0; old.size() < 1500; ++i)
        old += QByteArray::number(i) + ' ';
    old.truncate(1500);
    QVERIFY(writeFile(path, old));
    if (diskFull)
        QVERIFY(disk->fill());
    std::optional<ReadOnlyFolder> readOnly;
    if (!folderTakesNewFiles) {
        readOnly.emplace(folder, ReadOnlyFolder::Scope::Folders);
        if (!readOnly->isReadOnly())
            QSKIP(qPrintable(readOnly->reason()));
    }

    const QByteArray data(size, 'n');
    bool saved = false;
    bool inPlace = false;
    QString error;
    {
        std::optional<FileSizeLimit> limit;
        if (!diskFull) {
            limit.emplace(4096);
            QVERIFY(limit->isSet());
        }
        saved = saveToFile(path, data, &error, &inPlace);
    }

    QCOMPARE(saved, cause == 0);
    QCOMPARE(readFile(path), saved ? data : old);
    if (!saved) {
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY2(error.contains(systemError(cause)), qPrintable(error));
        QVERIFY2(!error.contains(u"Unknown error"_s), qPrintable(error));
    }
    // The limit refuses before the folder matters.
    QCOMPARE(inPlace, !folderTakesNewFiles && (diskFull || saved));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { u"plugin.lvx"_s });
}

void TestSaveFile::scratchFileIsWrittenOrNotAtAll_data()
{
    QTest::addColumn<QString>("fault"); // empty: none
    QTest::addColumn<int>("cause"); // 0: written
    QTest::newRow("new file") << QString() << 0;
    QTest::newRow("file there is replaced") << u"existing"_s << 0;
    QTest::newRow("no folder") << u"no folder"_s << ENOENT;
    QTest::newRow("disk full") << u"disk full"_s << ENOSPC;
    QTest::newRow("file size limit") << u"limit"_s << EFBIG;
}

void TestSaveFile::scratchFileIsWrittenOrNotAtAll()
{
    QFETCH(QString, fault);
    QFETCH(int, cause);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::optional<SmallFileSystem> disk;
    QString folder = dir.filePath(u"compile"_s);
    if (fault == u"disk full"_s) {
        disk.emplace(dir.filePath(u"disk"_s));
        if (!disk->isMounted())
            QSKIP(qPrintable(disk->reason()));
        QVERIFY(disk->fill());
        folder = disk->path() + u"/compile"_s;
    }
    if (fault != u"no folder"_s)
        QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u"/plugin.yml"_s;
    if (fault == u"existing"_s)
        QVERIFY(writeFile(path, "a longer file left by a stopped build"));

    const QByteArray data(30000, 'y');
    QString error;
    bool written = false;
    {
        std::optional<FileSizeLimit> limit;
        if (fault == u"limit"_s) {
            limit.emplace(4096);
            QVERIFY(limit->isSet());
        }
        written = writeScratchFile(path, data, &error);
    }

    QCOMPARE(written, cause == 0);
    // No temporary file stays behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
        written ? QStringList { u"plugin.yml"_s } : QStringList());
    if (written) {
        QCOMPARE(readFile(path), data);
    } else {
        QVERIFY(!QFile::exists(path));
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY2(error.contains(systemError(cause)), qPrintable(error));
    }
}

QTEST_APPLESS_MAIN(TestSaveFile)
#include "test_savefile.moc"
