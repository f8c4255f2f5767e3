#include "coding_library_reader.h"

#include "coding_type.h"

#include "storage/file_io.h"
#include "storage/text_codec.h"

#include <chrono>

namespace vantrel {

namespace {

// A file unchanged for this long before it is read can be trusted to change its stamp when it
// changes again.
constexpr std::int64_t SettleTime = 2'000'000'000;

std::int64_t nowInNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

SearchText CodingFileCache::read(const QString &path)
{
    // Only regular files: a listed name may lead to a device or a pipe that would never end.
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp)
        return {};
    if (const auto found = read_.constFind(path); found != read_.cend() && found->stamp == *stamp)
        return found->text;
    if (const auto found = kept_.constFind(path); found != kept_.cend() && found->settled && found->stamp == *stamp) {
        const SearchText text = found->text;
        read_.insert(path, *found);
        return text;
    }
    const std::int64_t readAt = nowInNanoseconds();
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return {};
    // The stamp from before the read: a file changed while it was read differs at the next search.
    Entry entry{*stamp, SearchText::of(decodeText(*bytes)),
                readAt - std::max(stamp->modified, stamp->changed) > SettleTime};
    read_.insert(path, entry);
    return entry.text;
}

void CodingFileCache::forgetUnread()
{
    kept_ = std::move(read_);
    read_.clear();
}

void CodingFileCache::keepAll()
{
    kept_.insert(read_);
    read_.clear();
}

std::optional<CodingIndex> readCodingIndex(const QString &home, const QList<ListedCoding> &codings,
                                           CodingFileCache &cache, const std::function<bool(qsizetype)> &carryOn)
{
    CodingIndex index;
    qsizetype done = 0;
    for (const ListedCoding &listed : codings) {
        const QString type = codingTypeName(listed.type);
        index.add({listed.type, listed.row, SearchText::of(listed.name),
                   cache.read(descriptionFilePath(home, type, listed.name)),
                   cache.read(codeFilePath(home, type, listed.name))});
        if (!carryOn(++done)) {
            cache.keepAll();
            return std::nullopt;
        }
    }
    cache.forgetUnread();
    return index;
}

} // namespace vantrel
