#include "settings/ui/settingseditor.h"

#include "gui/pagestep.h"
#include "gui/userinterface.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "pluginbuild/plugincheck.h"
#include "pluginbuild/pluginfiles.h"
#include "project/project.h"
#include "settings/ui/choicedelegate.h"
#include "settings/ui/settingsgrid.h"
#include "settings/ui/typingdelegate.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QUndoStack>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

constexpr int RowHeight = 22;
constexpr int KeyColumnWidth = 130;

} // namespace

SettingsEditor::SettingsEditor(Project &project, QWidget *page)
    : QObject(page)
    , m_project(project)
    , m_grid(new SettingsGrid(PluginSettingCount, 2, page))
    , m_ok(new QPushButton(page))
    , m_cancel(new QPushButton(page))
    , m_typing(new TypingDelegate(m_grid))
    , m_undoStack(new QUndoStack(this))
{
    m_grid->setObjectName(u"ValueListEditor1"_s);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    // Seven rows fit above the OK and Cancel buttons, which float 170 pixels
    // below the grid's top.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setMinimumSectionSize(RowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setTabKeyNavigation(true);
    for (const PluginSettingField &field : PluginSettingFields) {
        // Keys, rows and their order are fixed; only values can be edited.
        auto *key = new QTableWidgetItem(pluginSettingCaption(field, &defaultLanguageString));
        key->setFlags(Qt::ItemIsEnabled);
        // Drawn as a fixed column, in the colours of the window around it.
        key->setBackground(m_grid->palette().window());
        key->setForeground(m_grid->palette().windowText());
        m_grid->setItem(field.row, 0, key);
        m_grid->setItem(field.row, SettingsGrid::ValueColumn, new QTableWidgetItem());
    }
    fitKeyColumn();
    m_grid->setItemDelegate(m_typing);
    connect(m_typing, &TypingDelegate::typed, this, &SettingsEditor::valuesChanged);
    connect(m_grid, &QTableWidget::itemChanged, this, &SettingsEditor::valuesChanged);
    // The load phase is picked, not typed; the cell keeps its text, and the
    // check still judges it.
    const int loadingRow = pluginSettingField(u"loading")->row;
    m_grid->setItemDelegateForRow(loadingRow, new ChoiceDelegate(loadPhases(), m_grid));
    m_grid->openPersistentEditor(valueItem(loadingRow));

    m_ok->setObjectName(u"sBitBtn1"_s);
    m_ok->setText(defaultLanguageString(u"btn1"));
    m_cancel->setObjectName(u"sBitBtn2"_s);
    m_cancel->setText(defaultLanguageString(u"btn2"));
    connect(m_ok, &QPushButton::clicked, this, [this] { runGuarded([this] { sBitBtn1Click(); }); });
    connect(
        m_cancel, &QPushButton::clicked, this, [this] { runGuarded([this] { sBitBtn2Click(); }); });
    connect(m_grid, &QTableWidget::itemChanged, this, &SettingsEditor::valueChanged);

    setPageShown(false);
}

void SettingsEditor::OpenPluginSettings()
{
    m_isOpen = true;
    setPageShown(true);
    showValues(PluginSettings::fromDocument(m_project.document));
    m_undoStack->clear();
    m_undoStack->setActive(true);
    m_grid->setFocus();
    Q_EMIT valuesChanged();
}

void SettingsEditor::ClosePluginSettings(bool save)
{
    m_isOpen = false;
    if (save)
        gridSettings().writeTo(m_project.document);
    setPageShown(false);
    m_undoStack->clear();
    m_undoStack->setActive(false);
    Q_EMIT valuesChanged();
}

void SettingsEditor::sBitBtn1Click() { commit(); }

bool SettingsEditor::commit()
{
    takeTypedValue();
    const PluginSettings settings = gridSettings();
    if (runSettingsChecks(settings, userInterface()))
        return false;
    // What PocketMine would refuse is told, but the typing is stored anyway:
    // Compile refuses until it is fixed, checking the same events.
    const QList<PluginProblem> problems = checkPlugin(settings, pluginEvents(m_project.document));
    if (refusesPlugin(problems))
        userInterface().message(refusalMessage(problems, u"chck24"));
    ClosePluginSettings(true);
    return true;
}

void SettingsEditor::sBitBtn2Click()
{
    if (!hasConfigError(m_project.document, userInterface()))
        ClosePluginSettings(false);
}

void SettingsEditor::UpdateStringsLanguage()
{
    m_ok->setText(languageString(u"btn1"));
    m_cancel->setText(languageString(u"btn2"));
    for (const PluginSettingField &field : PluginSettingFields) {
        if (!field.captionKey.isEmpty())
            m_grid->item(field.row, 0)->setText(languageString(field.captionKey));
    }
    fitKeyColumn();
}

bool SettingsEditor::hasUncommittedEdits()
{
    if (!m_isOpen)
        return false;
    takeTypedValue();
    return gridSettings() != PluginSettings::fromDocument(m_project.document);
}

QString SettingsEditor::value(QStringView attribute) const
{
    const PluginSettingField *field = pluginSettingField(attribute);
    return field ? valueItem(field->row)->text() : QString();
}

bool SettingsEditor::setValue(QStringView attribute, const QString &value)
{
    const PluginSettingField *field = pluginSettingField(attribute);
    if (!field)
        return false;
    valueItem(field->row)->setText(value);
    return true;
}

PluginSettings SettingsEditor::gridSettings() const
{
    PluginSettings settings;
    for (const PluginSettingField &field : PluginSettingFields)
        settings.*field.member = valueItem(field.row)->text();
    return settings;
}

PluginSettings SettingsEditor::currentSettings() const
{
    PluginSettings settings = gridSettings();
    if (const std::optional<TypingDelegate::Typing> typing = m_typing->typing()) {
        for (const PluginSettingField &field : PluginSettingFields) {
            if (field.row == typing->row)
                settings.*field.member = typing->text;
        }
    }
    return settings;
}

void SettingsEditor::undo()
{
    takeTypedValue();
    m_undoStack->undo();
}

void SettingsEditor::redo()
{
    takeTypedValue();
    m_undoStack->redo();
}

void SettingsEditor::valueChanged(const QTableWidgetItem *item)
{
    if (m_restoring || !m_isOpen || item->column() != SettingsGrid::ValueColumn)
        return;
    const PluginSettings before = m_stepValues;
    const PluginSettings after = gridSettings();
    if (after == before)
        return;
    m_stepValues = after;
    const int row = item->row();
    const QString name
        = setTextIntoVarInString(languageString(u"step1"), u"name"_s, m_grid->item(row, 0)->text());
    m_undoStack->push(new PageStep(
        name, [this, before, row] { restoreValues(before, row); },
        [this, after, row] { restoreValues(after, row); }));
}

void SettingsEditor::restoreValues(const PluginSettings &values, int row)
{
    m_restoring = true;
    // An open editor goes before its cell changes under it; what it held is
    // replaced below.
    m_grid->setCurrentIndex(QModelIndex());
    showValues(values);
    m_grid->setCurrentCell(row, SettingsGrid::ValueColumn);
}

void SettingsEditor::showValues(const PluginSettings &values)
{
    m_restoring = true;
    for (const PluginSettingField &field : PluginSettingFields)
        valueItem(field.row)->setText(values.*field.member);
    m_restoring = false;
    m_stepValues = values;
}

QTableWidgetItem *SettingsEditor::valueItem(int row) const
{
    return m_grid->item(row, SettingsGrid::ValueColumn);
}

void SettingsEditor::fitKeyColumn()
{
    // Wider only where a language's captions need it.
    const int needed = static_cast<QAbstractItemView *>(m_grid)->sizeHintForColumn(0);
    m_grid->setColumnWidth(0, std::max(KeyColumnWidth, needed));
}

void SettingsEditor::takeTypedValue()
{
    // Leaving the current cell stores what its open editor holds.
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid()) {
        m_grid->setCurrentIndex(QModelIndex());
        m_grid->setCurrentIndex(current);
    }
}

void SettingsEditor::setPageShown(bool shown)
{
    for (QWidget *widget : { static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_ok),
             static_cast<QWidget *>(m_cancel) }) {
        widget->setEnabled(shown);
        widget->setVisible(shown);
    }
}

} // namespace Lumavane
