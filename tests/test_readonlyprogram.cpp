// The program as installed: its folder read-only for the user who runs it.

#include "app/ui/mainwindow.h"

#include "common/programdirectory.h"
#include "i18n/download/languageswitch.h"
#include "i18n/languagestrings.h"
#include "readonlyfolder.h"
#include "scriptedui.h"
#include "testsupport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

namespace {

const QByteArray Skin = "QPushButton#sBitBtn1 { color: rgb(1, 2, 3); }";

// Every path under root with its size, to see that nothing changed there.
QStringList contentsOf(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries.append(QDir(root).relativeFilePath(it.filePath()) + u' '
            + QString::number(it.fileInfo().size()));
    }
    entries.sort();
    return entries;
}

} // namespace

class TestReadOnlyProgram : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ReadOnlyFolder> m_readOnly;
    ScriptedUserInterface m_ui;
    QString m_program;
    QStringList m_programContents;

    QString userFile(const QString &name) const { return userConfigDirectory() + name; }

    std::unique_ptr<TForm1> start()
    {
        auto form = std::make_unique<TForm1>();
        form->show();
        return form;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(u"config"_s)));

        // The program folder as an install lays it out, with the real PHP.
        m_program = m_dir->filePath(u"program"_s);
        QVERIFY(writeFile(m_program + u"/design.dll"_s, Skin));
        QVERIFY(QDir().mkpath(m_program + u"/bin/php"_s));
        QVERIFY(QFile::link(QStringLiteral(LUMAVANE_PHP), m_program + u"/bin/php/php"_s));
        QVERIFY(QFile::copy(QStringLiteral(LUMAVANE_DIST_DIR "/bin/php/php.ini"),
            m_program + u"/bin/php/php.ini"_s));
        m_programContents = contentsOf(m_program);
        m_readOnly = std::make_unique<ReadOnlyFolder>(m_program);
        if (!m_readOnly->isReadOnly())
            QSKIP(qPrintable(m_readOnly->reason()));
        setProgramDirectory(m_program);

        m_ui.clearMessages();
        m_ui.errors.clear();
        m_ui.dialogs.clear();
        m_ui.fileNames.clear();
        setUserInterface(&m_ui);
    }
    void cleanup()
    {
        setUserInterface(nullptr);
        qApp->setStyleSheet(QString());
        if (m_readOnly && m_readOnly->isReadOnly())
            QCOMPARE(contentsOf(m_program), m_programContents);
        m_readOnly.reset();
    }

    void startsWithoutAWordAndLoadsTheSkin()
    {
        {
            auto form = start();
            QCOMPARE(m_ui.messages, QStringList());
            QCOMPARE(m_ui.errors, QStringList());
            QVERIFY(!form->isQuitRequested());
            QCOMPARE(qApp->styleSheet(), QString::fromLatin1(Skin));
            QCOMPARE(withoutAccessKey(form->N1->title()), defaultLanguageString(u"menu1"));
        }
        const QByteArray written = readFile(userFile(u"Language.ini"_s));
        QCOMPARE(written, readFile(QStringLiteral(LUMAVANE_TEST_DATA "/language-fresh.ini")));

        // A complete file is left as it is at the next start.
        const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
        {
            QFile file(userFile(u"Language.ini"_s));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        auto again = start();
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(QFileInfo(userFile(u"Language.ini"_s)).lastModified(), past);
        QCOMPARE(readFile(userFile(u"Language.ini"_s)), written);
    }

    void switchesLanguage()
    {
        auto form = start();
        form->E1->trigger();
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(withoutAccessKey(form->N1->title()), u"File"_s);
        QCOMPARE(readFile(userFile(u"Language.ini"_s)), builtInLanguageFile(Language::English));

        // And it is the language of the next start.
        form.reset();
        auto again = start();
        QCOMPARE(withoutAccessKey(again->N1->title()), u"File"_s);
    }

    void compiles()
    {
        auto form = start();
        QVERIFY(QDir().mkpath(m_dir->filePath(u"out"_s)));
        m_ui.fileNames = { m_dir->filePath(u"out/plugin"_s) };
        form->N6->trigger();
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(m_ui.messages.size(), 1); // where the archive went
        QVERIFY(readFile(m_dir->filePath(u"out/plugin.phar"_s)).contains("__HALT_COMPILER();"));
        QCOMPARE(QDir(m_dir->filePath(u"out"_s))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { u"plugin.phar"_s });
    }
};

QTEST_MAIN(TestReadOnlyProgram)
#include "test_readonlyprogram.moc"
