#pragma once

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
// file of QSettings in the user's config folder: the main window's place
// and, for each project file, the archive it was last compiled to. Without
// a config folder nothing is remembered.
class UserSettings
{
public:
    // Lumavane.conf in userConfigDirectory(); empty when there is none.
    static QString defaultPath();

    explicit UserSettings(QString path = defaultPath());
    QString path() const { return m_path; }

    std::optional<WindowPlace> windowPlace() const;
    // The compile target last chosen for the project file at projectPath;
    // empty when none is remembered.
    QString compileTarget(const QString &projectPath) const;

    // False when the settings file could not be written.
    bool setWindowPlace(const WindowPlace &place);
    // Keeps the targets of the projects compiled last, newest first.
    bool setCompileTarget(const QString &projectPath, const QString &target);

private:
    QString m_path;
};

} // namespace Lumavane
