#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vantrel {

// The whole content of a file, or nothing when it cannot be opened for reading.
std::optional<QByteArray> readWholeFile(const QString &path);

// Replaces a file's content in one step: the bytes go to a temporary file beside it that is then
// renamed over it. Every write and the flush to disk are checked before the rename, so a write that
// fails (a full disk included) leaves the previous file byte for byte and no temporary file. Only
// when the folder refuses a new file but the file itself may be written is the file rewritten in
// place. Returns false on failure.
bool writeWholeFile(const QString &path, const QByteArray &bytes);

} // namespace vantrel
