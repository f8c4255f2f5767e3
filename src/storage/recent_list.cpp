/*
 * Keeps two lists of paths, projects and files, as numbered keys of one shared settings section.
 * Every change reads a list from the content, alters it in memory and rebuilds the whole section,
 * so writeRecent has to carry over the other kind's keys and any foreign ones. RecentList's add
 * and remove do this inside SettingsFile::update, on the content handed to the callback.
 */
#include "recent_list.h"

#include "ini_file.h"
#include "settings_file.h"

#include <utility>

namespace vantrel {

namespace {

// Keys of the settings file's format: section [Recent], Project1..Project8 and File1..File8, the
// newest first. Kept as they are whatever the classes are called.
const QString RecentSection = QStringLiteral("Recent");
const QString ProjectKeyPrefix = QStringLiteral("Project");
const QString FileKeyPrefix = QStringLiteral("File");

const QString &keyPrefix(RecentKind kind) { return kind == RecentKind::Projects ? ProjectKeyPrefix : FileKeyPrefix; }

// Whether a key of the section is one of the list's: the prefix and a number of 1 to Capacity.
bool isListKey(const QString &key, RecentKind kind)
{
    const QString &prefix = keyPrefix(kind);
    if (!key.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    // A bare prefix, "File0" and "File9" all fail this test, so writeRecent keeps such keys as
    // foreign ones.
    bool isNumber = false;
    const int number = QStringView(key).mid(prefix.size()).toInt(&isNumber);
    return isNumber && number >= 1 && number <= RecentList::Capacity;
}

} // namespace

QStringList readRecent(const IniFile &content, RecentKind kind)
{
    QStringList paths;
    // Keys are looked up by number, so their order in the file does not matter and gaps close:
    // with only Project1 and Project3 stored, the result has two paths, which the next write
    // numbers 1 and 2.
    for (int number = 1; number <= RecentList::Capacity; ++number) {
        const std::optional<QString> value =
            content.value(RecentSection, QString(keyPrefix(kind) + QString::number(number)));
        if (!value)
            continue;
        const QString path = unquoteValue(*value);
        if (!path.isEmpty() && !paths.contains(path))
            paths << path;
    }
    return paths;
}

void writeRecent(IniFile &content, RecentKind kind, const QStringList &paths)
{
    const RecentKind other = kind == RecentKind::Projects ? RecentKind::Files : RecentKind::Projects;
    // The projects first, then the files, then any key the section holds besides, as it was.
    std::vector<IniFile::Entry> entries;
    std::vector<IniFile::Entry> kept;
    // An old key of the kind being written goes into neither vector, so a list that shrinks from
    // eight paths to five leaves no File6 to File8 behind.
    for (IniFile::Entry &entry : content.entries(RecentSection)) {
        if (isListKey(entry.first, other))
            (other == RecentKind::Projects ? entries : kept).push_back(std::move(entry));
        else if (!isListKey(entry.first, kind))
            kept.push_back(std::move(entry));
    }
    std::vector<IniFile::Entry> listed;
    for (int index = 0; index < paths.size() && index < RecentList::Capacity; ++index)
        listed.emplace_back(keyPrefix(kind) + QString::number(index + 1), quoteValue(paths[index]));
    // When projects are written, entries is still empty here and the files wait in kept; when
    // files are written, entries already holds the projects.
    if (kind == RecentKind::Projects)
        entries.insert(entries.begin(), listed.begin(), listed.end());
    else
        entries.insert(entries.end(), listed.begin(), listed.end());
    entries.insert(entries.end(), kept.begin(), kept.end());
    if (entries.empty())
        content.eraseSection(RecentSection);
    else
        content.replaceSection(RecentSection, entries);
}

QStringList withNewest(QStringList paths, const QString &path)
{
    // Removing before prepending means a path already listed costs no other its place: with eight
    // listed and the fifth added again, all eight stay.
    paths.removeAll(path);
    paths.prepend(path);
    while (paths.size() > RecentList::Capacity)
        paths.removeLast();
    return paths;
}

RecentList::RecentList(std::shared_ptr<SettingsFile> settings, RecentKind kind)
    : settings_(std::move(settings)), kind_(kind)
{}

QStringList RecentList::paths() const
{
    settings_->refresh();
    return readRecent(settings_->content(), kind_);
}

void RecentList::add(const QString &path)
{
    // An empty path would use up a number that readRecent then skips.
    if (path.isEmpty() || path.contains(u'\n') || path.contains(u'\r'))
        return;
    settings_->update(
        [&](IniFile &content) { writeRecent(content, kind_, withNewest(readRecent(content, kind_), path)); });
}

void RecentList::remove(const QString &path)
{
    // A path that is not listed causes no update; the list is read again inside the callback
    // because the content may have changed since this check.
    if (!paths().contains(path))
        return;
    settings_->update([&](IniFile &content) {
        QStringList paths = readRecent(content, kind_);
        paths.removeAll(path);
        writeRecent(content, kind_, paths);
    });
}

} // namespace vantrel
