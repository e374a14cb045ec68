#pragma once

#include "codeview/pluginpreview.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QTabWidget;
class QTimer;

namespace Lumavane {

class CodeEditor;

// How soon the view follows a change, once the changes pause.
inline constexpr int CodeViewRefreshMs = 200;

// The plugin view: plugin.yml and the main class as the next Compile would
// write them, live and read-only, one tab each; above them what the plugin
// check says. Non-modal; closing it only hides it. Nothing is written.
class CodeViewWindow : public QDialog
{
    Q_OBJECT
public:
    // What the plugin is made of now, the open page's edits included.
    using Source = std::function<PluginSource()>;

    explicit CodeViewWindow(QWidget *parent = nullptr);

    void setSource(Source source);
    // What the source reads may have changed: the view follows once the
    // changes pause for CodeViewRefreshMs, or when it is shown again.
    void sourceChanged();
    // Makes the files again now.
    void refresh();

    // What is selected in the event script editor: its method, or one of its
    // actions (position from 0), is marked in the class tab and scrolled to;
    // an empty id marks nothing.
    void showSelection(const QString &eventId, int action = -1);

    // The title (ttl5), the tabs' hints (pgs3, pgs4) and the check's
    // messages in the current language.
    void applyLanguage();

    const PluginPreview &preview() const { return m_preview; }
    CodeEditor *pluginYmlView() const { return m_pluginYml; }
    CodeEditor *mainClassView() const { return m_mainClass; }
    QTabWidget *tabs() const { return m_tabs; }
    // The check's messages; hidden while it has none.
    QLabel *problems() const { return m_problems; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPreview();
    void showProblems();
    // intoView: the class tab comes to the front and the mark into view.
    void applyMark(bool intoView);

    Source m_source;
    PluginPreview m_preview;
    bool m_stale = true; // changed while hidden
    QString m_selectedEvent;
    int m_selectedAction = -1;
    QLabel *m_problems;
    QTabWidget *m_tabs;
    CodeEditor *m_pluginYml;
    CodeEditor *m_mainClass;
    QTimer *m_refreshTimer;
};

} // namespace Lumavane
