#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vantrel {

// The whole content of a regular file, or nothing when it cannot be read: missing, not a regular file
// (a pipe or a device is never waited on) or larger than ReadLimit (platform/file_stamp.h). reason,
// when given, then receives why ("No such file or directory").
std::optional<QByteArray> readWholeFile(const QString &path, QString *reason = nullptr);

// Replaces a file's content and keeps the file what it was. A file the user may not write is not
// written (for root, a file without any write permission counts as read-only on purpose). The bytes go to a temporary
// file beside it that takes the old file's owner (where permitted), group, mode, access lists and extended attributes
// and is then renamed over it; every write and the flush to disk are checked before the rename, so a write that fails
// (a full disk included) leaves the previous file byte for byte and no temporary file. A symbolic link is written
// through. A file with more than one hard link, or one whose folder refuses new files, is rewritten in place: the space
// for the new bytes is reserved first, so a full disk stops the write before anything of the old file changes. Returns
// false on failure, with the system's reason in reason when given.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

// Removes the temporary files that saves of the file left beside it when they were cut short (the
// program killed during the write), and nothing else; the caller makes sure that no save of the
// file runs meanwhile. Returns how many were removed.
int removeLeftoverTemporaryFiles(const QString &path);

// The same, raising "Cannot create file %s" with the system's reason when the write fails.
void writeFileOrRaise(const QString &path, const QByteArray &bytes);

} // namespace vantrel
