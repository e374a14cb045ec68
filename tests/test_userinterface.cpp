#include "gui/userinterface.h"

#include "i18n/qttranslations.h"
#include "testsupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

Q_DECLARE_METATYPE(Lumavane::MessageKind)

namespace {

// Runs act on the file dialog once it is up, then cancels it.
void whenTheDialogIsUp(const std::function<void(QFileDialog *)> &act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
        dialog->reject();
    });
}

} // namespace

// The widget user interface shown for real: message boxes, and Qt's own
// file dialog and key names as the program shows them, in the interface
// language.
class TestUserInterface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageBoxShowsTheIconOfItsKind_data()
    {
        QTest::addColumn<MessageKind>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("information") << MessageKind::Information << int(QMessageBox::Information);
        QTest::newRow("warning") << MessageKind::Warning << int(QMessageBox::Warning);
        QTest::newRow("error") << MessageKind::Error << int(QMessageBox::Critical);
    }

    void messageBoxShowsTheIconOfItsKind()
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

    // The size, type and date of every entry are whole, beside the names,
    // and the folders' type reads in the interface language.
    void fileDialogColumnsShowWholeValues_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("folder"); // the type column of a folder
        QTest::newRow("English") << Language::English << u"Folder"_s;
        QTest::newRow("Russian") << Language::Russian << u"Папка"_s;
        QTest::newRow("Ukrainian") << Language::Ukrainian << u"Тека"_s;
        QTest::newRow("Chinese") << Language::Chinese << u"文件夹"_s;
        QTest::newRow("Lithuanian") << Language::Lithuanian << u"Aplankas"_s;
    }
    void fileDialogColumnsShowWholeValues()
    {
        QFETCH(Language, language);
        QFETCH(QString, folder);
        QtTranslations translations;
        translations.apply(language);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"a folder"_s));
        QVERIFY(writeFile(dir.filePath(u"Greeter.lvx"_s), QByteArray(12345, 'x')));

        bool checked = false;
        whenTheDialogIsUp([&](QFileDialog *dialog) {
            dialog->setViewMode(QFileDialog::Detail);
            auto *view = dialog->findChild<QTreeView *>(u"treeView"_s);
            QVERIFY(view);
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
            QHeaderView *header = view->header();
            const auto whole = [&] {
                for (int column = 1; column < header->count(); ++column) {
                    // The caption, then every value.
                    if (header->sectionSizeHint(column) > header->sectionSize(column))
                        return false;
                    for (int row = 0; row < 2; ++row) {
                        const QModelIndex index
                            = view->model()->index(row, column, view->rootIndex());
                        if (view->sizeHintForIndex(index).width() > header->sectionSize(column))
                            return false;
                    }
                }
                return header->length() <= view->viewport()->width();
            };
            QTRY_VERIFY(whole());
            QStringList types;
            for (int row = 0; row < 2; ++row)
                types.append(view->model()->index(row, 2, view->rootIndex()).data().toString());
            QVERIFY2(types.contains(folder), qPrintable(types.join(u", "_s)));
            checked = true;
        });
        WidgetUserInterface ui;
        QCOMPARE(ui.openFileName(u"Plugin source (*.lvx)"_s, dir.path()), QString());
        QVERIFY(checked);
    }

    // The Compile dialog's button names the command.
    void saveDialogTakesItsButtonCaption()
    {
        QTemporaryDir dir;
        QString accept;
        QString button;
        whenTheDialogIsUp([&](QFileDialog *dialog) {
            accept = dialog->labelText(QFileDialog::Accept);
            if (auto *box = dialog->findChild<QDialogButtonBox *>())
                button = box->button(QDialogButtonBox::Save)
                    ? box->button(QDialogButtonBox::Save)->text()
                    : box->buttons().constFirst()->text();
        });
        WidgetUserInterface ui;
        QCOMPARE(ui.saveFileName(u"Скомпилировать"_s, u"Плагин (*.phar)"_s,
                     dir.filePath(u"Greeter.phar"_s), u"Скомпилировать"_s),
            QString());
        QCOMPARE(accept, u"Скомпилировать"_s);
        QCOMPARE(button, u"Скомпилировать"_s);

        // Without a caption the dialog's own.
        whenTheDialogIsUp(
            [&](QFileDialog *dialog) { accept = dialog->labelText(QFileDialog::Accept); });
        QCOMPARE(
            ui.saveFileName(QString(), u"Plugin (*.phar)"_s, dir.filePath(u"x.phar"_s)), QString());
        QCOMPARE(accept, u"&Save"_s);
    }

    // The keys of the context menus' commands, in the interface language
    // where Qt's own translation leaves them English.
    void keyNamesAreTranslated_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("enter");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("up");
        QTest::newRow("English") << Language::English << u"Enter"_s << u"Del"_s << u"Ctrl+Up"_s;
        QTest::newRow("Russian") << Language::Russian << u"Ввод"_s << u"Удал"_s << u"Ctrl+Вверх"_s;
        QTest::newRow("Ukrainian")
            << Language::Ukrainian << u"Ввід"_s << u"Вилуч"_s << u"Ctrl+Вгору"_s;
        QTest::newRow("Chinese") << Language::Chinese << u"回车"_s << u"删除"_s << u"Ctrl+上方向"_s;
        QTest::newRow("Lithuanian")
            << Language::Lithuanian << u"Įvesti"_s << u"Šal"_s << u"Vald+Aukštyn"_s;
    }
    void keyNamesAreTranslated()
    {
        QFETCH(Language, language);
        QFETCH(QString, enter);
        QFETCH(QString, remove);
        QFETCH(QString, up);
        QtTranslations translations;
        translations.apply(language);
        QCOMPARE(QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText), enter);
        QCOMPARE(QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText),
            language == Language::English ? u"Enter"_s : enter);
        QCOMPARE(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText), remove);
        QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_Up).toString(QKeySequence::NativeText), up);
    }
};

QTEST_MAIN(TestUserInterface)
#include "test_userinterface.moc"
