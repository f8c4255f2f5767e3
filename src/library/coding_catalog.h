#pragma once

#include "platform/file_stamp.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel {

class IniFile;
class NameListModel;
class RecoverySession;
class SettingsFile;

// The main section of the coding lists in the settings file; each list is the section of this
// name, "." and "ListBox<n>_Items". Both are names of the settings file's format, kept byte for byte
// as files already written hold them.
inline const QString &codingListsSection()
{
    static const QString name = QStringLiteral("PreCodingLists");
    return name;
}

// The settings file's section of the list of the type at a position 0..6 (a name of the file's
// format: "PreCodingLists.ListBox1_Items" for the first).
QString codingListSection(int position);

// The coding library's index: the seven ordered name lists, one per coding type, and the library's
// home folder. The main window's list boxes show its lists; every change of a list goes through it
// and is written to the settings file before the change returns, so that no way of ending the
// program loses it.
//
// Several running copies may share the settings file. A save locks it, reads it again when it has
// changed since this copy last read or wrote it, and applies this copy's own changes (add this
// name, remove that one) to the lists it finds there. Between saves the catalogue follows the file,
// so each copy shows the other's changes.
class CodingCatalog : public QObject {
    Q_OBJECT
public:
    // The lists kept in the settings file at settingsPath, for the library rooted at homeFolder.
    // Until load() they hold what a run without a settings file shows.
    CodingCatalog(QString settingsPath, QString homeFolder, QObject *parent = nullptr);
    ~CodingCatalog() override;

    const QString &homeFolder() const { return homeFolder_; }
    const QString &settingsPath() const { return settingsPath_; }

    // The names of the type at a position 0..6; "List index out of bounds" for any other.
    NameListModel &list(int position) const;

    // Fills the lists from the settings file (built-in contents where it keeps none, and where its
    // "FormVersion" is below 0) and follows the file from then on. When the file is there but cannot
    // be read, the lists show the built-in contents, nothing writes the file in this run, and the
    // reason is returned.
    std::optional<QString> load();

    // Appends a name to a type's list and saves; removes the entry on a row and saves (when that
    // row holds another name by then, the first entry of the name goes). A failed save raises
    // "Unable to write to Vantrel.ini" with the system's reason; the change stays in the list, and
    // the next save writes it.
    void add(int position, const QString &name);
    void remove(int position, int row);

    // Writes the changes not written yet; with everyList, writes all seven lists (as a close does)
    // even when nothing changed. Raises as add() does; also when the file could not be read at the
    // start, which is then never written over. lockWait as SettingsFile::update has it.
    void save(bool everyList = false, std::optional<int> lockWait = std::nullopt);
    bool hasUnsavedChanges() const { return !pending_.empty(); }

    // Changes that could not be written are kept in the session's folder as well, so that no end of
    // the program loses them, and a later load() writes those that ended runs left. While another
    // copy holds the settings file's lock, a change is kept without a message and written as soon
    // as the lock is free, without holding up the window.
    void keepUnwrittenChangesIn(RecoverySession *session) { session_ = session; }

signals:
    // A list changed, by a change of this copy or because the settings file changed.
    void listChanged(int position);

private:
    struct Change {
        enum class Kind { Add, Remove } kind;
        int position;
        QByteArray name; // UTF-8
        int row;         // Remove: where the name was
    };
    using Lists = std::array<std::vector<QByteArrayView>, 7>;

    // What a list that the file keeps no entries of holds: at the start of a run, what it shows
    // (the built-in contents); once the run has read the file, the built-in contents, for another
    // copy emptied it.
    enum class Unstored { KeepShown, BuiltIn };

    void changed(Change change);
    // The lists a file keeps, with this copy's unsaved changes applied; `converted` keeps the bytes
    // of names that were not UTF-8 in the file.
    Lists listsIn(const IniFile &file, Unstored unstored, std::vector<QByteArray> &converted);
    // Shows lists in the models, telling of each list that differs.
    void show(const Lists &lists);
    // Shows the lists of the settings file as this copy knows it.
    void takeContent(Unstored unstored);
    void follow();
    void followFile();
    // Keeps the changes not written in the session's folder, or removes its file when none are left.
    void keepUnwritten();
    // Applies the changes that ended runs could not write, and writes them.
    void takeLeftChanges();
    void retryWhileLockedOut();
    // Writes the changes (all lists with everyList) to the settings file; raises as save() does,
    // without keeping what it could not write.
    void write(bool everyList, std::optional<int> lockWait);

    QString settingsPath_;
    QString homeFolder_;
    std::array<NameListModel *, 7> lists_{};
    std::vector<Change> pending_;
    // The names that were read as Windows-1252 (in their UTF-8 form): a save writes them back so.
    QSet<QByteArray> readAsWindows1252_;
    // The settings file, shared with the windows' stored fields and the build settings.
    std::shared_ptr<SettingsFile> settings_;
    // The content's generation whose lists this catalogue shows.
    std::uint64_t seen_ = 0;
    QFileSystemWatcher *watcher_ = nullptr;
    RecoverySession *session_ = nullptr;
    bool unwrittenKept_ = false; // the session's file of changes is there
    QTimer *retry_ = nullptr;
};

} // namespace vantrel
