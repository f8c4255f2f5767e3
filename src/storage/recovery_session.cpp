#include "recovery_session.h"

#include "file_io.h"

#include "platform/file_stamp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

namespace {

// A run's files: "<key>.lock", "<key>.editor.copy", "<key>.file-editor.copy", "<key>.lists.pending".
const QString LockSuffix = QStringLiteral(".lock");
const QString EditorCopySuffix = QStringLiteral(".editor.copy");
const QString FileEditorCopySuffix = QStringLiteral(".file-editor.copy");
const QString PendingListsSuffix = QStringLiteral(".lists.pending");
const QString LeftFileSuffixes[] = {EditorCopySuffix, FileEditorCopySuffix, PendingListsSuffix};

// An open lock file, made when missing and locked when flock lets us without waiting; -1 when it is
// held or cannot be had.
int lockWithoutWaiting(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return -1;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Lets go of a run's lock (keyPath: its folder and key). Its lock file goes first when the run left
// no other file, while the lock is still held, so that nobody takes a lock on a file that goes.
void letGoOfRun(const QString &keyPath, int lock)
{
    const bool leftNothing = std::none_of(std::begin(LeftFileSuffixes), std::end(LeftFileSuffixes),
                                          [&](const QString &suffix) { return QFileInfo::exists(keyPath + suffix); });
    if (leftNothing)
        QFile::remove(keyPath + LockSuffix);
    ::close(lock);
}

} // namespace

LeftRun::LeftRun(LeftRun &&other) noexcept
    : copies(std::move(other.copies)), pendingLists(std::move(other.pendingLists)), keyPath_(std::move(other.keyPath_)),
      lock_(std::exchange(other.lock_, -1))
{}

LeftRun::~LeftRun()
{
    if (lock_ >= 0)
        letGoOfRun(keyPath_, lock_);
}

RecoverySession::RecoverySession(QString folder) : folder_(std::move(folder))
{
    key_ = QStringLiteral("%1-%2")
               .arg(QCoreApplication::applicationPid())
               .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

RecoverySession::~RecoverySession()
{
    if (lock_ >= 0)
        letGoOfRun(pathOf({}), lock_);
}

QString RecoverySession::pathOf(const QString &suffix) const { return folder_ + u'/' + key_ + suffix; }

QString RecoverySession::copyPath(RecoveredBox box) const
{
    return pathOf(box == RecoveredBox::Editor ? EditorCopySuffix : FileEditorCopySuffix);
}

QString RecoverySession::pendingListsPath() const { return pathOf(PendingListsSuffix); }

bool RecoverySession::holdLock(QString *reason)
{
    QMutexLocker locked(&lockMutex_);
    if (lock_ >= 0)
        return true;
    // Readable by the user only: the copies hold what the user typed.
    if (!QDir().mkpath(folder_) || ::chmod(QFile::encodeName(folder_).constData(), 0700) != 0) {
        if (reason)
            *reason = QStringLiteral("The folder %1 cannot be made: %2").arg(folder_, systemReason(errno));
        return false;
    }
    lock_ = lockWithoutWaiting(pathOf(LockSuffix));
    if (lock_ < 0 && reason)
        *reason = QStringLiteral("The lock file in %1 cannot be had").arg(folder_);
    return lock_ >= 0;
}

bool RecoverySession::write(const QString &path, const QByteArray &bytes, QString *reason)
{
    QMutexLocker locked(&writeMutex_);
    if (endedCleanly_ && path != pendingListsPath()) {
        if (reason)
            *reason = QStringLiteral("The program is ending: its texts are saved or dropped");
        return false;
    }
    return holdLock(reason) && writeWholeFile(path, bytes, reason);
}

void RecoverySession::remove(const QString &path) const { QFile::remove(path); }

void RecoverySession::endCleanly()
{
    QMutexLocker locked(&writeMutex_);
    endedCleanly_ = true;
    for (const QString &suffix : {EditorCopySuffix, FileEditorCopySuffix})
        QFile::remove(pathOf(suffix));
}

std::vector<LeftRun> RecoverySession::takeLeftRuns() const
{
    std::map<QString, QFileInfoList> filesByKey; // a lock file alone also names a run
    for (const QFileInfo &file : QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden)) {
        const qsizetype dot = file.fileName().indexOf(u'.');
        if (dot > 0 && file.fileName().left(dot) != key_)
            filesByKey[file.fileName().left(dot)].append(file);
    }
    std::vector<LeftRun> runs;
    for (const auto &[key, files] : filesByKey) {
        const QString keyPath = folder_ + u'/' + key;
        const int lock = lockWithoutWaiting(keyPath + LockSuffix);
        if (lock < 0)
            continue; // still running, or held by a copy starting now
        LeftRun run(keyPath, lock);
        for (const QFileInfo &file : files) {
            const QString suffix = file.fileName().mid(key.size());
            if (suffix == PendingListsSuffix)
                run.pendingLists = file.filePath();
            else if (suffix == EditorCopySuffix || suffix == FileEditorCopySuffix)
                run.copies.append(file.filePath());
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

} // namespace vantrel
