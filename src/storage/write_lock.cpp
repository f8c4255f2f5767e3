/*
 * Takes an advisory flock on a lock file, polling for it until a time limit passes. The
 * constructor does all the work: it tries the file beside the path, then one in the runtime
 * folder, and leaves either an open descriptor, which is the lock, or the reason for having none.
 * A lock that is merely busy ends the search, because a second lock file would not exclude its
 * holder.
 */
#include "write_lock.h"

#include "platform/file_stamp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

namespace {
constexpr int RetryMilliseconds = 5;
} // namespace

WriteLock::WriteLock(const QString &path, int waitMilliseconds) : waitMilliseconds_(waitMilliseconds)
{
    QString besideReason;
    if (take(path + QStringLiteral(".lock"), &besideReason) || heldElsewhere_)
        return;
    QString runtimeReason;
    const QString runtime = runtimeLockPath(path);
    if (runtime.isEmpty())
        runtimeReason = QStringLiteral("the runtime folder is not known");
    else if (take(runtime, &runtimeReason) || heldElsewhere_)
        return;
    // The arguments go in with one call, so that a "%1" within a path or a reason is not taken for
    // a placeholder.
    failure_ =
        QStringLiteral("The lock could not be taken: %1.lock: %2; %3: %4")
            .arg(path, besideReason, runtime.isEmpty() ? QStringLiteral("$XDG_RUNTIME_DIR") : runtime, runtimeReason);
}

bool WriteLock::take(const QString &lockPath, QString *reason)
{
    const QByteArray name = QFile::encodeName(lockPath);
    descriptor_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        *reason = systemReason(errno);
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // Asks without blocking and sleeps between tries, since a blocking flock has no time limit;
    // with a wait of 0 a busy lock is given up at once.
    while (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        const bool busy = error == EWOULDBLOCK;
        if (!busy || waited.elapsed() >= waitMilliseconds_) {
            heldElsewhere_ = busy;
            *reason = systemReason(error);
            ::close(descriptor_);
            // Back to -1, which held() reads as no lock and which keeps the destructor from
            // closing the same number again.
            descriptor_ = -1;
            return false;
        }
        QThread::msleep(RetryMilliseconds);
    }
    return true;
}

QString WriteLock::runtimeLockPath(const QString &path)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QFileInfo file(path);
    struct stat folder {};
    if (runtime.isEmpty() || ::stat(QFile::encodeName(file.absolutePath()).constData(), &folder) != 0)
        return {};
    // The folder's identity, not the file's: the file is replaced by a rename at every write.
    return runtime + QStringLiteral("/vantrel-%1-%2-%3.lock")
                         .arg(qulonglong(folder.st_dev), 0, 16)
                         .arg(qulonglong(folder.st_ino), 0, 16)
                         .arg(file.fileName());
}

WriteLock::~WriteLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_); // and with it the lock
}

QString WriteLock::heldElsewhereReason() { return QStringLiteral("Another running copy of the program is writing it"); }

} // namespace vantrel
