#include "coding_catalog.h"

#include "coding_types.h"

#include "platform/errors.h"
#include "platform/name_list_model.h"
#include "storage/file_io.h"
#include "storage/ini_file.h"
#include "storage/list_section.h"
#include "storage/recovery_session.h"
#include "storage/settings_file.h"
#include "storage/window_state_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

// The built-in lists as UTF-8: six empty, "Include" with its names.
const std::array<std::vector<QByteArray>, CodingTypeCount> &builtInLists()
{
    static const std::array<std::vector<QByteArray>, CodingTypeCount> lists = [] {
        std::array<std::vector<QByteArray>, CodingTypeCount> built;
        for (const QString &name : builtInIncludeNames())
            built[4].push_back(name.toUtf8());
        return built;
    }();
    return lists;
}

// The file of changes a run could not write: a first line, the settings file they belong to, then
// a line a change: "add" or "remove", the list's position, the row and the name in hexadecimal.
constexpr QByteArrayView UnwrittenSignature("Vantrel list changes");
constexpr QByteArrayView SettingsKey("settings ");
constexpr QByteArrayView AddWord("add");
constexpr QByteArrayView RemoveWord("remove");

// How long a change waits for a lock that another copy holds before it is kept for later, and how
// often it is tried again then: short enough that the window keeps answering.
constexpr int ChangeLockWaitMilliseconds = 50;
constexpr int RetryMilliseconds = 300;

} // namespace

QString codingListSection(int position)
{
    // A name of the settings file's format, numbered from 1.
    return codingListsSection() + QStringLiteral(".ListBox%1_Items").arg(position + 1);
}

CodingCatalog::CodingCatalog(QString settingsPath, QString homeFolder, QObject *parent)
    : QObject(parent), settingsPath_(std::move(settingsPath)), homeFolder_(std::move(homeFolder)),
      settings_(SettingsFile::at(settingsPath_, settingsFileName()))
{
    for (int position = 0; position < CodingTypeCount; ++position) {
        lists_[size_t(position)] = new NameListModel(this);
        const std::vector<QByteArray> &builtIn = builtInLists()[size_t(position)];
        if (!builtIn.empty())
            lists_[size_t(position)]->assign(std::vector<QByteArrayView>(builtIn.cbegin(), builtIn.cend()));
    }
}

CodingCatalog::~CodingCatalog() = default;

NameListModel &CodingCatalog::list(int position) const
{
    if (!isCodingTypePosition(position))
        throw Error(QStringLiteral("List index out of bounds"));
    return *lists_[size_t(position)];
}

CodingCatalog::Lists CodingCatalog::listsIn(const IniFile &file, Unstored unstored, std::vector<QByteArray> &converted)
{
    Lists lists;
    const bool readable = storedVersion(file, codingListsSection()) >= 0;
    for (int position = 0; position < CodingTypeCount; ++position) {
        std::vector<QByteArrayView> &names = lists[size_t(position)];
        std::optional<std::vector<QByteArrayView>> stored;
        if (readable)
            stored = readListValues(file, codingListSection(position));
        if (stored) {
            names = listAsUtf8Items(std::move(*stored), converted, &readAsWindows1252_);
        } else if (unstored == Unstored::KeepShown) {
            names = lists_[size_t(position)]->utf8Items();
        } else {
            const std::vector<QByteArray> &builtIn = builtInLists()[size_t(position)];
            names.assign(builtIn.cbegin(), builtIn.cend());
        }
    }
    for (const Change &change : pending_) {
        std::vector<QByteArrayView> &names = lists[size_t(change.position)];
        if (change.kind == Change::Kind::Add) {
            names.push_back(change.name);
            continue;
        }
        auto at = names.end();
        if (change.row >= 0 && size_t(change.row) < names.size() && names[size_t(change.row)] == change.name)
            at = names.begin() + change.row;
        else
            at = std::find(names.begin(), names.end(), QByteArrayView(change.name));
        if (at != names.end())
            names.erase(at);
    }
    return lists;
}

void CodingCatalog::show(const Lists &lists)
{
    for (int position = 0; position < CodingTypeCount; ++position) {
        NameListModel &model = *lists_[size_t(position)];
        if (model.utf8Items() == lists[size_t(position)])
            continue;
        model.assign(lists[size_t(position)]);
        emit listChanged(position);
    }
}

std::optional<QString> CodingCatalog::load()
{
    settings_->removeLeftovers();
    settings_->refresh();
    takeContent(Unstored::KeepShown);
    follow();
    if (session_ && !settings_->unreadable())
        takeLeftChanges();
    return settings_->unreadable();
}

void CodingCatalog::takeLeftChanges()
{
    QStringList taken;
    const auto ownChanges = qsizetype(pending_.size());
    for (const LeftRun &run : session_->takeLeftRuns()) {
        if (run.pendingLists.isEmpty())
            continue;
        const std::optional<QByteArray> bytes = readWholeFile(run.pendingLists);
        if (!bytes)
            continue;
        const QList<QByteArray> lines = bytes->split('\n');
        if (lines.size() < 2 || lines[0] != UnwrittenSignature || !lines[1].startsWith(SettingsKey) ||
            QUrl::fromPercentEncoding(lines[1].mid(SettingsKey.size())) != settingsPath_)
            continue;
        for (qsizetype index = 2; index < lines.size(); ++index) {
            const QList<QByteArray> words = lines[index].split(' ');
            if (words.size() != 4 || (words[0] != AddWord && words[0] != RemoveWord))
                continue;
            bool positionRead = false;
            bool rowRead = false;
            const int position = words[1].toInt(&positionRead);
            const int row = words[2].toInt(&rowRead);
            if (!positionRead || !rowRead || !isCodingTypePosition(position))
                continue;
            pending_.push_back({words[0] == AddWord ? Change::Kind::Add : Change::Kind::Remove, position,
                                QByteArray::fromHex(words[3]), row});
        }
        taken << run.pendingLists;
    }
    if (taken.isEmpty())
        return;
    // Kept as this run's own before the ended runs' files go, then written.
    keepUnwritten();
    if (!unwrittenKept_) {
        // Not kept anywhere else: the ended runs' files stay for the next start.
        pending_.erase(pending_.begin() + ownChanges, pending_.end());
        return;
    }
    takeContent(Unstored::KeepShown);
    for (const QString &file : taken)
        QFile::remove(file);
    try {
        save();
    } catch (const Error &) {
        // Kept: the next change or start writes them.
    }
}

void CodingCatalog::keepUnwritten()
{
    if (!session_)
        return;
    const QString path = session_->pendingListsPath();
    if (pending_.empty()) {
        if (unwrittenKept_)
            session_->remove(path);
        unwrittenKept_ = false;
        return;
    }
    QByteArray bytes;
    bytes.append(UnwrittenSignature).append('\n');
    bytes.append(SettingsKey).append(QUrl::toPercentEncoding(settingsPath_, "/")).append('\n');
    for (const Change &change : pending_)
        bytes.append(change.kind == Change::Kind::Add ? AddWord : RemoveWord)
            .append(' ')
            .append(QByteArray::number(change.position))
            .append(' ')
            .append(QByteArray::number(change.row))
            .append(' ')
            .append(change.name.toHex())
            .append('\n');
    unwrittenKept_ = session_->write(path, bytes) || unwrittenKept_;
}

void CodingCatalog::takeContent(Unstored unstored)
{
    std::vector<QByteArray> converted;
    show(listsIn(settings_->content(), unstored, converted));
    seen_ = settings_->generation();
}

void CodingCatalog::add(int position, const QString &name)
{
    NameListModel &names = list(position);
    names.append({name});
    changed({Change::Kind::Add, position, name.toUtf8(), names.count() - 1});
}

void CodingCatalog::remove(int position, int row)
{
    NameListModel &names = list(position);
    if (row < 0 || row >= names.count())
        return;
    const QByteArray name = names.at(row).toByteArray();
    names.remove(row);
    changed({Change::Kind::Remove, position, name, row});
}

void CodingCatalog::changed(Change change)
{
    const int position = change.position;
    pending_.push_back(std::move(change));
    emit listChanged(position);
    try {
        save(false, ChangeLockWaitMilliseconds);
    } catch (const Error &) {
        // Another copy holds the lock: written once it is free, without a message meanwhile.
        if (!settings_->lockedOut())
            throw;
        retryWhileLockedOut();
    }
}

void CodingCatalog::save(bool everyList, std::optional<int> lockWait)
{
    if (pending_.empty() && !everyList)
        return;
    try {
        write(everyList, lockWait);
    } catch (const Error &) {
        keepUnwritten();
        throw;
    }
    keepUnwritten();
}

void CodingCatalog::retryWhileLockedOut()
{
    if (!retry_) {
        retry_ = new QTimer(this);
        retry_->setInterval(RetryMilliseconds);
        connect(retry_, &QTimer::timeout, this, [this] {
            try {
                save(false, 0);
                retry_->stop();
            } catch (const Error &) {
                // A failure of another kind is shown by the next change or the close.
                if (!settings_->lockedOut())
                    retry_->stop();
            }
        });
    }
    retry_->start();
}

void CodingCatalog::write(bool everyList, std::optional<int> lockWait)
{
    settings_->update(
        [&](IniFile &content) {
            // Content that changed since (another copy wrote the file, or another writer of this one
            // changed it) shows its lists, with this copy's changes applied.
            if (settings_->generation() != seen_)
                takeContent(Unstored::BuiltIn);
            std::array<bool, CodingTypeCount> write{};
            write.fill(everyList);
            for (const Change &change : pending_)
                write[size_t(change.position)] = true;
            std::vector<QByteArray> converted; // names written back as Windows-1252
            for (int position = 0; position < CodingTypeCount; ++position)
                if (write[size_t(position)])
                    writeList(content, codingListSection(position),
                              itemsAsRead(lists_[size_t(position)]->utf8Items(), readAsWindows1252_, converted));
        },
        &seen_, lockWait);
    pending_.clear();
    if (watcher_)
        followFile();
}

void CodingCatalog::follow()
{
    if (watcher_)
        return;
    watcher_ = new QFileSystemWatcher(this);
    // The file is replaced by a rename at each write, so its folder is watched as well: a new file
    // is seen there, and followed again.
    followFile();
    const auto reread = [this] {
        followFile();
        // A file gone or unreadable leaves the lists as shown.
        settings_->refresh();
        if (settings_->generation() != seen_)
            takeContent(Unstored::BuiltIn);
    };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, reread);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, reread);
}

void CodingCatalog::followFile()
{
    // The folder too may first come to be with this copy's first save.
    const QString folder = QFileInfo(settingsPath_).absolutePath();
    if (!watcher_->directories().contains(folder) && QFileInfo::exists(folder))
        watcher_->addPath(folder);
    if (!watcher_->files().contains(settingsPath_) && QFileInfo::exists(settingsPath_))
        watcher_->addPath(settingsPath_);
}

} // namespace vantrel
