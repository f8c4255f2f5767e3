#include "coding_trash.h"

#include "platform/errors.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace vantrel {

bool moveCodingFilesToTrash(const QString &codeFile, const QString &descriptionFile,
                            const std::function<bool(const QString &file)> &mayDeleteForGood)
{
    std::optional<Error> failure;
    bool agreed = false;
    for (const QString &path : {codeFile, descriptionFile}) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        QFile file(path);
        // Qt's trash takes the home trash, or the trash of the file's own volume.
        if (file.moveToTrash())
            continue;
        // Asked once for the coding's files: they are in one folder, so alike for the trash.
        if (!agreed && !mayDeleteForGood(path))
            return false;
        agreed = true;
        if (!file.remove() && !failure)
            failure = Error(QStringLiteral("Cannot delete file %1").arg(path), file.errorString());
    }
    if (failure)
        throw *failure;
    return true;
}

} // namespace vantrel
