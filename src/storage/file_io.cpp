#include "file_io.h"

#include <QFile>
#include <QSaveFile>

#include <unistd.h>

namespace vantrel {

std::optional<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool writeWholeFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    // A folder the user may not write to cannot take the temporary file; a writable file in it is
    // then rewritten in place, as an editor would.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that every write reaches the file system here: a buffered write that fails
    // only inside commit() would still be renamed over the old file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Some file systems report a full disk only when the data is flushed to it.
    if (file.write(bytes) != bytes.size() || ::fdatasync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vantrel
