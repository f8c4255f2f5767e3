#include "file_io.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace vantrel {

namespace {

bool fail(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return false;
}

QString noFileName() { return QStringLiteral("No file name specified"); }

} // namespace

std::optional<QByteArray> readWholeFile(const QString &path, QString *reason)
{
    if (path.isEmpty()) {
        fail(reason, noFileName());
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(reason, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    if (path.isEmpty())
        return fail(reason, noFileName());
    QSaveFile file(path);
    // A folder the user may not write to cannot take the temporary file; a writable file in it is
    // then rewritten in place, as an editor would.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that every write reaches the file system here: a buffered write that fails
    // only inside commit() would still be renamed over the old file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(reason, file.errorString());
    // Some file systems report a full disk only when the data is flushed to it. The whole file is
    // flushed, as the commit below would do again without checking: it then finds nothing to do.
    if (file.write(bytes) != bytes.size() || ::fsync(file.handle()) != 0) {
        const QString why =
            file.error() != QFileDevice::NoError ? file.errorString() : QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return fail(reason, why);
    }
    return file.commit() || fail(reason, file.errorString());
}

} // namespace vantrel
