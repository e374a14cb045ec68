#include "app/usersettings.h"

#include "common/programdirectory.h"

#include <QDir>
#include <QList>
#include <QSettings>

#include <utility>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

// Enough for the projects a user works on; older ones are forgotten.
constexpr qsizetype RememberedTargets = 64;

const QString WindowFrame = u"MainWindow/frame"_s;
const QString WindowMaximized = u"MainWindow/maximized"_s;
const QString WidthsKey = u"MainWindow/widthsKey"_s;
const QString Widths = u"MainWindow/widths"_s;
const QString Targets = u"CompileTargets"_s;
const QString TargetProject = u"project"_s;
const QString TargetArchive = u"target"_s;

struct Target
{
    QString project;
    QString archive;
};

QList<Target> readTargets(QSettings &settings)
{
    QList<Target> targets;
    const int count = settings.beginReadArray(Targets);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        targets.append(
            { settings.value(TargetProject).toString(), settings.value(TargetArchive).toString() });
    }
    settings.endArray();
    return targets;
}

// The project's file as it is compared: one spelling for one file.
QString projectKey(const QString &projectPath)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(projectPath));
}

bool written(QSettings &settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

QString UserSettings::defaultPath()
{
    const QString folder = userConfigDirectory();
    return folder.isEmpty() ? QString() : folder + u"Lumavane.conf"_s;
}

UserSettings::UserSettings(QString path)
    : m_path(std::move(path))
{
}

std::optional<WindowPlace> UserSettings::windowPlace() const
{
    if (m_path.isEmpty())
        return std::nullopt;
    const QSettings settings(m_path, QSettings::IniFormat);
    const QRect frame = settings.value(WindowFrame).toRect();
    if (!frame.isValid())
        return std::nullopt;
    return WindowPlace { frame, settings.value(WindowMaximized).toBool() };
}

bool UserSettings::setWindowPlace(const WindowPlace &place)
{
    if (m_path.isEmpty())
        return true;
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(WindowFrame, place.frame);
    settings.setValue(WindowMaximized, place.maximized);
    return written(settings);
}

QList<int> UserSettings::measuredWidths(const QString &key) const
{
    if (m_path.isEmpty())
        return {};
    const QSettings settings(m_path, QSettings::IniFormat);
    if (settings.value(WidthsKey).toString() != key)
        return {};
    QList<int> widths;
    for (const QString &text : settings.value(Widths).toStringList()) {
        bool ok = false;
        const int width = text.toInt(&ok);
        // A hand-edited file: nothing rather than a width no control can have.
        if (!ok || width <= 0)
            return {};
        widths.append(width);
    }
    return widths;
}

bool UserSettings::setMeasuredWidths(const QString &key, const QList<int> &widths)
{
    if (m_path.isEmpty())
        return true;
    QSettings settings(m_path, QSettings::IniFormat);
    QStringList texts;
    for (const int width : widths)
        texts.append(QString::number(width));
    settings.setValue(WidthsKey, key);
    settings.setValue(Widths, texts);
    return written(settings);
}

QString UserSettings::compileTarget(const QString &projectPath) const
{
    if (m_path.isEmpty() || projectPath.isEmpty())
        return {};
    QSettings settings(m_path, QSettings::IniFormat);
    const QString key = projectKey(projectPath);
    for (const Target &target : readTargets(settings)) {
        if (target.project == key)
            return target.archive;
    }
    return {};
}

bool UserSettings::setCompileTarget(const QString &projectPath, const QString &target)
{
    if (m_path.isEmpty() || projectPath.isEmpty())
        return true;
    QSettings settings(m_path, QSettings::IniFormat);
    const QString key = projectKey(projectPath);
    QList<Target> targets = readTargets(settings);
    targets.removeIf([&key](const Target &each) { return each.project == key; });
    targets.prepend({ key, target });
    if (targets.size() > RememberedTargets)
        targets.resize(RememberedTargets);
    settings.remove(Targets);
    settings.beginWriteArray(Targets, int(targets.size()));
    for (int i = 0; i < targets.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(TargetProject, targets.at(i).project);
        settings.setValue(TargetArchive, targets.at(i).archive);
    }
    settings.endArray();
    return written(settings);
}

} // namespace Lumavane
