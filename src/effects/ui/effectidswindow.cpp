#include "effects/ui/effectidswindow.h"

#include "events/effects.h"
#include "gui/picture.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

enum Column { IdColumn, NameColumn, PocketMineColumn, ColumnCount };

// A row knows its effect by index into EffectTable.
constexpr int EffectRole = Qt::UserRole;

const EffectEntry &effectOf(const QTreeWidgetItem *row)
{
    return EffectTable[std::size_t(row->data(IdColumn, EffectRole).toInt())];
}

} // namespace

EffectIdsWindow::EffectIdsWindow(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMaximizeButtonHint)
    , m_filter(new QLineEdit(this))
    , m_effects(new QTreeWidget(this))
    , m_copy(new QPushButton(this))
    , m_status(new QLabel(this))
{
    setObjectName(u"EffectIds"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);

    m_filter->setObjectName(u"filter"_s);
    m_filter->setClearButtonEnabled(true);
    layout->addWidget(m_filter);

    m_effects->setObjectName(u"effects"_s);
    m_effects->setColumnCount(ColumnCount);
    m_effects->setRootIsDecorated(false);
    m_effects->setUniformRowHeights(true);
    m_effects->setAlternatingRowColors(true);
    m_effects->setAllColumnsShowFocus(true);
    m_effects->setSelectionMode(QAbstractItemView::SingleSelection);
    m_effects->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_effects->header()->setSectionsMovable(false);
    m_effects->header()->setStretchLastSection(false);
    m_effects->header()->setSectionResizeMode(IdColumn, QHeaderView::ResizeToContents);
    m_effects->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_effects->header()->setSectionResizeMode(PocketMineColumn, QHeaderView::ResizeToContents);
    for (std::size_t i = 0; i < EffectTable.size(); ++i) {
        auto *row = new QTreeWidgetItem(m_effects);
        row->setData(IdColumn, EffectRole, int(i));
        row->setText(IdColumn, QString::number(EffectTable[i].id));
        row->setTextAlignment(IdColumn, Qt::AlignRight | Qt::AlignVCenter);
        row->setText(PocketMineColumn, EffectTable[i].pocketMineName.toString());
    }
    m_effects->installEventFilter(this);
    layout->addWidget(m_effects, 1);

    auto *bottom = new QHBoxLayout;
    m_status->setObjectName(u"copyStatus"_s);
    m_status->setWordWrap(true);
    // A long note wraps: a copy does not change the size the user gave.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(m_status, 1);
    m_copy->setObjectName(u"copy"_s);
    m_copy->setIcon(pictureIcon(u"copy"));
    // Enter copies once, where it is typed, and not again as the default button.
    m_copy->setAutoDefault(false);
    bottom->addWidget(m_copy);
    layout->addLayout(bottom);

    connect(m_filter, &QLineEdit::textChanged, this, &EffectIdsWindow::applyFilter);
    connect(m_filter, &QLineEdit::returnPressed, this, &EffectIdsWindow::copyChosen);
    connect(m_effects, &QTreeWidget::itemSelectionChanged, this, &EffectIdsWindow::chosenChanged);
    connect(m_effects, &QTreeWidget::itemDoubleClicked, this, &EffectIdsWindow::copyChosen);
    connect(m_copy, &QPushButton::clicked, this, &EffectIdsWindow::copyChosen);

    m_effects->setCurrentItem(m_effects->topLevelItem(0));
    resize(460, 520);
    applyLanguage();
    m_filter->setFocus();
}

void EffectIdsWindow::applyLanguage()
{
    setWindowTitle(languageString(u"ttl6"));
    m_effects->setHeaderLabels(
        { languageString(u"clmn1"), languageString(u"clmn2"), languageString(u"clmn3") });
    for (int i = 0; i < m_effects->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_effects->topLevelItem(i);
        row->setText(NameColumn, effectName(effectOf(row)));
    }
    m_filter->setPlaceholderText(languageString(u"vls4"));
    m_filter->setToolTip(m_filter->placeholderText());
    m_copy->setText(languageString(u"btn18"));
    // A note of the language before would stay until the next copy.
    m_status->clear();
    // The names it matches have changed.
    applyFilter();
}

void EffectIdsWindow::copyChosen()
{
    const QTreeWidgetItem *row = chosenRow();
    if (!row)
        return;
    const EffectEntry &effect = effectOf(row);
    const QString id = QString::number(effect.id);
    QGuiApplication::clipboard()->setText(id);
    m_status->setText(
        setTextIntoVarInString(setTextIntoVarInString(languageString(u"msg24"), u"id"_s, id),
            u"name"_s, effectName(effect)));
}

int EffectIdsWindow::chosenId() const
{
    const QTreeWidgetItem *row = chosenRow();
    return row ? effectOf(row).id : 0;
}

void EffectIdsWindow::applyFilter()
{
    QTreeWidgetItem *firstShown = nullptr;
    for (int i = 0; i < m_effects->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_effects->topLevelItem(i);
        row->setHidden(!effectMatches(effectOf(row), m_filter->text()));
        if (!firstShown && !row->isHidden())
            firstShown = row;
    }
    // Something shown is always chosen, so that Enter in the filter copies it.
    if (chosenRow())
        return;
    if (firstShown) {
        m_effects->setCurrentItem(firstShown);
    } else {
        m_effects->clearSelection();
        m_effects->setCurrentItem(nullptr);
    }
    chosenChanged();
}

void EffectIdsWindow::chosenChanged()
{
    m_copy->setEnabled(chosenRow() != nullptr);
    m_status->clear();
}

bool EffectIdsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a row copies, and stops there: the dialog would go on to its
    // default button.
    if (watched == m_effects && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            copyChosen();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QTreeWidgetItem *EffectIdsWindow::chosenRow() const
{
    const QList<QTreeWidgetItem *> selected = m_effects->selectedItems();
    if (selected.isEmpty() || selected.constFirst()->isHidden())
        return nullptr;
    return selected.constFirst();
}

} // namespace Lumavane
