#include "gui/userinterface.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace Lumavane;

Q_DECLARE_METATYPE(Lumavane::MessageKind)

// The message boxes of the widget user interface, shown for real.
class TestUserInterface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageBoxShowsTheIconOfItsKind_data();
    void messageBoxShowsTheIconOfItsKind();
};

void TestUserInterface::messageBoxShowsTheIconOfItsKind_data()
{
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<int>("icon");
    QTest::newRow("information") << MessageKind::Information << int(QMessageBox::Information);
    QTest::newRow("warning") << MessageKind::Warning << int(QMessageBox::Warning);
    QTest::newRow("error") << MessageKind::Error << int(QMessageBox::Critical);
}

void TestUserInterface::messageBoxShowsTheIconOfItsKind()
{
    QFETCH(MessageKind, kind);
    QFETCH(int, icon);
    QWidget owner;
    owner.show();
    setDialogOwner(&owner);

    int shownIcon = -1;
    QString shownText;
    QList<QAbstractButton *> buttons;
    QTimer poll;
    poll.setInterval(1);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        shownIcon = int(box->icon());
        shownText = box->text();
        buttons = box->buttons();
        box->accept();
    });
    poll.start();
    WidgetUserInterface ui;
    ui.message(u"Said"_s, kind);
    setDialogOwner(nullptr);

    QCOMPARE(shownIcon, icon);
    QCOMPARE(shownText, u"Said"_s);
    QCOMPARE(buttons.size(), 1); // one OK button
}

QTEST_MAIN(TestUserInterface)
#include "test_userinterface.moc"
