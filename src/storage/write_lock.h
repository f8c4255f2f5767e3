#pragma once

#include <QString>

namespace vantrel {

// The lock that the writers of one file share, held for as long as this object lives: an advisory
// lock (flock) on a lock file beside the file, its name and ".lock". The lock file stays; the lock
// goes with the process that held it, however that process ends, so no lock outlives its holder.
// Where no lock file can be opened (the folder refuses it, or is missing), the holder goes on
// without one, and the write itself then says why it fails.
class WriteLock {
public:
    explicit WriteLock(const QString &path);
    ~WriteLock();
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    // Whether another process held the lock for the whole wait, and the words that say so.
    bool heldElsewhere() const { return heldElsewhere_; }
    static QString heldElsewhereReason();

private:
    int descriptor_ = -1;
    bool heldElsewhere_ = false;
};

} // namespace vantrel
