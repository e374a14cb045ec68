// The language menu on the real windows: captions on all four windows, the
// download from a real web server on 127.0.0.1, and what a failed or refused
// switch leaves behind.

#include "app/ui/mainwindow.h"

#include "closedport.h"
#include "eventeditorfixture.h"
#include "events/ui/actiontextdialog.h"
#include "events/ui/eventchooser.h"
#include "events/ui/eventscripteditor.h"
#include "i18n/download/languageswitch.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "phpserver.h"
#include "programfolder.h"
#include "scriptedui.h"
#include "settings/ui/settingseditor.h"
#include "testsupport.h"
#include "textformat/ui/textformatwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

namespace {

QByteArray webLanguageFile(const QString &name)
{
    return readFile(QStringLiteral(LUMAVANE_TEST_DATA "/../../web/lumavane/languages/") + name);
}

// One caption of one window. object names the control; "name:n" is row n of
// the grid or node n of the tree (counted over the whole tree). key is the
// language string it shows (after prefix); none for a fixed caption.
struct Caption
{
    QStringView window;
    QStringView object;
    QStringView key;
    QStringView english; // the caption once English.ini is in force
    QStringView prefix = {};
};

// Every caption the language switch sets, in the order it sets them, and the
// fixed ones it leaves alone.
const Caption Captions[] = {
    { u"Form1", u"sBitBtn1", u"btn1", u"OK" },
    { u"Form1", u"sBitBtn2", u"btn2", u"Cancel" },
    { u"Form1", u"sBitBtn3", u"btn1", u"OK" },
    { u"Form1", u"sBitBtn4", u"btn2", u"Cancel" },
    { u"Form1", u"sBitBtn5", u"btn3", u"New event" },
    { u"Form1", u"sBitBtn6", u"btn4", u"Delete" },
    { u"Form1", u"sBitBtn7", u"btn5", u"Edit" },
    { u"Form1", u"sBitBtn8", u"btn13", u"Duplicate" },
    { u"Form3", u"sBitBtn1", u"btn6", u"Copy color format code" },
    { u"Form2", u"sBitBtn1", u"btn7", u"Plugin events" },
    { u"Form2", u"sBitBtn2", u"btn8", u"Player events" },
    { u"Form2", u"sBitBtn3", u"btn12", u"Block events" },
    { u"Form2", u"sBitBtn4", u"btn10", u"Server events" },
    { u"Form2", u"sBitBtn5", u"btn11", u"Entity events" },
    { u"Form2", u"sBitBtn6", u"btn9", u"Inventory events" },
    { u"Form3", u"sRadioButton1", u"rdobtn1", u"White" },
    { u"Form3", u"sRadioButton2", u"rdobtn2", u"Black" },
    { u"Form3", u"sRadioButton3", u"rdobtn3", u"Yellow" },
    { u"Form3", u"sRadioButton4", u"rdobtn4", u"Dark blue" },
    { u"Form3", u"sRadioButton5", u"rdobtn5", u"Light purple" },
    { u"Form3", u"sRadioButton6", u"rdobtn6", u"Dark green" },
    { u"Form3", u"sRadioButton7", u"rdobtn7", u"Red" },
    { u"Form3", u"sRadioButton8", u"rdobtn8", u"Dark aqua" },
    { u"Form3", u"sRadioButton9", u"rdobtn9", u"Aqua" },
    { u"Form3", u"sRadioButton10", u"rdobtn10", u"Dark red" },
    { u"Form3", u"sRadioButton11", u"rdobtn11", u"Green" },
    { u"Form3", u"sRadioButton12", u"rdobtn12", u"Dark purple" },
    { u"Form3", u"sRadioButton13", u"rdobtn13", u"Gray" },
    { u"Form3", u"sRadioButton14", u"rdobtn14", u"Blue" },
    { u"Form3", u"sRadioButton15", u"rdobtn15", u"Gold" },
    { u"Form3", u"sRadioButton16", u"rdobtn16", u"Dark gray" },
    { u"Form3", u"sRadioButton17", u"rdobtn17", u"Normal" },
    { u"Form3", u"sRadioButton18", u"rdobtn18", u"Bold" },
    { u"Form3", u"sRadioButton19", u"rdobtn19", u"Italic" },
    { u"Form1", u"N1", u"menu1", u"File" },
    { u"Form1", u"N7", u"menu2", u"Metadata" },
    { u"Form1", u"Edit1", u"menu11", u"Edit" },
    { u"Form1", u"Undo1", u"menu12", u"Undo" },
    { u"Form1", u"Redo1", u"menu13", u"Redo" },
    { u"Form1", u"N2", u"menu3", u"New plugin" },
    { u"Form1", u"N3", u"menu4", u"Open" },
    { u"Form1", u"N4", u"menu5", u"Save" },
    { u"Form1", u"N5", u"menu6", u"Save as..." },
    { u"Form1", u"N6", u"menu7", u"Compile" },
    { u"Form1", u"N9", u"menu8", u"MCPE text format" },
    { u"Form1", u"I1", u"menu9", u"MCPE effect IDs" },
    { u"Form1", u"ValueListEditor1:0", u"cnfg1", u"Plugin name" },
    { u"Form1", u"ValueListEditor1:1", u"cnfg2", u"Main class" },
    { u"Form1", u"ValueListEditor1:2", u"cnfg3", u"Plugin version" },
    { u"Form1", u"ValueListEditor1:3", {}, u"API" },
    { u"Form1", u"ValueListEditor1:4", u"cnfg4", u"Plugin author" },
    { u"Form1", u"ValueListEditor1:5", u"cnfg5", u"Load" },
    { u"Form1", u"ValueListEditor1:6", u"cnfg6", u"Website" },
    { u"Form1", u"sTreeView1:0", u"rsrs1", u"Plugin settings" },
    { u"Form1", u"sTreeView1:1", u"rsrs2", u".php scripts", u".php " },
    { u"Form1", u"sTabSheet1", u"pgs1", u"Messages" },
    { u"Form1", u"Players", u"pgs2", u"Players" },
    { u"Form1", u"Commands", u"pgs6", u"Commands" },
    { u"Form1", u"sImage1", u"fnct1", u"Print a message to the console" },
    { u"Form1", u"sImage2", u"fnct2", u"Send a message to the player" },
    { u"Form1", u"sImage3", u"fnct3", u"Broadcast a message to everyone" },
    { u"Form1", u"sImage4", u"fnct4", u"Kick the player" },
    { u"Form1", u"sImage5", u"fnct5", u"Run a server command" },
    { u"Form1", u"sImage6", u"fnct6", u"Reply to the one who used the command" },
    { u"Form4", u"sBitBtn1", u"btn2", u"Cancel" },
    { u"Form4", u"sBitBtn2", u"btn1", u"OK" },
    // Fixed in every language.
    { u"Form1", u"N8", {}, u"Language" },
    { u"Form1", u"E1", {}, u"English" },
    { u"Form1", u"N10", {}, u"Русский" },
    { u"Form1", u"N11", {}, u"Українська" },
    { u"Form1", u"N12", {}, u"中文" },
    { u"Form1", u"Lietuvi1", {}, u"Lietuvių" },
};

QString russianOf(const Caption &caption)
{
    return caption.key.isEmpty() ? caption.english.toString()
                                 : caption.prefix.toString() + defaultLanguageString(caption.key);
}

// "Form2.sBitBtn3 = text": a failed comparison names the control.
QString describe(const Caption &caption, const QString &text)
{
    return caption.window.toString() + u"."_s + caption.object.toString() + u" = "_s + text;
}

// The program after its start; the pages and small windows, which the
// program makes when first needed, made at once unless told otherwise.
class Program
{
public:
    explicit Program(const QStringList &arguments = {}, bool makeAll = true)
        : form1(std::make_unique<TForm1>(arguments))
    {
        if (makeAll)
            makeEverything();
        form1->show();
    }

    void makeEverything()
    {
        form1->settingsEditor();
        form1->eventScriptEditor();
        form1->eventChooser();
        form1->textFormatWindow();
        form1->actionTextDialog();
    }

    QString caption(const Caption &caption) const
    {
        QWidget *window = nullptr;
        if (caption.window == u"Form1")
            window = form1.get();
        else if (caption.window == u"Form2")
            window = Form2;
        else if (caption.window == u"Form3")
            window = Form3;
        else if (caption.window == u"Form4")
            window = Form4;
        if (!window)
            return u"<no window>"_s;

        const QString object = caption.object.toString();
        const qsizetype colon = object.indexOf(u':');
        if (colon >= 0) {
            const QString name = object.left(colon);
            const int n = object.mid(colon + 1).toInt();
            if (name == u"ValueListEditor1"_s)
                return form1->settingsEditor().ValueListEditor1()->item(n, 0)->text();
            int index = 0;
            for (QTreeWidgetItemIterator it(form1->sTreeView1); *it; ++it, ++index) {
                if (index == n)
                    return (*it)->text(0);
            }
            return u"<no node>"_s;
        }

        // The small windows are children of the main window: look only at
        // the main window's own controls there.
        const QList<QObject *> roots = window == form1.get()
            ? QList<QObject *> { form1->centralWidget(), form1->menuBar() }
            : QList<QObject *> { window };
        const auto options
            = window == form1.get() ? Qt::FindChildrenRecursively : Qt::FindDirectChildrenOnly;
        for (QObject *root : roots) {
            QObject *found = root->findChild<QObject *>(object, options);
            if (!found)
                continue;
            if (auto *menu = qobject_cast<QMenu *>(found))
                return withoutAccessKey(menu->title());
            if (auto *action = qobject_cast<QAction *>(found))
                return withoutAccessKey(action->text());
            if (auto *button = qobject_cast<QAbstractButton *>(found))
                return button->text();
            if (auto *paletteItem = qobject_cast<PaletteImage *>(found))
                return paletteItem->toolTip();
            auto *page = qobject_cast<QWidget *>(found);
            for (QWidget *up = page; up; up = up->parentWidget()) {
                if (auto *tabs = qobject_cast<QTabWidget *>(up))
                    return tabs->tabText(tabs->indexOf(page));
            }
        }
        return u"<not found>"_s;
    }

    QStringList captions() const
    {
        QStringList texts;
        for (const Caption &c : Captions)
            texts.append(describe(c, caption(c)));
        return texts;
    }

    std::unique_ptr<TForm1> form1;
};

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

private:
    LumavaneTest::PhpServer m_server;
    LumavaneTest::ClosedPort m_closedPort;
    std::unique_ptr<ProgramFolder> m_dir;
    ScriptedUserInterface m_ui;

    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    QString languageIni() const { return path(u"Language.ini"_s); }

    // Server.ini naming address; an empty one names no server.
    void setServer(const QString &address)
    {
        QVERIFY(
            writeFile(path(u"Server.ini"_s), "[SERVER]\r\naddress=" + address.toUtf8() + "\r\n"));
    }
    // The test server, its language files behind base ("" or "/moved", ...).
    void useServer(const QString &base = QString())
    {
        setServer(u"http://"_s + m_server.address() + base);
    }

    void compareCaptions(const Program &program, bool english)
    {
        for (const Caption &c : Captions) {
            const QString expected = english ? c.english.toString() : russianOf(c);
            QCOMPARE(describe(c, program.caption(c)), describe(c, expected));
        }
    }

    void switchToEnglish(Program &program)
    {
        useServer();
        program.form1->E1->trigger();
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(program.form1->eventScriptEditor().sBitBtn5()->text(), u"New event"_s);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        QVERIFY(m_closedPort.port() != 0);
    }

    void init()
    {
        m_dir = std::make_unique<ProgramFolder>(m_ui);
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void fullFileSwitchesEveryCaption()
    {
        useServer();
        Program program;
        compareCaptions(program, false);

        program.form1->E1->trigger();
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        compareCaptions(program, true);
        // The file as served is already complete: the write-back keeps its bytes.
        QCOMPARE(readFile(languageIni()), webLanguageFile(u"English.ini"_s));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(TM.isEmpty());

        // The settings page opens from its relabelled node.
        program.form1->sTreeView1->setCurrentItem(program.form1->sTreeView1->topLevelItem(0));
        program.form1->sTreeView1DblClick();
        QCOMPARE(program.form1->Window(), EditorMode::Settings);
        QCOMPARE(program.form1->settingsEditor().value(u"name"), u"Plugin"_s);
        QCOMPARE(program.form1->settingsEditor().value(u"api"), u"5.0.0"_s);
    }

    void pagesAndWindowsMadeLaterShowTheLanguageInForce()
    {
        useServer();
        Program program({}, false);
        // Nothing that the first sight of the window does not need is made at start.
        QCOMPARE(program.form1->findChild<QWidget *>(u"ValueListEditor1"_s), nullptr);
        QCOMPARE(program.form1->findChild<QWidget *>(u"sListView2"_s), nullptr);
        QCOMPARE(Form2, nullptr);
        QCOMPARE(Form3, nullptr);
        QCOMPARE(Form4, nullptr);

        program.form1->E1->trigger();
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        program.makeEverything();
        compareCaptions(program, true);
    }

    void partialFileTakesDefaultsForTheRest()
    {
        Program program;
        switchToEnglish(program);

        useServer(u"/partial"_s);
        program.form1->E1->trigger();
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        const QHash<QString, QString> partial {
            { u"btn3"_s, u"Partial event"_s },
            { u"btn12"_s, u"Partial blocks"_s },
            { u"rdobtn2"_s, u"Partial black"_s },
        };
        for (const Caption &c : Captions) {
            const QString key = c.key.toString();
            const QString expected = partial.contains(key) ? partial.value(key) : russianOf(c);
            QCOMPARE(describe(c, program.caption(c)), describe(c, expected));
        }
        QTRY_COMPARE(program.form1->windowTitle(), u"Lumavane [Partial plugin] {TEST EDITION}"_s);

        IniFile written;
        QVERIFY(written.open(languageIni()));
        int lines = 0;
        for (const IniFile::Section &section : written.sections())
            lines += section.lines.size();
        QCOMPARE(lines, LanguageEntryCount);
        for (const LanguageEntry &entry : LanguageTable) {
            const QString key = entry.key.toString();
            const QString expected = key == u"othr1"_s ? u"Partial plugin"_s
                : partial.contains(key)                ? partial.value(key)
                                                       : entry.defaultText.toString();
            QCOMPARE(written.readString(entry.section.toString(), key, u"<missing>"_s), expected);
        }
    }

    void failedDownloadChangesNothing_data()
    {
        QTest::addColumn<QString>("address"); // "%1" is the test server, "%2" a closed port
        QTest::newRow("404") << u"http://%1/gone"_s;
        QTest::newRow("302 redirect") << u"http://%1/moved"_s;
        QTest::newRow("refused connection") << u"http://%2"_s;
        QTest::newRow("no answer within the limit") << u"http://%1/silent"_s;
        QTest::newRow("body over the cap") << u"http://%1/huge"_s;
    }
    void failedDownloadChangesNothing()
    {
        QFETCH(QString, address);
        Program program;
        program.form1->setLanguageDownloadTimeout(1500);
        switchToEnglish(program);
        const QByteArray file = readFile(languageIni());
        const QStringList captions = program.captions();

        address.replace(u"%1"_s, m_server.address());
        address.replace(u"%2"_s, u"127.0.0.1:"_s + QString::number(m_closedPort.port()));
        setServer(address);
        program.form1->N10->trigger();
        QCOMPARE(m_ui.messages,
            QStringList { u"A network error occurred. Check your network "
                          u"connection or try again later."_s });
        QCOMPARE(m_ui.messageKinds, QList<MessageKind> { MessageKind::Error });
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(readFile(languageIni()), file);
        QCOMPARE(program.captions(), captions);
        QCOMPARE(languageString(u"msg8"),
            u"A network error occurred. Check your network connection or try again later."_s);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(TM.isEmpty());

        // The next switch goes as if the failed one had not been tried.
        useServer();
        program.form1->N10->trigger();
        QCOMPARE(m_ui.messages.size(), 1);
        QCOMPARE(m_ui.errors, QStringList());
        compareCaptions(program, false);
        QCOMPARE(readFile(languageIni()), webLanguageFile(u"Russian.ini"_s));
    }

    void switchStopsAtAnError_data()
    {
        QTest::addColumn<QString>("address"); // "%1" is the test server
        QTest::addColumn<bool>("blockFile"); // Language.ini cannot be replaced
        QTest::addColumn<QString>("named"); // the error says it
        QTest::addColumn<QString>("unnamed"); // the error does not show it
        QTest::newRow("not an HTTP address")
            << u"ftp://%1"_s << false << u"Server.ini"_s << QString();
        QTest::newRow("credentials in the address")
            << u"http://user:secret@%1"_s << false << u"Server.ini"_s << u"secret"_s;
        // Without "//" Qt reads "user" as the scheme and the rest as a path.
        QTest::newRow("credentials in an address without a scheme")
            << u"user:secret@%1"_s << false << u"Server.ini"_s << u"secret"_s;
        QTest::newRow("Language.ini cannot be written")
            << u"http://%1"_s << true << u"Language.ini"_s << QString();
    }
    void switchStopsAtAnError()
    {
        QFETCH(QString, address);
        QFETCH(bool, blockFile);
        QFETCH(QString, named);
        QFETCH(QString, unnamed);
        Program program;
        const QStringList captions = program.captions();
        if (blockFile) {
            QVERIFY(QFile::remove(languageIni()));
            QVERIFY(QDir().mkdir(languageIni()));
        }
        setServer(address.arg(m_server.address()));
        program.form1->E1->trigger();
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors.size(), 1);
        const QString error = m_ui.errors.constFirst();
        QVERIFY2(error.contains(named), qPrintable(error));
        if (!unnamed.isEmpty())
            QVERIFY2(!error.contains(unnamed), qPrintable(error));
        QCOMPARE(program.captions(), captions);
        QCOMPARE(languageString(u"btn3"), defaultLanguageString(u"btn3"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(TM.isEmpty());
    }

    void linkIsFetchedOnlyWhenPlainHttp_data()
    {
        QTest::addColumn<QString>("link"); // "%1" is the test server
        QTest::addColumn<bool>("fetched");
        QTest::newRow("the server's file") << u"http://%1/lumavane/languages/English.ini"_s << true;
        QTest::newRow("a resource of the program")
            << u"qrc:/lumavane/languages/English.ini"_s << false;
        QTest::newRow("credentials")
            << u"http://user:secret@%1/lumavane/languages/English.ini"_s << false;
        QTest::newRow("query") << u"http://%1/lumavane/languages/English.ini?x=1"_s << false;
    }
    void linkIsFetchedOnlyWhenPlainHttp()
    {
        QFETCH(QString, link);
        QFETCH(bool, fetched);
        Program program;
        const QByteArray file = readFile(languageIni());

        program.form1->SetLanguage(link.arg(m_server.address()));
        QCOMPARE(m_ui.messages, QStringList());
        if (fetched) {
            QCOMPARE(m_ui.errors, QStringList());
            QCOMPARE(readFile(languageIni()), webLanguageFile(u"English.ini"_s));
            QCOMPARE(program.form1->eventScriptEditor().sBitBtn5()->text(), u"New event"_s);
        } else {
            QCOMPARE(m_ui.errors.size(), 1);
            const QString error = m_ui.errors.constFirst();
            QVERIFY2(error.contains(u"Server.ini"_s), qPrintable(error));
            QVERIFY2(!error.contains(u"secret"_s), qPrintable(error));
            QCOMPARE(readFile(languageIni()), file);
            QCOMPARE(program.form1->eventScriptEditor().sBitBtn5()->text(),
                defaultLanguageString(u"btn3"));
        }
        QVERIFY(TM.isEmpty());
    }

    void requestCarriesTheHeadersAndTheServersCookie()
    {
        useServer(u"/echo"_s);
        Program program;
        program.form1->N10->trigger();
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(program.form1->eventScriptEditor().sBitBtn5()->text(),
            u"text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"_s);
        QCOMPARE(program.form1->eventScriptEditor().sBitBtn6()->text(),
            u"Mozilla/3.0 (compatible; Indy Library)"_s);
        QCOMPARE(program.form1->eventScriptEditor().sBitBtn7()->text(), QString());

        program.form1->N10->trigger();
        QCOMPARE(program.form1->eventScriptEditor().sBitBtn7()->text(), u"lumavane_visit=seen"_s);
        QCOMPARE(m_ui.messages, QStringList());
    }

    void busyWhileTheDownloadRuns()
    {
        useServer(u"/late"_s);
        Program program;
        QTreeWidgetItem *settings = program.form1->sTreeView1->topLevelItem(0);
        program.form1->sTreeView1->setCurrentItem(settings);
        const QPoint node = program.form1->sTreeView1->visualItemRect(settings).center();
        bool busy = false;
        bool checked = false;
        // Runs in the download's wait, which the server keeps up for 700 ms.
        QTimer::singleShot(0, program.form1.get(), [&] {
            checked = true;
            busy = QApplication::overrideCursor()
                && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            // A double-click would open the settings page: it must not come through.
            QTest::mouseDClick(program.form1->sTreeView1->viewport(), Qt::LeftButton, {}, node);
        });
        program.form1->E1->trigger();
        QVERIFY(checked);
        QVERIFY(busy);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(program.form1->eventScriptEditor().sBitBtn5()->text(), u"New event"_s);
        QCOMPARE(program.form1->Window(), EditorMode::None);
    }

    void openEditorPageRefusesTheSwitch_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("settings editor") << 1;
        QTest::newRow("event script editor") << 2;
    }
    void openEditorPageRefusesTheSwitch()
    {
        QFETCH(int, page);
        // The server counts the visit with a cookie: a refused switch pays none.
        useServer(u"/echo"_s);
        Program program;
        const QByteArray file = readFile(languageIni());
        const QStringList captions = program.captions();
        if (page == 1)
            program.form1->OpenPluginSettings();
        else
            program.form1->OpenPhpScript();
        QCOMPARE(program.form1->Window(), EditorMode(page));

        for (QAction *item : { program.form1->E1, program.form1->N10, program.form1->N11,
                 program.form1->N12, program.form1->Lietuvi1 })
            item->trigger();
        QCOMPARE(m_ui.messages, QStringList(5, defaultLanguageString(u"msg7")));
        QCOMPARE(m_ui.messageKinds, QList<MessageKind>(5, MessageKind::Warning));
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(program.form1->Window(), EditorMode(page));
        QCOMPARE(readFile(languageIni()), file);
        QCOMPARE(program.captions(), captions);

        if (page == 1)
            program.form1->ClosePluginSettings(false);
        else
            program.form1->ClosePhpScript(false);
        program.form1->N10->trigger();
        QCOMPARE(program.form1->eventScriptEditor().sBitBtn7()->text(), QString());
    }

    void openTextFormatWindowFollowsWithItsTitle()
    {
        useServer();
        Program program;
        program.form1->N9->trigger();
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->windowTitle(), u"Формат MCPE текста"_s);

        program.form1->E1->trigger();
        QCOMPARE(m_ui.messages, QStringList());
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->windowTitle(), u"MCPE text format"_s);
        for (const Caption &c : Captions) {
            if (c.window == u"Form3")
                QCOMPARE(program.caption(c), c.english.toString());
        }
    }

    void projectNameFollowsUntilTheProjectHasAFile_data()
    {
        QTest::addColumn<QString>("project"); // "new", "new from the menu" or "saved"
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("new at start") << u"new"_s << u"Новый плагин"_s << u"New plugin"_s;
        QTest::newRow("new from the menu") << u"menu"_s << u"Новый плагин.lvx"_s << u"New plugin"_s;
        QTest::newRow("saved") << u"saved"_s << u"mine.lvx"_s << u"mine.lvx"_s;
    }
    void projectNameFollowsUntilTheProjectHasAFile()
    {
        QFETCH(QString, project);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QStringList arguments;
        if (project == u"saved"_s) {
            Project saved;
            saved.NewPlugin();
            RecordingMessageSink sink;
            QVERIFY(saved.saveAs(path(u"mine.lvx"_s), sink));
            arguments = { path(u"mine.lvx"_s) };
        }
        useServer();
        Program program(arguments);
        if (project == u"menu"_s)
            program.form1->N2->trigger();
        QTRY_COMPARE(program.form1->windowTitle(), u"Lumavane [%1] {TEST EDITION}"_s.arg(before));

        program.form1->E1->trigger();
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(program.form1->project().ProjectName, after);
        QTRY_COMPARE(program.form1->windowTitle(), u"Lumavane [%1] {TEST EDITION}"_s.arg(after));
    }

    void actionIsShownInTheNewLanguageAndKeptOnOk()
    {
        const QString args = writeArgumentField(u"Привет, мир"_s);
        QVERIFY(writeFile(path(u"hello.lvx"_s),
            EventEditorTest::projectWithEvents(
                u"<ev_1>"_s + EventEditorTest::messageAction(u"Привет, мир"_s) + u"</ev_1>"_s)));
        useServer();
        Program program({ path(u"hello.lvx"_s) });
        TForm1 &form = *program.form1;
        const auto firstLine = [&form]() -> QString {
            form.OpenPhpScript();
            if (form.eventScriptEditor().sListView2()->topLevelItemCount() != 1)
                return u"<no event>"_s;
            form.eventScriptEditor().selectEvent(
                form.eventScriptEditor().sListView2()->topLevelItem(0));
            if (form.eventScriptEditor().sListView1()->topLevelItemCount() != 1)
                return u"<no action>"_s;
            return form.eventScriptEditor().sListView2()->topLevelItem(0)->text(0) + u" / "_s
                + form.eventScriptEditor().sListView1()->topLevelItem(0)->text(0);
        };
        QCOMPARE(firstLine(), u"При Включении Плагина / Вывести сообщение в консоль"_s + args);
        QTest::mouseClick(form.eventScriptEditor().sBitBtn4(), Qt::LeftButton);
        QCOMPARE(form.Window(), EditorMode::None);

        form.E1->trigger();
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(firstLine(), u"On plugin enable / Print a message to the console"_s + args);
        QTest::mouseClick(form.eventScriptEditor().sBitBtn3(), Qt::LeftButton);
        QCOMPARE(form.Window(), EditorMode::None);
        QCOMPARE(m_ui.errors, QStringList());

        const std::optional<QList<ProjectDocument::Event>> events
            = form.project().document.events();
        QVERIFY(events);
        QCOMPARE(events->size(), 1);
        QCOMPARE(events->at(0).id, u"ev_1"_s);
        QCOMPARE(events->at(0).actions.size(), 1);
        QCOMPARE(events->at(0).actions.at(0).id, std::optional<int>(1));
        QCOMPARE(events->at(0).actions.at(0).args, args);
    }

    void builtInCopiesWithoutAServer_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("evnt1");
        QTest::addColumn<QString>("btn3");
        QTest::newRow("E1") << u"E1"_s << u"English.ini"_s << u"On plugin enable"_s
                            << u"New event"_s;
        QTest::newRow("N10") << u"N10"_s << u"Russian.ini"_s << u"При Включении Плагина"_s
                             << u"Новое Событие"_s;
        QTest::newRow("N11") << u"N11"_s << u"Ukrainian.ini"_s << u"При увімкненні плагіна"_s
                             << u"Нова подія"_s;
        QTest::newRow("N12") << u"N12"_s << u"Chinese.ini"_s << u"插件启用时"_s << u"新建事件"_s;
        QTest::newRow("Lietuvi1") << u"Lietuvi1"_s << u"Lithuanian.ini"_s << u"Įjungiant įskiepį"_s
                                  << u"Naujas įvykis"_s;
    }
    // The language in force, and only it, is marked: after the start, a
    // switch, a failed switch and a refused one.
    void languageMenuMarksTheLanguageInForce()
    {
        Program program(QStringList(), false);
        TForm1 &form = *program.form1;
        const QList<QAction *> items = { form.E1, form.N10, form.N11, form.N12, form.Lietuvi1 };
        const auto marked = [&items] {
            QStringList names;
            for (const QAction *item : items) {
                if (item->isChecked())
                    names.append(item->objectName());
            }
            return names.join(u',');
        };
        QActionGroup *group = form.E1->actionGroup();
        QVERIFY(group && group->isExclusive());
        for (const QAction *item : items) {
            QVERIFY(item->isCheckable());
            QCOMPARE(item->actionGroup(), group);
        }
        QCOMPARE(marked(), u"N10"_s);

        switchToEnglish(program);
        QCOMPARE(marked(), u"E1"_s);

        setServer(u"127.0.0.1:"_s + QString::number(m_closedPort.port()));
        form.N11->trigger();
        QCOMPARE(m_ui.messages.size(), 1); // msg8
        QCOMPARE(marked(), u"E1"_s);

        form.OpenPluginSettings();
        form.N12->trigger();
        QCOMPARE(m_ui.messages.size(), 2); // msg7
        QCOMPARE(marked(), u"E1"_s);
        form.ClosePluginSettings(false);

        // A file of no translation marks none.
        for (const LanguageEntry &entry : LanguageTable)
            LanguageStrings[entry.index] = u"own words"_s;
        form.UpdateStringsLanguage();
        QCOMPARE(marked(), QString());
    }

    void builtInCopiesWithoutAServer()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QString, evnt1);
        QFETCH(QString, btn3);
        // Some other language in force, so that every switch shows.
        QVERIFY(writeFile(languageIni(), "[BUTTONS]\r\nbtn3=Before\r\n[EVNT]\r\nevnt1=Before\r\n"));
        setServer(QString());
        Program program;
        QCOMPARE(program.form1->eventScriptEditor().sBitBtn5()->text(), u"Before"_s);

        QAction *action = program.form1->menuBar()->findChild<QAction *>(item);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(languageString(u"evnt1"), evnt1);
        QCOMPARE(program.form1->eventScriptEditor().sBitBtn5()->text(), btn3);
        QCOMPARE(readFile(languageIni()), webLanguageFile(file));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestLanguages)
#include "test_languages.moc"
