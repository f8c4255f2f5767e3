#include "coding_trash.h"

#include "platform/errors.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace vantrel {

namespace {

// The reason a file stays, or nothing when it went to the trash, was deleted or was not there.
std::optional<QString> discard(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    QFile file(path);
    if (file.moveToTrash() || file.remove())
        return std::nullopt;
    return file.errorString();
}

} // namespace

void moveCodingFilesToTrash(const QString &codeFile, const QString &descriptionFile)
{
    std::optional<Error> failure;
    for (const QString &path : {codeFile, descriptionFile})
        if (const std::optional<QString> reason = discard(path); reason && !failure)
            failure = Error(QStringLiteral("Cannot delete file %1").arg(path), *reason);
    if (failure)
        throw *failure;
}

} // namespace vantrel
