#include "file_stamp.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

namespace {
std::int64_t nanoseconds(const timespec &time) { return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

FileStamp stampOf(const struct stat &status)
{
    return FileStamp{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::int64_t(status.st_size),
                     nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}
} // namespace

std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return stampOf(status);
}

std::optional<StampedFile> readStampedFile(const QString &path, QString *reason)
{
    const auto refuse = [reason](const QString &why) -> std::optional<StampedFile> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("No file name specified"));
    // Opened without waiting, so that a pipe with no writer cannot hold the reading up.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return refuse(systemReason(errno));
    const auto closed = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return refuse(systemReason(errno));
    if (!S_ISREG(status.st_mode))
        return refuse(QStringLiteral("%1 is not a regular file").arg(path));
    // Made only when needed: reading a library reads thousands of small files.
    const auto tooLarge = [&] {
        return QStringLiteral("%1 is larger than %2 MB, the largest file Vantrel opens").arg(path).arg(ReadLimit >> 20);
    };
    if (status.st_size > ReadLimit)
        return refuse(tooLarge());
    // One byte more than the size told, so that the end is seen without growing; a file that grows
    // while it is read is followed up to the limit.
    QByteArray bytes;
    bytes.resize(qsizetype(status.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > ReadLimit)
                return refuse(tooLarge());
            bytes.resize(qsizetype(std::min<std::int64_t>(std::int64_t(filled) * 2, ReadLimit + 1)));
        }
        const ssize_t got = ::read(descriptor, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return refuse(systemReason(errno));
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > ReadLimit)
        return refuse(tooLarge());
    bytes.truncate(filled);
    return StampedFile{stampOf(status), std::move(bytes)};
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace vantrel
