#include "file_stamp.h"

#include "unfilled_bytes.h"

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

std::optional<FileStamp> stampAt(int folder, const char *name)
{
    struct stat status {};
    if (::fstatat(folder, name, &status, 0) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return stampOf(status);
}

// Reads a file named relative to a folder descriptor; shownPath() names it in the reasons given.
template <typename ShownPath>
std::optional<StampedFile> readAt(int folder, const char *name, const ShownPath &shownPath, QString *reason)
{
    const auto refuse = [reason](const QString &why) -> std::optional<StampedFile> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    if (*name == '\0')
        return refuse(QStringLiteral("No file name specified"));
    // Opened without waiting, so that a pipe with no writer cannot hold the reading up.
    const int descriptor = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return refuse(systemReason(errno));
    const auto closed = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return refuse(systemReason(errno));
    if (!S_ISREG(status.st_mode))
        return refuse(QStringLiteral("%1 is not a regular file").arg(shownPath()));
    // Made only when needed: reading a library reads thousands of small files.
    const auto tooLarge = [&] {
        return QStringLiteral("%1 is larger than %2 MB, the largest file Vantrel opens")
            .arg(shownPath())
            .arg(ReadLimit >> 20);
    };
    if (status.st_size > ReadLimit)
        return refuse(tooLarge());
    // One byte more than the size told, so that a file that grew since is seen without growing the
    // array; a file that grows while it is read is followed up to the limit.
    QByteArray bytes = unfilledBytes(qsizetype(status.st_size) + 1);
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
        // All the size told has come and the read stopped short of the byte beyond it: the file
        // ends there, as its stamp says, and asking again would only be told so.
        if (filled == status.st_size && filled < bytes.size())
            break;
    }
    if (filled > ReadLimit)
        return refuse(tooLarge());
    bytes.truncate(filled);
    return StampedFile{stampOf(status), std::move(bytes)};
}

// A name within a folder, as the folder's path, a separator and the name would make it: leading
// separators name nothing outside the folder.
const char *inFolder(const QByteArray &name)
{
    const char *relative = name.constData();
    while (*relative == '/')
        ++relative;
    return relative;
}

} // namespace

std::optional<FileStamp> fileStamp(const QString &path)
{
    return stampAt(AT_FDCWD, QFile::encodeName(path).constData());
}

std::optional<StampedFile> readStampedFile(const QString &path, QString *reason)
{
    return readAt(
        AT_FDCWD, QFile::encodeName(path).constData(), [&path] { return path; }, reason);
}

OpenFolder::OpenFolder(const QString &path)
    : path_(path), descriptor_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      openError_(descriptor_ < 0 ? errno : 0)
{}

OpenFolder::~OpenFolder()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::optional<FileStamp> fileStamp(const OpenFolder &folder, const QByteArray &name)
{
    if (folder.descriptor_ < 0)
        return std::nullopt;
    return stampAt(folder.descriptor_, inFolder(name));
}

std::optional<StampedFile> readStampedFile(const OpenFolder &folder, const QByteArray &name, QString *reason)
{
    if (folder.descriptor_ < 0) {
        if (reason)
            *reason = systemReason(folder.openError_);
        return std::nullopt;
    }
    return readAt(
        folder.descriptor_, inFolder(name),
        [&]() -> QString { return folder.path() + QLatin1Char('/') + QFile::decodeName(name); }, reason);
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace vantrel
