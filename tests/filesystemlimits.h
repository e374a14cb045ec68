#pragma once

// Where the bytes of a save do not fit: a file system without free space,
// and a file-size limit of the process.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <system_error>

namespace TestSupport {

// The system's words for an error number, as a failed save names its cause.
inline QString systemError(int code)
{
    return QString::fromLocal8Bit(std::generic_category().message(code));
}

// A tmpfs of a few KiB mounted on a folder of its own for its scope. Only
// root may mount one: check isMounted().
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const QString &mountPoint, int kib = 32)
        : m_path(mountPoint)
    {
        QDir().mkpath(mountPoint);
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0755";
        if (::mount(
                "tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, options.constData())
            != 0) {
            m_reason = QStringLiteral("cannot mount a small tmpfs on %1 (it takes root): %2")
                           .arg(mountPoint, systemError(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    // Why it is not mounted: the message of a skipped test.
    QString reason() const { return m_reason; }
    QString path() const { return m_path; }

    // Takes every free block with a file in the file system's root; true
    // when no block is left.
    bool fill()
    {
        QFile filler(m_path + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) { }
        filler.close();
        struct statvfs status;
        return ::statvfs(QFile::encodeName(m_path).constData(), &status) == 0
            && status.f_bavail == 0;
    }

private:
    QString m_path;
    QString m_reason;
    bool m_mounted = false;
};

// Lowers the process's soft file-size limit to bytes for its scope. Writing
// past it raises SIGXFSZ, which ends a process that does not expect it.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (::getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
            return;
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    rlimit m_saved {};
    bool m_set = false;
};

} // namespace TestSupport
