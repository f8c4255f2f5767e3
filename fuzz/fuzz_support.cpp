/*
 * Gives fuzz targets one lazily made QApplication, one temporary folder, and file helpers that
 * stop the run instead of returning errors. A target turns a name into a path with scratchPath,
 * then hands that path to putFile and takeFile. Failed file operations end in fail, which aborts.
 */
#include "fuzz_support.h"

#include "storage/file_io.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace vantrel::fuzz {

namespace {

void dropChatter(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}

const QTemporaryDir &scratchFolder()
{
    // Removed at normal exit; std::abort skips destructors, so a failed run leaves the folder
    // behind.
    static const QTemporaryDir folder;
    if (!folder.isValid())
        fail("no scratch folder");
    return folder;
}

} // namespace

void ensureApplication()
{
    static QApplication *application = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(dropChatter);
        // QApplication keeps references to argc and argv, so both must outlive this lambda.
        static int argc = 1;
        static char name[] = "vantrel_fuzz";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)application;
}

QString scratchPath(const QString &name) { return scratchFolder().filePath(name); }

QByteArray bytesOf(const uint8_t *data, size_t size)
{
    // Copies the input, so the result stays valid after the caller's buffer is gone.
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

void putFile(const QString &path, const QByteArray &bytes)
{
    if (!writeWholeFile(path, bytes))
        fail("cannot write a scratch file", path);
}

QByteArray takeFile(const QString &path)
{
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        fail("cannot read a scratch file", path);
    return *bytes;
}

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace vantrel::fuzz
