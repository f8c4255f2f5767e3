#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace vantrel {

// What tells one state of a file from another without reading it: the file itself (device and
// node, so a file replaced by a rename counts as new), its size, and its modification and change
// times to the nanosecond.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;

    bool operator==(const FileStamp &) const = default;
};

// The stamp of a regular file, or nothing when there is no such file or it cannot be examined.
std::optional<FileStamp> fileStamp(const QString &path);

struct StampedFile {
    FileStamp stamp;
    QByteArray bytes;
};

// The whole content of a regular file with the stamp it had when opened; nothing when it is missing,
// cannot be read, or is no regular file (a pipe or a device is never waited on).
std::optional<StampedFile> readStampedFile(const QString &path);

} // namespace vantrel
