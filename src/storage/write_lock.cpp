#include "write_lock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vantrel {

namespace {
// A write of the settings file takes milliseconds; a copy that waits longer than this reports it.
constexpr int LockWaitMilliseconds = 3000;
constexpr int RetryMilliseconds = 5;
} // namespace

WriteLock::WriteLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path + QStringLiteral(".lock"));
    descriptor_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0)
        return;
    QElapsedTimer waited;
    waited.start();
    while (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        if (errno == EINTR)
            continue;
        if (!busy || waited.elapsed() > LockWaitMilliseconds) {
            heldElsewhere_ = busy;
            ::close(descriptor_);
            descriptor_ = -1;
            return;
        }
        QThread::msleep(RetryMilliseconds);
    }
}

WriteLock::~WriteLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_); // and with it the lock
}

QString WriteLock::heldElsewhereReason() { return QStringLiteral("Another running copy of the program is writing it"); }

} // namespace vantrel
