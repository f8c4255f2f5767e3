#include "coding_library_reader.h"

#include "coding_files.h"
#include "coding_types.h"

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
    auto readBefore = read_.constFind(path);
    auto keptBefore = kept_.constFind(path);
    if (readBefore != read_.cend() || keptBefore != kept_.cend()) {
        const std::optional<FileStamp> stamp = fileStamp(path);
        if (!stamp)
            return {};
        if (readBefore != read_.cend() && readBefore->stamp == *stamp)
            return readBefore->text;
        if (keptBefore != kept_.cend() && keptBefore->settled && keptBefore->stamp == *stamp) {
            const SearchText text = keptBefore->text;
            read_.insert(path, *keptBefore);
            return text;
        }
    }
    const std::int64_t readAt = nowInNanoseconds();
    const std::optional<StampedFile> file = readStampedFile(path);
    if (!file)
        return {};
    const Entry entry{file->stamp, SearchText::ofFile(file->bytes),
                      readAt - std::max(file->stamp.modified, file->stamp.changed) > SettleTime};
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
