#include "settings/settingseditor.h"

#include "gui/userinterface.h"
#include "i18n/languagestrings.h"
#include "project/project.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <array>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

constexpr int RowCount = 7;
constexpr int ApiRow = 3;
constexpr int RowHeight = 22;
const auto ApiCaption = u"API"_s;

// The language key of each row's caption; the "API" row has a fixed one.
constexpr std::array<QStringView, RowCount> CaptionKeys = {
    u"cnfg1",
    u"cnfg2",
    u"cnfg3",
    u"",
    u"cnfg4",
    u"cnfg5",
    u"cnfg6",
};

QString captionOf(QStringView key) { return key.isEmpty() ? ApiCaption : languageString(key); }

// The caption texts the form is made with, before any language is applied.
QString formCaption(int row)
{
    const QStringView key = CaptionKeys[row];
    return key.isEmpty() ? ApiCaption : defaultLanguageString(key);
}

} // namespace

SettingsEditor::SettingsEditor(Project &project, EditorMode &window, QWidget *page)
    : QObject(page)
    , m_project(project)
    , m_window(window)
    , m_grid(new QTableWidget(RowCount, 2, page))
    , m_ok(new QPushButton(page))
    , m_cancel(new QPushButton(page))
{
    m_grid->setObjectName(u"ValueListEditor1"_s);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_grid->setColumnWidth(0, 130);
    // Seven rows fit above the OK and Cancel buttons, which float 170 pixels
    // below the grid's top.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setMinimumSectionSize(RowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setTabKeyNavigation(true);
    for (int row = 0; row < RowCount; ++row) {
        // Keys, rows and their order are fixed; only values can be edited.
        auto *key = new QTableWidgetItem(formCaption(row));
        key->setFlags(Qt::ItemIsEnabled);
        // Drawn as a fixed column, in the colours of the window around it.
        key->setBackground(m_grid->palette().window());
        key->setForeground(m_grid->palette().windowText());
        m_grid->setItem(row, 0, key);
        m_grid->setItem(row, 1, new QTableWidgetItem());
    }

    m_ok->setObjectName(u"sBitBtn1"_s);
    m_ok->setText(defaultLanguageString(u"btn1"));
    m_cancel->setObjectName(u"sBitBtn2"_s);
    m_cancel->setText(defaultLanguageString(u"btn2"));
    connect(m_ok, &QPushButton::clicked, this, [this] { runGuarded([this] { sBitBtn1Click(); }); });
    connect(
        m_cancel, &QPushButton::clicked, this, [this] { runGuarded([this] { sBitBtn2Click(); }); });

    setPageShown(false);
}

void SettingsEditor::OpenPluginSettings()
{
    m_window = EditorMode::Settings;
    m_project.document.makeReady();
    setPageShown(true);
    ProjectDocument &document = m_project.document;
    setValue(languageString(u"cnfg1"), document.setting(u"name"_s));
    setValue(languageString(u"cnfg4"), document.setting(u"creator"_s));
    setValue(languageString(u"cnfg3"), document.setting(u"version"_s));
    setValue(languageString(u"cnfg6"), document.setting(u"site"_s));
    setValue(ApiCaption, document.setting(u"api"_s));
    setValue(languageString(u"cnfg5"), document.setting(u"loading"_s));
    setValue(languageString(u"cnfg2"), document.setting(u"main"_s));
    m_grid->setFocus();
}

void SettingsEditor::ClosePluginSettings(bool save)
{
    m_window = EditorMode::None;
    if (save) {
        ProjectDocument &document = m_project.document;
        document.makeReady();
        document.setSetting(u"name"_s, value(languageString(u"cnfg1")));
        document.setSetting(u"creator"_s, value(languageString(u"cnfg4")));
        document.setSetting(u"version"_s, value(languageString(u"cnfg3")));
        document.setSetting(u"site"_s, value(languageString(u"cnfg6")));
        document.setSetting(u"api"_s, value(ApiCaption));
        document.setSetting(u"loading"_s, value(languageString(u"cnfg5")));
        document.setSetting(u"main"_s, value(languageString(u"cnfg2")));
    }
    setPageShown(false);
}

void SettingsEditor::sBitBtn1Click()
{
    if (!runSettingsChecks(gridSettings(), userInterface()))
        ClosePluginSettings(true);
}

void SettingsEditor::sBitBtn2Click()
{
    m_project.document.makeReady();
    if (!hasConfigError(m_project.document, userInterface()))
        ClosePluginSettings(false);
}

void SettingsEditor::UpdateStringsLanguage()
{
    for (int row = 0; row < RowCount; ++row) {
        if (row != ApiRow)
            m_grid->item(row, 0)->setText(captionOf(CaptionKeys[row]));
    }
}

QString SettingsEditor::value(const QString &caption) const
{
    const int row = rowOf(caption);
    return row < 0 ? QString() : m_grid->item(row, 1)->text();
}

bool SettingsEditor::setValue(const QString &caption, const QString &value)
{
    const int row = rowOf(caption);
    if (row < 0)
        return false;
    m_grid->item(row, 1)->setText(value);
    return true;
}

PluginSettings SettingsEditor::gridSettings() const
{
    PluginSettings settings;
    settings.name = value(languageString(u"cnfg1"));
    settings.main = value(languageString(u"cnfg2"));
    settings.version = value(languageString(u"cnfg3"));
    settings.api = value(ApiCaption);
    settings.creator = value(languageString(u"cnfg4"));
    settings.loading = value(languageString(u"cnfg5"));
    settings.site = value(languageString(u"cnfg6"));
    return settings;
}

int SettingsEditor::rowOf(const QString &caption) const
{
    for (int row = 0; row < RowCount; ++row) {
        if (m_grid->item(row, 0)->text() == caption)
            return row;
    }
    return -1;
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
