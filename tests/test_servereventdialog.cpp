// The settings dialog of commands and timers on its own: what it shows for
// each kind, what OK makes of the fields, and what it refuses.

#include "eventeditorfixture.h"

#include <QFormLayout>
#include <QLabel>

using namespace EventEditorTest;

namespace {

// The dialog shown as the editor shows it, with OK pressed once it shows;
// returns whether it closed.
bool pressOk(ServerEventDialog &dialog)
{
    bool closed = false;
    Fixture::whenShown(&dialog, [&dialog, &closed] {
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        closed = !dialog.isVisible();
    });
    dialog.exec();
    return closed && dialog.result() == QDialog::Accepted;
}

// The texts of the labels the dialog shows, in order.
QStringList shownLabels(const ServerEventDialog &dialog)
{
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&dialog))
            texts.append(label->text());
    }
    return texts;
}

} // namespace

class TestServerEventDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        loadDefaultStrings();
        setUserInterface(&m_ui);
        m_ui.messages.clear();
    }
    void cleanup() { setUserInterface(nullptr); }

    void aCommandShowsItsSettings()
    {
        ServerEventDialog dialog;
        const CommandSettings rules { u"rules"_s, u"Shows the rules"_s, u"/rules [page]"_s,
            CommandUsers::Operators };
        dialog.editCommand(rules, {});
        QCOMPARE(dialog.nameEdit()->text(), rules.name);
        QCOMPARE(dialog.descriptionEdit()->text(), rules.description);
        QCOMPARE(dialog.usageEdit()->text(), rules.usage);
        QVERIFY(dialog.operatorsButton()->isChecked());
        QVERIFY(!dialog.everyoneButton()->isChecked());
        QCOMPARE(dialog.everyoneButton()->text(), languageString(u"rdobtn20"));
        QCOMPARE(dialog.operatorsButton()->text(), languageString(u"rdobtn21"));
        QVERIFY(!dialog.secondsEdit()->isVisibleTo(&dialog));
        QCOMPARE(shownLabels(dialog),
            QStringList({ languageString(u"vls13") + u':', languageString(u"vls14") + u':',
                languageString(u"vls15") + u':', languageString(u"vls16") + u':' }));
        QCOMPARE(dialog.okButton()->text(), languageString(u"btn1"));
        QCOMPARE(dialog.cancelButton()->text(), languageString(u"btn2"));

        QVERIFY(pressOk(dialog));
        QCOMPARE(dialog.chosenSettings(), makeCommandEvent(rules));
        QVERIFY(m_ui.messages.isEmpty());
    }

    void aTimerShowsItsInterval()
    {
        ServerEventDialog dialog;
        dialog.editTimer(u"300"_s);
        QCOMPARE(dialog.secondsEdit()->text(), u"300"_s);
        QVERIFY(!dialog.nameEdit()->isVisibleTo(&dialog));
        QVERIFY(!dialog.everyoneButton()->isVisibleTo(&dialog));
        QCOMPARE(shownLabels(dialog), QStringList { languageString(u"vls17") + u':' });
        dialog.secondsEdit()->setText(u"60"_s);
        QVERIFY(pressOk(dialog));
        QCOMPARE(dialog.chosenSettings(), makeTimerEvent(60));

        // Used again for a command, it shows the command's rows only.
        dialog.editCommand({ u"a"_s, {}, {}, CommandUsers::Everyone }, {});
        QVERIFY(dialog.nameEdit()->isVisibleTo(&dialog));
        QVERIFY(!dialog.secondsEdit()->isVisibleTo(&dialog));
        QVERIFY(dialog.everyoneButton()->isChecked());
    }

    void cancelChoosesNothing()
    {
        ServerEventDialog dialog;
        dialog.editTimer(u"5"_s);
        Fixture::whenShown(
            &dialog, [&dialog] { QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton); });
        dialog.exec();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.chosenSettings(), ProjectDocument::Event());
    }

    void namesAreRefusedWithTheirMessage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("problem"); // CommandNameProblem
        using P = CommandNameProblem;
        QTest::newRow("empty") << QString() << int(P::Empty);
        QTest::newRow("blank inside") << u"my rules"_s << int(P::NotALabel);
        QTest::newRow("leading slash") << u"/rules"_s << int(P::NotALabel);
        QTest::newRow("capital") << u"Rules"_s << int(P::NotALabel);
        QTest::newRow("colon") << u"a:b"_s << int(P::NotALabel);
        QTest::newRow("number") << u"42"_s << int(P::NotALabel);
        QTest::newRow("server's own") << u"help"_s << int(P::ServerCommand);
        QTest::newRow("server's alias") << u"msg"_s << int(P::ServerCommand);
        QTest::newRow("another command's") << u"info"_s << int(P::Duplicate);
    }
    void namesAreRefusedWithTheirMessage()
    {
        QFETCH(QString, name);
        QFETCH(int, problem);
        ServerEventDialog dialog;
        dialog.editCommand({ name, u"d"_s, u"u"_s, CommandUsers::Everyone }, { u"info"_s });
        bool stayed = false;
        Fixture::whenShown(&dialog, [&] {
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            stayed = dialog.isVisible();
            QCOMPARE(dialog.nameEdit()->text(), name); // kept for mending
            // Mended, the name goes through.
            dialog.nameEdit()->setText(u"rules"_s);
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        });
        dialog.exec();
        QVERIFY(stayed);
        QCOMPARE(
            m_ui.messages, QStringList { commandNameMessage(name, CommandNameProblem(problem)) });
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenSettings(),
            makeCommandEvent({ u"rules"_s, u"d"_s, u"u"_s, CommandUsers::Everyone }));
    }

    void intervalsAreRefusedWithTheirMessage_data()
    {
        QTest::addColumn<QString>("seconds");
        QTest::newRow("empty") << QString();
        QTest::newRow("zero") << u"0"_s;
        QTest::newRow("negative") << u"-5"_s;
        QTest::newRow("blank") << u" 5"_s;
        QTest::newRow("fraction") << u"1.5"_s;
        QTest::newRow("word") << u"five"_s;
        QTest::newRow("one past the longest") << QString::number(MaxTimerSeconds + 1);
    }
    void intervalsAreRefusedWithTheirMessage()
    {
        QFETCH(QString, seconds);
        ServerEventDialog dialog;
        dialog.editTimer(seconds);
        bool stayed = false;
        Fixture::whenShown(&dialog, [&] {
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            stayed = dialog.isVisible();
            dialog.secondsEdit()->setText(QString::number(MaxTimerSeconds));
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        });
        dialog.exec();
        QVERIFY(stayed);
        QCOMPARE(m_ui.messages, QStringList { timerSecondsMessage(seconds) });
        QCOMPARE(dialog.chosenSettings(), makeTimerEvent(MaxTimerSeconds));
    }

    void theShortestIntervalIsOneSecond()
    {
        ServerEventDialog dialog;
        dialog.editTimer(u"1"_s);
        QVERIFY(pressOk(dialog));
        QCOMPARE(dialog.chosenSettings(), makeTimerEvent(1));
    }

private:
    ScriptedUserInterface m_ui;
};

QTEST_MAIN(TestServerEventDialog)
#include "test_servereventdialog.moc"
