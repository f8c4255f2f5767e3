#include "errors.h"

namespace vantrel {

Error::Error(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

void abortSilently() { throw SilentAbort{}; }

Error cannotOpenFile(const QString &path) { return Error(QStringLiteral("Cannot open file %1").arg(path)); }

Error cannotCreateFile(const QString &path) { return Error(QStringLiteral("Cannot create file %1").arg(path)); }

Error unableToWriteTo(const QString &fileName) { return Error(QStringLiteral("Unable to write to %1").arg(fileName)); }

Error folderNotFound(const QString &path) { return Error(QStringLiteral("I/O error: the folder %1 does not exist").arg(path)); }

} // namespace vantrel
