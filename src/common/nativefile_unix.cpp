#include "common/nativefile.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Lumavane::NativeFile {

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::generic_category().message(code));
}

// Writes all of bytes at the start of the file; false with errno set when
// that failed.
bool writeAtStart(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written
            = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
}

bool readFromStart(int fd, QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t read
            = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            if (read == 0)
                errno = EIO;
            return false;
        }
        done += read;
    }
    return true;
}

// The file holds exactly bytes, down to the disk.
bool replaceContent(int fd, const QByteArray &bytes)
{
    return writeAtStart(fd, bytes) && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
}

} // namespace

std::optional<qint64> fileSizeLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return qint64(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<qint64>::max()));
}

bool folderTakesNewFiles(const QString &folder)
{
    // AT_EACCESS: the rights the process really writes with, not its real user's.
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS)
        == 0;
}

QString writeInPlace(const QString &path, const QByteArray &data)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    const auto closed = qScopeGuard([fd] { ::close(fd); });

    struct stat status;
    if (::fstat(fd, &status) != 0)
        return systemError(errno);
    QByteArray old(qsizetype(status.st_size), Qt::Uninitialized);
    if (!readFromStart(fd, old))
        return systemError(errno);

    // Every block that the new bytes take, and the old ones should they go
    // back, is reserved before the first old byte is replaced: a full disk or
    // quota then refuses here, with the file as it was, instead of in the
    // middle of the write.
    const qint64 needed = std::max(old.size(), data.size());
    if (needed > 0) {
        const int refused = ::posix_fallocate(fd, 0, off_t(needed));
        if (refused != 0) {
            const QString reason = systemError(refused);
            // A reservation that got part way may have lengthened the file.
            if (::fstat(fd, &status) == 0 && status.st_size != old.size()
                && ::ftruncate(fd, off_t(old.size())) != 0)
                return reason + u"; "_s + systemError(errno);
            return reason;
        }
    }
    if (replaceContent(fd, data))
        return QString();
    // A copy-on-write file system needs new blocks even where old ones were
    // reserved, and a disk can fail: the old bytes, kept, go back in.
    const QString reason = systemError(errno);
    if (replaceContent(fd, old))
        return reason;
    return reason + u"; "_s + systemError(errno);
}

} // namespace Lumavane::NativeFile
