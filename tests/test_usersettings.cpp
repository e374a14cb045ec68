#include "app/usersettings.h"

#include "readonlyfolder.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

class TestUserSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString file() const { return m_dir.filePath(u"config/Lumavane.conf"_s); }

private Q_SLOTS:
    void init() { QFile::remove(file()); }

    void windowPlaceComesBack_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("normal") << QRect(120, 80, 960, 475) << false;
        QTest::newRow("maximized, its normal frame")
            << QRect(-8, 0, 700, 500) << true; // a frame partly off is kept as it was
    }
    void windowPlaceComesBack()
    {
        QFETCH(QRect, frame);
        QFETCH(bool, maximized);
        QVERIFY(!UserSettings(file()).windowPlace());
        QVERIFY(UserSettings(file()).setWindowPlace({ frame, maximized }));
        // A later run reads it from the file.
        const std::optional<WindowPlace> place = UserSettings(file()).windowPlace();
        QVERIFY(place);
        QCOMPARE(place->frame, frame);
        QCOMPARE(place->maximized, maximized);
    }

    void strangeValuesAreNoPlace()
    {
        QDir().mkpath(QFileInfo(file()).path());
        QVERIFY(writeFile(file(), "[MainWindow]\nframe=somewhere\nmaximized=true\n"));
        QVERIFY(!UserSettings(file()).windowPlace());
    }

    // Widths come back only for the key they were remembered with, and only
    // as widths a control can have.
    void measuredWidthsComeBackForTheirKey_data()
    {
        QTest::addColumn<QByteArray>("widths");
        QTest::addColumn<QList<int>>("read");
        QTest::newRow("widths") << QByteArray("244, 351, 140") << QList<int> { 244, 351, 140 };
        QTest::newRow("not a number") << QByteArray("244, wide, 140") << QList<int>();
        QTest::newRow("zero") << QByteArray("244, 0, 140") << QList<int>();
        QTest::newRow("negative") << QByteArray("-244, 351, 140") << QList<int>();
    }
    void measuredWidthsComeBackForTheirKey()
    {
        QFETCH(QByteArray, widths);
        QFETCH(QList<int>, read);
        QDir().mkpath(QFileInfo(file()).path());
        QVERIFY(writeFile(file(), "[MainWindow]\nwidthsKey=abc\nwidths=" + widths + "\n"));
        QCOMPARE(UserSettings(file()).measuredWidths(u"abc"_s), read);
        QCOMPARE(UserSettings(file()).measuredWidths(u"abd"_s), QList<int>());
        QVERIFY(UserSettings(file()).setMeasuredWidths(u"abd"_s, { 1, 2 }));
        QCOMPARE(UserSettings(file()).measuredWidths(u"abd"_s), (QList<int> { 1, 2 }));
        QCOMPARE(UserSettings(file()).measuredWidths(u"abc"_s), QList<int>());
    }

    void compileTargetsArePerProject()
    {
        UserSettings settings(file());
        QCOMPARE(settings.compileTarget(u"/home/user/projects/a.lvx"_s), QString());
        QVERIFY(settings.setCompileTarget(u"/home/user/projects/a.lvx"_s, u"/out/A.phar"_s));
        QVERIFY(settings.setCompileTarget(u"/home/user/projects/b.lvx"_s, u"/out/B.phar"_s));
        QVERIFY(
            settings.setCompileTarget(u"/home/user/projects/a.lvx"_s, u"/srv/plugins/A.phar"_s));
        const UserSettings later(file());
        QCOMPARE(later.compileTarget(u"/home/user/projects/a.lvx"_s), u"/srv/plugins/A.phar"_s);
        QCOMPARE(later.compileTarget(u"/home/user/projects/./b.lvx"_s), u"/out/B.phar"_s);
        QCOMPARE(later.compileTarget(u"/home/user/projects/c.lvx"_s), QString());
        // A project without a file has no remembered target.
        QVERIFY(settings.setCompileTarget(QString(), u"/out/New.phar"_s));
        QCOMPARE(later.compileTarget(QString()), QString());
        // The window's place lives beside them.
        QVERIFY(settings.setWindowPlace({ QRect(1, 2, 700, 500), false }));
        QCOMPARE(later.compileTarget(u"/home/user/projects/a.lvx"_s), u"/srv/plugins/A.phar"_s);
    }

    void oldestTargetsAreForgotten()
    {
        UserSettings settings(file());
        for (int i = 0; i < 70; ++i)
            QVERIFY(settings.setCompileTarget(u"/p/%1.lvx"_s.arg(i), u"/t/%1.phar"_s.arg(i)));
        QCOMPARE(settings.compileTarget(u"/p/69.lvx"_s), u"/t/69.phar"_s);
        QCOMPARE(settings.compileTarget(u"/p/6.lvx"_s), u"/t/6.phar"_s);
        QCOMPARE(settings.compileTarget(u"/p/5.lvx"_s), QString());
        QSettings raw(file(), QSettings::IniFormat);
        QCOMPARE(raw.beginReadArray(u"CompileTargets"_s), 64);
    }

    void unwritableFolderIsReported()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"config"_s);
        QVERIFY(QDir().mkpath(folder));
        ReadOnlyFolder readOnly(folder);
        if (!readOnly.isReadOnly())
            QSKIP(qPrintable(readOnly.reason()));
        UserSettings settings(folder + u"/Lumavane.conf"_s);
        QVERIFY(!settings.setWindowPlace({ QRect(1, 2, 700, 500), false }));
        QVERIFY(!settings.setCompileTarget(u"/home/user/projects/a.lvx"_s, u"/out/A.phar"_s));
    }

    void noConfigFolderRemembersNothing()
    {
        const UserSettings settings { QString() };
        QVERIFY(settings.path().isEmpty());
        UserSettings writable { QString() };
        QVERIFY(writable.setWindowPlace({ QRect(1, 2, 700, 500), false }));
        QVERIFY(!settings.windowPlace());
        QCOMPARE(settings.compileTarget(u"/home/user/projects/a.lvx"_s), QString());
    }

    void theUsersConfigFolder()
    {
        QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_s)));
        QCoreApplication::setApplicationName(u"Lumavane"_s);
        QCOMPARE(UserSettings::defaultPath(), home.filePath(u"config/Lumavane/Lumavane.conf"_s));
    }
};

QTEST_GUILESS_MAIN(TestUserSettings)
#include "test_usersettings.moc"
