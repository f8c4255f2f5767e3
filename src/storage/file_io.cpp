#include "file_io.h"

#include "platform/errors.h"
#include "platform/file_stamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vantrel {

namespace {

bool fail(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return false;
}

bool failWithErrno(QString *reason) { return fail(reason, systemReason(errno)); }

QString noFileName() { return QStringLiteral("No file name specified"); }

// Writes every byte at an offset, going on after partial writes; false with errno set on failure.
bool writeAllAt(int descriptor, const QByteArray &bytes, off_t offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            ::pwrite(descriptor, bytes.constData() + done, size_t(bytes.size() - done), offset + done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += wrote;
    }
    return true;
}

// The file a path names, through symbolic links; a dangling link names the file it points at.
QByteArray resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return QFile::encodeName(path);
    const QString canonical = info.canonicalFilePath();
    return QFile::encodeName(canonical.isEmpty() ? info.symLinkTarget() : canonical);
}

const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// What a temporary file's name adds to the target's: a word no file of the user's is likely to
// end in, so that a clean-up of temporary files left by a killed save takes nothing else.
constexpr char TemporaryInfix[] = ".saving-";
constexpr int TemporaryLetters = 6;

// Makes "<name>.saving-XXXXXX" beside the target, readable by its owner only until it takes the old
// file's mode; a new file gets the mode the user's umask gives. -1 with errno set when the folder
// refuses.
int createTemporaryBeside(const QByteArray &target, bool replacing, QByteArray *temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = target + TemporaryInfix;
        for (int i = 0; i < TemporaryLetters; ++i)
            name += Letters[QRandomGenerator::global()->bounded(int(sizeof(Letters) - 1))];
        const int descriptor =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (descriptor >= 0) {
            *temporary = name;
            return descriptor;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Gives the new file the old one's owner and group (the group alone where only that is permitted),
// mode, access lists and extended attributes. An attribute the file system or the user's rights do
// not allow is left out: the text itself is what must not be lost.
void keepIdentity(int descriptor, const QByteArray &target, const struct stat &old)
{
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0)
        (void)::fchown(descriptor, uid_t(-1), old.st_gid);
    (void)::fchmod(descriptor, old.st_mode & 07777);
    const ssize_t listSize = ::listxattr(target.constData(), nullptr, 0);
    if (listSize <= 0)
        return;
    std::vector<char> names(size_t(listSize) + 1, '\0');
    const ssize_t listed = ::listxattr(target.constData(), names.data(), names.size() - 1);
    for (ssize_t at = 0; at < listed;) {
        const char *name = names.data() + at;
        at += ssize_t(std::strlen(name)) + 1;
        const ssize_t valueSize = ::getxattr(target.constData(), name, nullptr, 0);
        if (valueSize < 0)
            continue;
        std::vector<char> value(size_t(valueSize) + 1);
        const ssize_t got = ::getxattr(target.constData(), name, value.data(), value.size());
        if (got >= 0)
            (void)::fsetxattr(descriptor, name, value.data(), size_t(got), 0);
    }
}

// Reserves the blocks for size bytes from the start of the file without changing it; where the file
// system has no such call, the new bytes are written after the old ones instead, which takes the
// same space, and cut off again.
bool reserveSpace(int descriptor, const QByteArray &bytes, off_t oldSize)
{
    if (bytes.isEmpty() || ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    const bool written = writeAllAt(descriptor, bytes, oldSize) && ::fsync(descriptor) == 0;
    const int error = errno;
    const bool cut = ::ftruncate(descriptor, oldSize) == 0;
    if (!written)
        errno = error;
    return written && cut;
}

// Rewrites the file itself, for a file other names share or whose folder takes no new file. Only a
// failure of the disk itself, or the end of the program, during the copy can leave it part new.
bool writeInPlace(const QByteArray &target, const QByteArray &bytes, off_t oldSize, QString *reason)
{
    const int descriptor = ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return failWithErrno(reason);
    const auto closed = qScopeGuard([descriptor] { ::close(descriptor); });
    if (!reserveSpace(descriptor, bytes, oldSize))
        return failWithErrno(reason);
    if (!writeAllAt(descriptor, bytes, 0) || ::ftruncate(descriptor, off_t(bytes.size())) != 0 ||
        ::fsync(descriptor) != 0)
        return failWithErrno(reason);
    return true;
}

// Whether the user may not change the file: the system says so, or, for root, whom the system lets
// write anything, the file has no write permission for anyone, as a file made read-only on purpose.
bool isWriteProtected(const QByteArray &target, const struct stat &old)
{
    if (::geteuid() == 0)
        return (old.st_mode & 0222) == 0;
    return ::access(target.constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

// Flushes the folder's entry of a renamed file; a folder that cannot be flushed loses nothing yet.
void flushFolderOf(const QByteArray &target)
{
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    (void)::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

std::optional<QByteArray> readWholeFile(const QString &path, QString *reason)
{
    std::optional<StampedFile> file = readStampedFile(path, reason);
    if (!file)
        return std::nullopt;
    return std::move(file->bytes);
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    if (path.isEmpty())
        return fail(reason, noFileName());
    const QByteArray target = resolvedTarget(path);
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return fail(reason, systemReason(EISDIR));
    if (replacing && !S_ISREG(old.st_mode))
        return fail(reason, QStringLiteral("%1 is not a regular file").arg(path));
    if (replacing && isWriteProtected(target, old))
        return fail(reason, QStringLiteral("%1: the file is read-only").arg(systemReason(EACCES)));
    // A rename would leave the other names with the old text.
    if (replacing && old.st_nlink > 1)
        return writeInPlace(target, bytes, old.st_size, reason);

    QByteArray temporary;
    const int descriptor = createTemporaryBeside(target, replacing, &temporary);
    if (descriptor < 0) {
        // A folder the user may not write to cannot take the temporary file; a file in it that the
        // user may write is then rewritten in place, as an editor would.
        if (replacing && (errno == EACCES || errno == EPERM))
            return writeInPlace(target, bytes, old.st_size, reason);
        return failWithErrno(reason);
    }
    bool closed = false;
    auto removeTemporary = qScopeGuard([&] {
        if (!closed)
            ::close(descriptor);
        ::unlink(temporary.constData());
    });
    // Some file systems report a full disk only when the data is flushed to it.
    if (!writeAllAt(descriptor, bytes, 0) || ::fsync(descriptor) != 0)
        return failWithErrno(reason);
    if (replacing)
        keepIdentity(descriptor, target, old);
    closed = true;
    if (::close(descriptor) != 0 || ::rename(temporary.constData(), target.constData()) != 0)
        return failWithErrno(reason);
    removeTemporary.dismiss();
    flushFolderOf(target);
    return true;
}

int removeLeftoverTemporaryFiles(const QString &path)
{
    const QFileInfo target(path);
    const QString prefix = target.fileName() + QLatin1String(TemporaryInfix);
    int removed = 0;
    const QFileInfoList candidates =
        QDir(target.absolutePath()).entryInfoList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &candidate : candidates) {
        const QString letters = candidate.fileName().mid(prefix.size());
        const bool made = letters.size() == TemporaryLetters && !candidate.isSymLink() &&
                          std::all_of(letters.begin(), letters.end(), [](QChar c) {
                              return c.unicode() < 128 && std::strchr(Letters, char(c.unicode())) != nullptr;
                          });
        if (made && QFile::remove(candidate.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

void writeFileOrRaise(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (!writeWholeFile(path, bytes, &reason))
        throw cannotCreateFile(path, reason);
}

} // namespace vantrel
