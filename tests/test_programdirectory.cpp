#include "common/programdirectory.h"
#include "readonlyfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using TestSupport::ReadOnlyFolder;

class TestProgramDirectory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesBesideAWritableProgram();
    void writesInTheUserFolderBesideAReadOnlyOne();
};

void TestProgramDirectory::writesBesideAWritableProgram()
{
    QTemporaryDir program;
    QVERIFY(program.isValid());
    QVERIFY(isWritableDirectory(program.path()));
    QCOMPARE(writableDirectory(program.path()), program.path() + u'/');
    QCOMPARE(writableDirectory(program.path() + u'/'), program.path() + u'/');
}

void TestProgramDirectory::writesInTheUserFolderBesideAReadOnlyOne()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_s)));
    QCoreApplication::setApplicationName(u"Lumavane"_s);
    QCOMPARE(userConfigDirectory(), home.filePath(u"config/Lumavane/"_s));

    QTemporaryDir program;
    QVERIFY(program.isValid());
    ReadOnlyFolder readOnly(program.path());
    if (!readOnly.isReadOnly())
        QSKIP(qPrintable(readOnly.reason()));
    QVERIFY(!isWritableDirectory(program.path()));
    QCOMPARE(writableDirectory(program.path()), userConfigDirectory());
    QVERIFY(QFileInfo(userConfigDirectory()).isDir());
    QVERIFY(QDir(program.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestProgramDirectory)
#include "test_programdirectory.moc"
