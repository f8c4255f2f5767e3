#pragma once

#include <QStringList>

#include <memory>

namespace vantrel {

class IniFile;
class SettingsFile;

// The two lists of section [Recent]: the projects opened or set up last, and the C files opened or
// saved under a name last.
enum class RecentKind { Projects, Files };

// One of the recent lists, newest first, at most Capacity paths, kept in the settings file's
// section [Recent] of its own. Each change is made on the file as it is now, under the lock that
// running copies share (SettingsFile::update): an entry another copy added meanwhile stays, and
// every byte outside the section stays as it was.
class RecentList {
public:
    static constexpr int Capacity = 8;

    RecentList(std::shared_ptr<SettingsFile> settings, RecentKind kind);

    // The paths as the file holds them now (read again when it changed), newest first.
    QStringList paths() const;
    // Puts the path first, moving it there when it is listed, and drops the oldest past Capacity.
    // A path that holds a line break cannot be stored and is passed over. Raises "Unable to write
    // to <name>" as SettingsFile::update does; the change is then written by the next one.
    void add(const QString &path);
    // Takes the path off the list.
    void remove(const QString &path);

private:
    std::shared_ptr<SettingsFile> settings_;
    RecentKind kind_;
};

// The list of a kind as the section holds it: keys Project1..Project8 or File1..File8 in that
// order, a missing or empty key passed over, a path listed twice kept once.
QStringList readRecent(const IniFile &content, RecentKind kind);
// Writes the list of a kind into the section; the other kind's keys stay as they are.
void writeRecent(IniFile &content, RecentKind kind, const QStringList &paths);
// The list with the path first and at most Capacity paths.
QStringList withNewest(QStringList paths, const QString &path);

} // namespace vantrel
