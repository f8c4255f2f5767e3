#pragma once

#include "coding_index.h"

#include "platform/file_stamp.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vantrel {

// An entry of one of the seven lists: the type position, the position in the list, the name.
struct ListedCoding {
    int type = 0;
    int row = 0;
    QString name;
};

// The texts of the library's files as last read, kept while each file stays as it was (same file,
// size and times), so that a search reads again only what changed on disk. A file changed shortly
// before it was read is read again next time: the file system's clock is coarse enough that a
// second change of the same size in the same tick would leave the same stamp. Files are known by
// their type and coding name; the stamp tells when the folder they are read from holds another
// file. Used by one search at a time.
class CodingFileCache {
public:
    enum class Part { Description, Code };
    // A coding's description or code, read from its type's folder and decoded as the boxes decode
    // it; empty when the file is missing, is no regular file or cannot be read. A file seen before
    // is only looked at, and read again when it changed.
    SearchText read(const OpenFolder &typeFolder, int type, const QString &name, Part part);
    // Forgets the files not read since the last call: a coding no longer listed frees its texts.
    void forgetUnread();
    // Keeps everything read so far, for a search that stopped half way.
    void keepAll();
    // Room for this many files read, so that a whole library goes in without growing by steps.
    void reserve(qsizetype files) { read_.reserve(files); }

private:
    struct Key {
        int type = 0;
        Part part = Part::Code;
        QString name;

        bool operator==(const Key &) const = default;
        friend size_t qHash(const Key &key, size_t seed) { return qHashMulti(seed, key.type, int(key.part), key.name); }
    };
    struct Entry {
        FileStamp stamp;
        SearchText text;
        bool settled = false; // unchanged for a while before it was read
    };
    QHash<Key, Entry> kept_;
    QHash<Key, Entry> read_;
};

// Reads the listed codings' files into an index, in the order given. carryOn is told how many
// codings are done after each one; when it returns false the reading stops and nothing is returned.
std::optional<CodingIndex> readCodingIndex(const QString &home, const QList<ListedCoding> &codings,
                                           CodingFileCache &cache, const std::function<bool(qsizetype)> &carryOn);

} // namespace vantrel
