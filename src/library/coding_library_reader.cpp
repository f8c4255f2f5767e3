/*
 * Reads the files of the listed codings into a CodingIndex, taking from a cache the texts of files
 * that have not changed. The cache works in rounds: read() collects what the current round used in
 * read_, while kept_ holds what earlier rounds left. Each round must end in forgetUnread() when it
 * ran to the end, or in keepAll() when it was stopped; readCodingIndex does one or the other.
 */
#include "coding_library_reader.h"

#include "coding_files.h"
#include "coding_types.h"

#include <array>
#include <chrono>
#include <memory>

namespace vantrel {

namespace {

// A file unchanged for this long before it is read can be trusted to change its stamp when it
// changes again.
constexpr std::int64_t SettleTime = 2'000'000'000;

// Wall-clock time, because it is compared with the files' own times.
std::int64_t nowInNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

SearchText CodingFileCache::read(const OpenFolder &typeFolder, int type, const QString &name, Part part)
{
    Key key{type, part, name};
    const QByteArray fileName = part == Part::Code ? codeFileName(name) : descriptionFileName(name);
    auto readBefore = read_.constFind(key);
    auto keptBefore = kept_.constFind(key);
    // Only a file already known is looked at for its stamp first; a new one goes straight to
    // reading.
    if (readBefore != read_.cend() || keptBefore != kept_.cend()) {
        const std::optional<FileStamp> stamp = fileStamp(typeFolder, fileName);
        if (!stamp)
            return {};
        if (readBefore != read_.cend() && readBefore->stamp == *stamp)
            return readBefore->text;
        // An entry from an earlier round needs an equal stamp and must have been settled when it
        // was read.
        if (keptBefore != kept_.cend() && keptBefore->settled && keptBefore->stamp == *stamp) {
            const SearchText text = keptBefore->text;
            // Carries the entry into this round, or forgetUnread() would drop it.
            read_.insert(std::move(key), *keptBefore);
            return text;
        }
    }
    // Taken before the read, so a file changed during it has a later time, the difference is
    // negative and the entry is not settled. A file changed 5 seconds earlier is settled, one
    // changed 1 second earlier is not.
    const std::int64_t readAt = nowInNanoseconds();
    std::optional<StampedFile> file = readStampedFile(typeFolder, fileName);
    if (!file)
        return {};
    const Entry entry{file->stamp, SearchText::ofFile(std::move(file->bytes)),
                      readAt - std::max(file->stamp.modified, file->stamp.changed) > SettleTime};
    read_.insert(std::move(key), entry);
    return entry.text;
}

void CodingFileCache::forgetUnread()
{
    kept_ = std::move(read_);
    read_.clear();
}

void CodingFileCache::keepAll()
{
    // Entries of this round replace older ones of the same key; those not reached stay.
    kept_.insert(read_);
    read_.clear();
}

std::optional<CodingIndex> readCodingIndex(const QString &home, const QList<ListedCoding> &codings,
                                           CodingFileCache &cache, const std::function<bool(qsizetype)> &carryOn)
{
    // The seven types' folders, and one holding nothing for a coding listed under no type.
    std::array<std::unique_ptr<OpenFolder>, CodingTypeCount + 1> folders;
    for (int type = 0; type < CodingTypeCount; ++type)
        folders[type] = std::make_unique<OpenFolder>(typeFolderPath(home, codingTypeName(type)));
    folders[CodingTypeCount] = std::make_unique<OpenFolder>(QString());
    CodingIndex index;
    index.reserve(codings.size());
    cache.reserve(codings.size() * 2);
    qsizetype done = 0;
    for (const ListedCoding &listed : codings) {
        const OpenFolder &folder = *folders[isCodingTypePosition(listed.type) ? listed.type : CodingTypeCount];
        using Part = CodingFileCache::Part;
        index.add({listed.type, listed.row, SearchText::of(listed.name),
                   cache.read(folder, listed.type, listed.name, Part::Description),
                   cache.read(folder, listed.type, listed.name, Part::Code)});
        // Asked after the last coding too, so a false there also gives up the finished index.
        if (!carryOn(++done)) {
            cache.keepAll();
            return std::nullopt;
        }
    }
    cache.forgetUnread();
    return index;
}

} // namespace vantrel
