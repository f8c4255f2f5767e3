/*
 * Builds the errors the program reports, pairing a fixed message that names the file or folder
 * with a separate detail, and throws the silent one that ends a handler.
 */
#include "errors.h"

namespace vantrel {

// Members initialise in declaration order, so utf8_ is converted from the already filled message_,
// not from the moved-out parameter.
Error::Error(QString message, QString detail)
    : message_(std::move(message)), detail_(std::move(detail)), utf8_(message_.toUtf8())
{}

void abortSilently() { throw SilentAbort{}; }

Error cannotOpenFile(const QString &path, const QString &reason)
{
    return Error(QStringLiteral("Cannot open file %1").arg(path), reason);
}

Error cannotCreateFile(const QString &path, const QString &reason)
{
    return Error(QStringLiteral("Cannot create file %1").arg(path), reason);
}

Error unableToWriteTo(const QString &fileName, const QString &reason)
{
    return Error(QStringLiteral("Unable to write to %1").arg(fileName), reason);
}

Error folderNotFound(const QString &path, const QString &detail)
{
    return Error(QStringLiteral("I/O error: the folder %1 does not exist").arg(path), detail);
}

} // namespace vantrel
