#include "settings_file.h"

#include "file_io.h"
#include "write_lock.h"

#include "platform/errors.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <map>
#include <sys/stat.h>
#include <utility>

namespace vantrel {

namespace {

// Whether nothing is at the path (also when a folder on the way is missing or is a file): the
// failed reads after which the file may be written.
bool nothingThere(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace

std::shared_ptr<SettingsFile> SettingsFile::at(const QString &path, const QString &shownName)
{
    // One model a file for everything of the run that writes it; it goes when the last user does.
    static std::map<QString, std::weak_ptr<SettingsFile>> models;
    std::weak_ptr<SettingsFile> &known = models[path];
    std::shared_ptr<SettingsFile> model = known.lock();
    if (!model) {
        model = std::make_shared<SettingsFile>(path, shownName);
        known = model;
    }
    return model;
}

SettingsFile::SettingsFile(QString path, QString shownName) : path_(std::move(path)), shownName_(std::move(shownName))
{}

bool SettingsFile::refresh()
{
    if (read_ && fileStamp(path_) == known_)
        return false;
    QString reason;
    std::optional<StampedFile> file = readStampedFile(path_, &reason);
    const bool first = !read_;
    read_ = true;
    unreadableNow_.reset();
    if (!file) {
        if (!nothingThere(path_)) {
            unreadableNow_ = reason;
            if (first)
                unreadableAtStart_ = reason;
        }
        // What was known stays: the file is written again from it, or not at all.
        known_ = std::nullopt;
        return false;
    }
    known_ = file->stamp;
    content_ = IniFile::parseBytes(std::move(file->bytes));
    ++generation_;
    return true;
}

void SettingsFile::removeLeftovers()
{
    const WriteLock lock(path_);
    if (lock.held())
        removeLeftoverTemporaryFiles(path_);
}

void SettingsFile::update(const std::function<void(IniFile &content)> &edit, std::uint64_t *seen,
                          std::optional<int> lockWait)
{
    // A folder that cannot be made shows as the write's own reason.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const WriteLock lock(path_, lockWait.value_or(lockedOut_ ? 0 : WriteLock::DefaultWaitMilliseconds));
    lockedOut_ = lock.heldElsewhere();
    if (!lock.held())
        throw unableToWriteTo(shownName_, lock.failure());
    refresh();
    if (unreadableAtStart_)
        throw unableToWriteTo(
            shownName_, QStringLiteral("It could not be read at the start (%1), so it is not written over in this run")
                            .arg(*unreadableAtStart_));
    if (unreadableNow_)
        throw unableToWriteTo(shownName_,
                              QStringLiteral("It cannot be read (%1), so it is not written over").arg(*unreadableNow_));
    edit(content_);
    ++generation_;
    if (seen)
        *seen = generation_;
    QString reason;
    if (!writeWholeFile(path_, content_.toBytes(), &reason))
        throw unableToWriteTo(shownName_, reason);
    known_ = fileStamp(path_);
}

} // namespace vantrel
