#include "write_lock.h"

namespace vantrel {

namespace {
// A write of the settings file takes milliseconds; a copy that waits longer than this reports it.
constexpr int LockWaitMilliseconds = 3000;
} // namespace

WriteLock::WriteLock(const QString &path) : lock_(path + QStringLiteral(".lock"))
{
    if (!lock_.tryLock(LockWaitMilliseconds))
        heldElsewhere_ = lock_.error() == QLockFile::LockFailedError;
}

QString WriteLock::heldElsewhereReason() { return QStringLiteral("Another running copy of the program is writing it"); }

} // namespace vantrel
