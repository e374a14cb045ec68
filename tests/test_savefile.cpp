#include "common/savefile.h"
#include "readonlyfolder.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Lumavane::saveToFile;

class TestSaveFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacesTheFileWhole();
    void writesInPlaceWhereTheFolderTakesNoNewFile_data();
    void writesInPlaceWhereTheFolderTakesNoNewFile();
    void readOnlyFileInAReadOnlyFolderIsKept();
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

QTEST_APPLESS_MAIN(TestSaveFile)
#include "test_savefile.moc"
