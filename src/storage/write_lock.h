#pragma once

#include <QLockFile>
#include <QString>

namespace vantrel {

// The lock that the writers of one file share, held for as long as this object lives: a lock file
// beside the file (its name and ".lock"). A lock left by a process that has ended is taken over.
// Where no lock file can be made (the folder refuses it, or is missing), the holder goes on without
// one, and the write itself then says why it fails.
class WriteLock {
public:
    explicit WriteLock(const QString &path);
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    // Whether another process held the lock for the whole wait, and the words that say so.
    bool heldElsewhere() const { return heldElsewhere_; }
    static QString heldElsewhereReason();

private:
    QLockFile lock_;
    bool heldElsewhere_ = false;
};

} // namespace vantrel
