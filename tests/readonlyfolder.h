#pragma once

// Folders that the test process cannot write, as an installed program's
// folder is for its user. Permissions do not bind root, under which the
// tests run in CI, so root gets the immutable attribute instead, which
// stops root too (ext4, xfs and btrfs have it).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/fsuid.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace TestSupport {

class ReadOnlyFolder
{
public:
    enum class Scope {
        Everything,
        // The folders only: they take no new file, while their files stay
        // writable, as a shared folder with the user's own files in it.
        Folders,
    };

    // Makes root and everything in it read-only; check isReadOnly().
    explicit ReadOnlyFolder(const QString &root, Scope scope = Scope::Everything)
    {
        const QDir::Filters entries = scope == Scope::Folders ? QDir::Dirs : QDir::AllEntries;
        QDirIterator it(root, entries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!QFileInfo(path).isSymLink())
                m_paths.prepend(path);
        }
        m_paths.append(root); // the folders last, once their entries are done
        for (const QString &path : m_paths) {
            if (!setReadOnly(path, true)) {
                m_reason = QStringLiteral("cannot make %1 read-only: as root this needs a file "
                                          "system with the immutable attribute; as another "
                                          "user, a folder of one's own")
                               .arg(path);
                return;
            }
        }
        QFile probe(root + QStringLiteral("/.probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            m_reason = QStringLiteral("%1 stays writable for this user").arg(root);
        }
    }
    ~ReadOnlyFolder()
    {
        for (const QString &path : m_paths)
            setReadOnly(path, false);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool isReadOnly() const { return m_reason.isEmpty(); }
    // Why it could not be made read-only: the message of a skipped test.
    QString reason() const { return m_reason; }

private:
    static bool setReadOnly(const QString &path, bool readOnly)
    {
        if (geteuid() != 0) {
            QFile::Permissions permissions = QFile::permissions(path);
            const QFile::Permissions write
                = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
            return QFile::setPermissions(
                path, readOnly ? permissions & ~write : permissions | QFile::WriteOwner);
        }
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = readOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QStringList m_paths;
    QString m_reason;
};

// Runs the file accesses of a scope as the unprivileged user "nobody" when
// the tests run as root: only the file system identity changes, and only
// for the calling thread, so that the scope's end gives root back.
class UnprivilegedScope
{
public:
    static constexpr uid_t Nobody = 65534;

    UnprivilegedScope()
    {
        if (geteuid() == 0) {
            m_root = true;
            setfsuid(Nobody);
            setfsgid(Nobody);
        }
    }
    ~UnprivilegedScope()
    {
        if (m_root) {
            setfsgid(0);
            setfsuid(0);
        }
    }
    UnprivilegedScope(const UnprivilegedScope &) = delete;
    UnprivilegedScope &operator=(const UnprivilegedScope &) = delete;

    // The user whose rights the scope's file accesses have.
    static uid_t user() { return geteuid() == 0 ? Nobody : geteuid(); }

private:
    bool m_root = false;
};

} // namespace TestSupport
