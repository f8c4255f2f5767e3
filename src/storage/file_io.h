#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vantrel {

// The whole content of a file, or nothing when it cannot be opened for reading; reason, when
// given, then receives the system's words for why ("No such file or directory").
std::optional<QByteArray> readWholeFile(const QString &path, QString *reason = nullptr);

// Replaces a file's content in one step: the bytes go to a temporary file beside it that is then
// renamed over it, so a write that fails leaves the previous file whole. Returns false on failure,
// with the system's reason in reason when given.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

} // namespace vantrel
