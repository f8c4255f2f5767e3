#pragma once

#include "recovery_copy.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <vector>

namespace vantrel {

// The files one run of the program left in the recovery folder, held by the run that found them
// (it holds their run's lock) while this object lives, so that no other copy starting at the same
// time takes them too. Letting go removes the run's lock file once the run left nothing else.
class LeftRun {
public:
    // keyPath: the run's folder and key, to which its files' suffixes are added.
    LeftRun(QString keyPath, int lock) : keyPath_(std::move(keyPath)), lock_(lock) {}
    LeftRun(LeftRun &&other) noexcept;
    LeftRun &operator=(LeftRun &&) = delete;
    ~LeftRun();

    // Its recovery copies, and its file of list changes that were never written (empty: none).
    QStringList copies;
    QString pendingLists;

private:
    QString keyPath_;
    int lock_ = -1;
};

// This run's files in the recovery folder: a copy of each box's unsaved text and the list changes
// the settings file could not take. Each name starts with the run's own key (its process number and
// a random part); the run holds a lock file of that key (flock) from its first write, which the
// kernel drops however the run ends, so a copy whose lock is held belongs to a program still running
// and is never offered.
//
// Files are written through writeWholeFile, the folder made readable by the user only. write() may be
// called from any thread; the caller keeps writes of one file in order.
class RecoverySession {
public:
    explicit RecoverySession(QString folder = recoveryFolder());
    ~RecoverySession();
    RecoverySession(const RecoverySession &) = delete;
    RecoverySession &operator=(const RecoverySession &) = delete;

    const QString &folder() const { return folder_; }
    QString copyPath(RecoveredBox box) const;
    QString pendingListsPath() const;

    // Writes one of this run's files. False, with the reason, when it could not be written, and
    // for a copy once the run has ended cleanly.
    bool write(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
    // Removes one of this run's files; nothing happens when it is not there.
    void remove(const QString &path) const;
    // The user's own end, every question answered: this run's copies go and no copy is written
    // again. A file of list changes not written stays, for the next start to write; the lock file
    // goes with this object when nothing is left.
    void endCleanly();

    // The runs that left files here and have ended, each held as LeftRun says.
    std::vector<LeftRun> takeLeftRuns() const;

private:
    QString pathOf(const QString &suffix) const;
    bool holdLock(QString *reason);

    QString folder_;
    QString key_;
    QMutex lockMutex_;
    int lock_ = -1;
    // Held by a write and by the clean end, so that no copy is written after the end removed them.
    QMutex writeMutex_;
    bool endedCleanly_ = false;
};

} // namespace vantrel
