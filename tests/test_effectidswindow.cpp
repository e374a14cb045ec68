#include "effects/ui/effectidswindow.h"

#include "events/effects.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

namespace {

QList<int> shownIds(const EffectIdsWindow &window)
{
    QList<int> ids;
    for (int i = 0; i < window.effects()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = window.effects()->topLevelItem(i);
        if (!row->isHidden())
            ids.append(row->text(0).toInt());
    }
    return ids;
}

QTreeWidgetItem *rowOf(const EffectIdsWindow &window, int id)
{
    for (int i = 0; i < window.effects()->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = window.effects()->topLevelItem(i);
        if (row->text(0).toInt() == id)
            return row;
    }
    return nullptr;
}

// Typed key by key, as a user types; QTest types no more than Latin-1 itself.
void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QString confirmation(int id)
{
    return setTextIntoVarInString(
        setTextIntoVarInString(languageString(u"msg24"), u"id"_s, QString::number(id)), u"name"_s,
        effectName(*effectById(id)));
}

// The built-in translation in force until the guard goes.
auto useLanguage(Language language)
{
    LanguageFile = std::make_unique<IniFile>();
    LanguageFile->parse(builtInLanguageFile(language));
    GetStringsLanguage();
    return qScopeGuard([] {
        LanguageFile.reset();
        GetStringsLanguage();
    });
}

} // namespace

class TestEffectIdsWindow : public QObject
{
    Q_OBJECT

private:
    static void show(EffectIdsWindow &window)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    static void click(QTreeWidget *list, QTreeWidgetItem *row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    }

private Q_SLOTS:
    void initTestCase() { GetStringsLanguage(); } // the built-in defaults
    void init() { QGuiApplication::clipboard()->setText(u"old"_s); }

    void listsEveryEffect()
    {
        EffectIdsWindow window;
        show(window);
        QTreeWidget *list = window.effects();
        QCOMPARE(list->topLevelItemCount(), EffectCount);
        QCOMPARE(list->headerItem()->text(0), u"ID"_s);
        QCOMPARE(list->headerItem()->text(1), u"Эффект"_s);
        QCOMPARE(list->headerItem()->text(2), u"Имя в PocketMine"_s);
        for (int i = 0; i < EffectCount; ++i) {
            const QTreeWidgetItem *row = list->topLevelItem(i);
            QCOMPARE(row->text(0), QString::number(EffectTable[i].id));
            QCOMPARE(row->text(1), effectName(EffectTable[i]));
            QCOMPARE(row->text(2), EffectTable[i].pocketMineName.toString());
            QVERIFY(!row->isHidden());
        }
        QCOMPARE(rowOf(window, 8)->text(1), u"Прыгучесть"_s);
        QCOMPARE(rowOf(window, 8)->text(2), u"jump_boost"_s);
        QCOMPARE(window.windowTitle(), u"ID MCPE эффектов"_s);
        QCOMPARE(window.copyButton()->text(), u"Скопировать ID"_s);
        QCOMPARE(window.filter()->placeholderText(), defaultLanguageString(u"vls4"));
        // The typing goes to the filter from the start.
        QCOMPARE(QApplication::focusWidget(), window.filter());
    }

    void copiesTheFirstRightAfterOpening()
    {
        EffectIdsWindow window;
        show(window);
        QCOMPARE(window.chosenId(), 1);
        QVERIFY(window.copyStatus()->text().isEmpty());
        QTest::mouseClick(window.copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"1"_s);
        QCOMPARE(window.copyStatus()->text(), u"ID 1 (Скорость) скопирован в буфер обмена."_s);
        QVERIFY(window.copyStatus()->isVisible());
    }

    void copiesTheChosenRow_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("how");
        for (const char *how : { "button", "double-click", "Enter on the row" }) {
            for (const int id : { 8, 25, 30 })
                QTest::addRow("%s, %d", how, id) << id << QString::fromLatin1(how);
        }
    }
    void copiesTheChosenRow()
    {
        QFETCH(int, id);
        QFETCH(QString, how);
        EffectIdsWindow window;
        show(window);
        QTreeWidget *list = window.effects();
        QTreeWidgetItem *row = rowOf(window, id);
        list->scrollToItem(row);
        click(list, row);
        QCOMPARE(window.chosenId(), id);
        if (how == u"button") {
            QTest::mouseClick(window.copyButton(), Qt::LeftButton);
        } else if (how == u"double-click") {
            QTest::mouseDClick(
                list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        } else {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::number(id));
        QCOMPARE(window.copyStatus()->text(), confirmation(id));
        // It stays open, with the same choice.
        QVERIFY(window.isVisible());
        QCOMPARE(window.chosenId(), id);

        // Another choice takes the note away.
        click(list, rowOf(window, id == 8 ? 9 : 8));
        QVERIFY(window.copyStatus()->text().isEmpty());
    }

    void filterShowsWhatMatches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("id") << u"30"_s << QList<int> { 30 };
        QTest::newRow("part of ids")
            << u"1"_s << QList<int> { 1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21 };
        QTest::newRow("name, other case") << u"отравление"_s << QList<int> { 19, 25 };
        QTest::newRow("PocketMine name") << u"FIRE_res"_s << QList<int> { 12 };
        QTest::newRow("PocketMine name with a blank") << u"night vision"_s << QList<int> { 16 };
        QTest::newRow("nothing") << u"zzz"_s << QList<int>();
    }
    void filterShowsWhatMatches()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, shown);
        EffectIdsWindow window;
        show(window);
        type(window.filter(), text);
        QCOMPARE(shownIds(window), shown);
        // The first row shown is chosen; with none, there is nothing to copy.
        QCOMPARE(window.chosenId(), shown.isEmpty() ? 0 : shown.constFirst());
        QCOMPARE(window.copyButton()->isEnabled(), !shown.isEmpty());

        // Enter in the filter copies the choice, once, and keeps the window open.
        QTest::keyClick(window.filter(), Qt::Key_Return);
        QVERIFY(window.isVisible());
        if (shown.isEmpty()) {
            QCOMPARE(QGuiApplication::clipboard()->text(), u"old"_s);
            QVERIFY(window.copyStatus()->text().isEmpty());
        } else {
            QCOMPARE(QGuiApplication::clipboard()->text(), QString::number(shown.constFirst()));
            QCOMPARE(window.copyStatus()->text(), confirmation(shown.constFirst()));
        }

        // Emptied, it shows them all again.
        window.filter()->clear();
        QCOMPARE(shownIds(window).size(), EffectCount);
        QVERIFY(window.copyButton()->isEnabled());
    }

    void filterKeepsAChoiceItShows()
    {
        EffectIdsWindow window;
        show(window);
        QTreeWidget *list = window.effects();
        list->scrollToItem(rowOf(window, 25));
        click(list, rowOf(window, 25));
        type(window.filter(), u"poison"_s);
        QCOMPARE(shownIds(window), QList<int>({ 19, 25 }));
        QCOMPARE(window.chosenId(), 25);
        QTest::keyClick(window.filter(), Qt::Key_Return);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"25"_s);
    }

    void followsTheLanguage_data() { addLanguageRows(); }
    void followsTheLanguage()
    {
        QFETCH(Language, language);
        EffectIdsWindow window;
        show(window);
        type(window.filter(), u"Скорость"_s);
        QTest::mouseClick(window.copyButton(), Qt::LeftButton);
        QVERIFY(!window.copyStatus()->text().isEmpty());

        const auto defaults = useLanguage(language);
        window.applyLanguage();
        QCOMPARE(window.windowTitle(), languageString(u"ttl6"));
        const QTreeWidgetItem *header = window.effects()->headerItem();
        QCOMPARE(header->text(0), languageString(u"clmn1"));
        QCOMPARE(header->text(1), languageString(u"clmn2"));
        QCOMPARE(header->text(2), languageString(u"clmn3"));
        for (int i = 0; i < EffectCount; ++i)
            QCOMPARE(window.effects()->topLevelItem(i)->text(1), effectName(EffectTable[i]));
        QCOMPARE(window.filter()->placeholderText(), languageString(u"vls4"));
        QCOMPARE(window.copyButton()->text(), languageString(u"btn18"));
        // The note of the language before is gone.
        QVERIFY(window.copyStatus()->text().isEmpty());
        // The filter reads the new names.
        QCOMPARE(shownIds(window), language == Language::Russian ? QList<int> { 1 } : QList<int>());
        window.filter()->setText(effectName(*effectById(16)));
        QCOMPARE(shownIds(window), QList<int> { 16 });
        QTest::mouseClick(window.copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"16"_s);
        QCOMPARE(window.copyStatus()->text(), confirmation(16));
    }

    void englishCaptions()
    {
        const auto defaults = useLanguage(Language::English);
        EffectIdsWindow window;
        show(window);
        QCOMPARE(window.windowTitle(), u"MCPE effect IDs"_s);
        QCOMPARE(rowOf(window, 8)->text(1), u"Jump Boost"_s);
        QCOMPARE(window.effects()->headerItem()->text(2), u"PocketMine name"_s);
        type(window.filter(), u"dark"_s);
        QTest::keyClick(window.filter(), Qt::Key_Enter);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"30"_s);
        QCOMPARE(window.copyStatus()->text(), u"ID 30 (Darkness) was copied to the clipboard."_s);
    }

    void hidingKeepsSizeFilterAndChoice()
    {
        EffectIdsWindow window;
        show(window);
        window.resize(611, 433);
        type(window.filter(), u"boost"_s);
        click(window.effects(), rowOf(window, 21));
        window.close();
        QVERIFY(!window.isVisible());
        show(window);
        QCOMPARE(window.size(), QSize(611, 433));
        QCOMPARE(window.filter()->text(), u"boost"_s);
        QCOMPARE(shownIds(window), QList<int>({ 8, 21 }));
        QCOMPARE(window.chosenId(), 21);
        // The user may make it larger or smaller, unlike the text format window.
        QVERIFY(window.minimumSize() != window.maximumSize());
    }

    void aLongNoteKeepsTheSize()
    {
        EffectIdsWindow window;
        show(window);
        setLanguageString(u"msg24", QString(400, u'w') + u" {id} {name}"_s);
        const auto defaults = qScopeGuard([] { GetStringsLanguage(); });
        const QSize before = window.size();
        QTest::mouseClick(window.copyButton(), Qt::LeftButton);
        QVERIFY(window.copyStatus()->text().startsWith(u"www"_s));
        window.layout()->activate();
        QCOMPARE(window.size(), before);
    }

    void wearsTheSkin()
    {
        // The skin as the program lays it out, as its style sheet.
        const QByteArray skin
            = readFile(QStringLiteral(LUMAVANE_TEST_DATA "/../../resources/design.qss"));
        QVERIFY(!skin.isEmpty());
        qApp->setStyleSheet(QString::fromUtf8(skin));
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        EffectIdsWindow window;
        show(window);
        const QImage image = window.grab().toImage();
        // The skin's window colour in the margin, its header colour beside a caption.
        QCOMPARE(QColor(image.pixel(3, 3)), QColor(0xee, 0xf1, 0xf4));
        const QHeaderView *header = window.effects()->header();
        const QPoint besideCaption = header->mapTo(&window,
            QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) - 3,
                header->height() / 2));
        QCOMPARE(QColor(image.pixel(besideCaption)), QColor(0xf2, 0xf5, 0xf7));
    }
};

QTEST_MAIN(TestEffectIdsWindow)
#include "test_effectidswindow.moc"
