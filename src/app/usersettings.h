#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace Lumavane {

// The main window's place: its frame in its normal state, and whether it
// was maximized.
struct WindowPlace
{
    QRect frame;
    bool maximized = false;
};

// What the program remembers between runs in the user's settings, an INI
// file of QSettings in the user's config folder: the main window's place,
// the widths its captions were last measured at and, for each project
// file, the archive it was last compiled to. Without a config folder
// nothing is remembered.
class UserSettings
{
public:
    // Lumavane.conf in userConfigDirectory(); empty when there is none.
    static QString defaultPath();

    explicit UserSettings(QString path = defaultPath());
    QString path() const { return m_path; }

    std::optional<WindowPlace> windowPlace() const;
    // The widths last remembered for key, the key of what they were
    // measured from; empty when they were measured from something else.
    QList<int> measuredWidths(const QString &key) const;
    // The compile target last chosen for the project file at projectPath;
    // empty when none is remembered.
    QString compileTarget(const QString &projectPath) const;

    // False when the settings file could not be written.
    bool setWindowPlace(const WindowPlace &place);
    bool setMeasuredWidths(const QString &key, const QList<int> &widths);
    // Keeps the targets of the projects compiled last, newest first.
    bool setCompileTarget(const QString &projectPath, const QString &target);

private:
    QString m_path;
};

} // namespace Lumavane
