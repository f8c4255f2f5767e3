#pragma once

#include <QString>

namespace vantrel {

// The lock that the writers of one file share, held for as long as this object lives: an advisory
// lock (flock) on a lock file beside the file, its name and ".lock". The lock file stays; the lock
// goes with the process that held it, however that process ends, so no lock outlives its holder.
//
// Where that lock file cannot be opened or locked for another reason than a copy holding it (it is a
// folder, or a file the user may not write, as a run under sudo leaves it), the lock is taken on a
// file in the user's runtime folder ($XDG_RUNTIME_DIR) named for the file's folder (its device and
// inode) and name, which every copy of the same user finds alike. Where neither can be had, nothing
// is held, and failure() says why: the caller writes nothing then.
class WriteLock {
public:
    // How long a lock that another copy holds is waited for, at most, by default: a write of the
    // settings file takes milliseconds.
    static constexpr int DefaultWaitMilliseconds = 3000;

    explicit WriteLock(const QString &path, int waitMilliseconds = DefaultWaitMilliseconds);
    ~WriteLock();
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    bool held() const { return descriptor_ >= 0; }
    // Whether another process held the lock for the whole wait, and the words that say so.
    bool heldElsewhere() const { return heldElsewhere_; }
    static QString heldElsewhereReason();
    // Why no lock is held: another copy holds it, or neither lock file could be had; empty when held.
    QString failure() const { return heldElsewhere_ ? heldElsewhereReason() : failure_; }

    // The lock file in the runtime folder that stands in for the one beside the file at path.
    static QString runtimeLockPath(const QString &path);

private:
    // Takes the lock on a lock file; false with the reason when it cannot be opened or locked for
    // another reason than a holder (heldElsewhere_ is set then).
    bool take(const QString &lockPath, QString *reason);

    int waitMilliseconds_;
    int descriptor_ = -1;
    bool heldElsewhere_ = false;
    QString failure_;
};

} // namespace vantrel
