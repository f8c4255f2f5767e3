#include "file_io.h"

#include <QFile>
#include <QSaveFile>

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
    if (!file.open(QIODevice::WriteOnly))
        return fail(reason, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(reason, why);
    }
    return file.commit() || fail(reason, file.errorString());
}

} // namespace vantrel
