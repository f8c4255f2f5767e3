#pragma once

#include "ini_file.h"

#include "platform/file_stamp.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vantrel {

// The settings file that the coding lists, the windows' stored fields and the build settings share:
// one model of it for the run, which each of them asks for by its path (at()). It holds the file's
// content as this copy last read or wrote it.
//
// Every change is one update(): under the lock that running copies share (write_lock.h), the file is
// read again when it changed since this copy knew it, the change is made, and the whole file is
// written back with every byte the change does not touch as it was. Two rules keep what the user
// has:
// - A file that is there but cannot be read (no permission, not a regular file, too large, an I/O
//   error) is never written over in this run: every update then fails, saying why.
// - A file that went away while the program runs is written again whole from what the program
//   knew of it (every list, the projects folder, the build settings), not from nothing.
class SettingsFile {
public:
    // The model of the file at path for this run, made at the first call and shared while any
    // caller holds it. shownName is how messages name the file ("Vantrel.ini").
    static std::shared_ptr<SettingsFile> at(const QString &path, const QString &shownName);

    SettingsFile(QString path, QString shownName);
    SettingsFile(const SettingsFile &) = delete;
    SettingsFile &operator=(const SettingsFile &) = delete;

    const QString &path() const { return path_; }
    const QString &shownName() const { return shownName_; }

    // Reads the file again when it changed since this copy knew it (the first call always reads
    // it). A file that is there but cannot be read leaves the content as known, and when that is so
    // at the first read, nothing writes the file in this run; a missing file leaves the content as
    // known too. True when the content changed.
    bool refresh();
    // The content as last read or written, with what updates changed since.
    const IniFile &content() const { return content_; }
    // Why the file could not be read at the first read, when it could not: it is not written in this
    // run.
    const std::optional<QString> &unreadable() const { return unreadableAtStart_; }
    // Counts the changes of the content, read from the file or made by an update: a user of the
    // model that keeps the count it last saw knows whether someone else changed the content since.
    std::uint64_t generation() const { return generation_; }

    // Removes what saves of the file left when the program was killed during one, under the lock,
    // so that no running copy is writing it meanwhile. Fails silently: it is only tidying.
    void removeLeftovers();

    // Makes a change and writes the file. edit gets the content to change, read again first when
    // the file changed since (generation() then tells); seen, when given, receives the generation of
    // the content with the change made, written or not. Raises "Unable to write to <name>" with the
    // reason when the file cannot be read now or could not be at the start of the run, the lock
    // could not be taken or the write failed; the content then holds what is not written yet, for
    // the next update.
    //
    // A lock that another copy holds is waited for lockWait milliseconds at most; by default the
    // lock's own wait, or none while the last update found it held elsewhere (a copy that stopped
    // holding it is waited for once, not at every write).
    void update(const std::function<void(IniFile &content)> &edit, std::uint64_t *seen = nullptr,
                std::optional<int> lockWait = std::nullopt);
    // Whether the last update failed because another copy held the lock.
    bool lockedOut() const { return lockedOut_; }

private:
    QString path_;
    QString shownName_;
    IniFile content_;
    bool read_ = false;
    // The file as this copy last read or wrote it; nothing when there was none.
    std::optional<FileStamp> known_;
    std::optional<QString> unreadableAtStart_;
    // Why the last read failed while the file was there; nothing when it was read or was missing.
    std::optional<QString> unreadableNow_;
    std::uint64_t generation_ = 0;
    bool lockedOut_ = false;
};

} // namespace vantrel
