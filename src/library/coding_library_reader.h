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
// second change of the same size in the same tick would leave the same stamp. Used by one search
// at a time.
class CodingFileCache {
public:
    // A file's text, decoded as the boxes decode it; empty when it is missing, is no regular file
    // or cannot be read. A file seen before is only looked at, and read again when it changed.
    SearchText read(const QString &path);
    // Forgets the files not read since the last call: a coding no longer listed frees its texts.
    void forgetUnread();
    // Keeps everything read so far, for a search that stopped half way.
    void keepAll();

private:
    struct Entry {
        FileStamp stamp;
        SearchText text;
        bool settled = false; // unchanged for a while before it was read
    };
    QHash<QString, Entry> kept_;
    QHash<QString, Entry> read_;
};

// Reads the listed codings' files into an index, in the order given. carryOn is told how many
// codings are done after each one; when it returns false the reading stops and nothing is returned.
std::optional<CodingIndex> readCodingIndex(const QString &home, const QList<ListedCoding> &codings,
                                           CodingFileCache &cache, const std::function<bool(qsizetype)> &carryOn);

} // namespace vantrel
