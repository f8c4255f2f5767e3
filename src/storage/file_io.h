#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vantrel {

// The whole content of a file, or nothing when it cannot be opened for reading.
std::optional<QByteArray> readWholeFile(const QString &path);

// Replaces a file's content in one step: the bytes go to a temporary file beside it that is then
// renamed over it, so a write that fails leaves the previous file whole. Returns false on failure.
bool writeWholeFile(const QString &path, const QByteArray &bytes);

} // namespace vantrel
