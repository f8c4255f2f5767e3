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

// An open lock file, locked when flock lets us without waiting; -1 when it is held or cannot be had.
int lockWithoutWaiting(const QString &path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return -1;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

LeftRun::LeftRun(LeftRun &&other) noexcept
    : copies(std::move(other.copies)), pendingLists(std::move(other.pendingLists)),
      lockPath_(std::move(other.lockPath_)), lock_(std::exchange(other.lock_, -1))
{}

LeftRun::~LeftRun()
{
    if (lock_ < 0)
        return;
    const QString key = lockPath_.chopped(LockSuffix.size());
    const bool leftNothing = std::none_of(std::begin(LeftFileSuffixes), std::end(LeftFileSuffixes),
                                          [&](const QString &suffix) { return QFileInfo::exists(key + suffix); });
    if (leftNothing)
        QFile::remove(lockPath_); // while still held: nobody takes a lock on a file that goes
    ::close(lock_);
}

RecoverySession::RecoverySession(QString folder) : folder_(std::move(folder))
{
    key_ = QStringLiteral("%1-%2")
               .arg(QCoreApplication::applicationPid())
               .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

RecoverySession::~RecoverySession()
{
    if (lock_ < 0)
        return;
    const bool leftNothing = std::none_of(std::begin(LeftFileSuffixes), std::end(LeftFileSuffixes),
                                          [this](const QString &suffix) { return QFileInfo::exists(pathOf(suffix)); });
    if (leftNothing)
        QFile::remove(pathOf(LockSuffix));
    ::close(lock_);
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
    lock_ = lockWithoutWaiting(pathOf(LockSuffix), O_CREAT);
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
    const QDir folder(folder_);
    std::map<QString, std::pair<QString, QFileInfoList>> byKey; // key: its lock file, its files
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed)) {
        const QString name = file.fileName();
        const qsizetype dot = name.indexOf(u'.');
        if (dot <= 0)
            continue;
        const QString key = name.left(dot);
        if (key == key_)
            continue;
        auto &[lockPath, files] = byKey[key];
        if (name.mid(dot) == LockSuffix)
            lockPath = file.filePath();
        else
            files.append(file);
    }
    std::vector<LeftRun> runs;
    for (auto &[key, found] : byKey) {
        auto &[lockPath, files] = found;
        if (lockPath.isEmpty())
            lockPath = folder_ + u'/' + key + LockSuffix; // its lock file went: it ended
        const int lock = lockWithoutWaiting(lockPath, O_CREAT);
        if (lock < 0)
            continue; // still running, or held by a copy starting now
        LeftRun run(lockPath, lock);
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
