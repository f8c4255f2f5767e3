#include "storage/file_io.h"

#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A file the user may write, in a folder that takes no new files: the temporary file cannot be
// made, so the file is written in place. A file the user may not write still fails.
TEST(WriteWholeFile, AWritableFileInALockedFolderIsWrittenInPlace)
{
    TestEnvironment env;
    const QString folder = env.path(QStringLiteral("locked"));
    const QString writable = folder + QStringLiteral("/notes.txt");
    const QString readOnly = folder + QStringLiteral("/fixed.txt");
    QDir().mkpath(folder);
    writeFile(writable, "old");
    writeFile(readOnly, "fixed");
    ::chmod(QFile::encodeName(env.root()).constData(), 0755);
    ::chmod(QFile::encodeName(writable).constData(), 0666);
    ::chmod(QFile::encodeName(readOnly).constData(), 0444);
    ::chmod(QFile::encodeName(folder).constData(), 0555);

    const auto attempt = [&] {
        const bool written =
            writeWholeFile(writable, "new content") && readWholeFile(writable) == QByteArray("new content");
        const bool refused = !writeWholeFile(readOnly, "changed") && readWholeFile(readOnly) == QByteArray("fixed");
        const bool nothingLeft =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size() == 2;
        return written && refused && nothingLeft;
    };
    if (::geteuid() == 0) {
        // Root may write anywhere, so the attempt runs as an ordinary user.
        EXPECT_EXIT(
            {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(2);
                ::_exit(attempt() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    } else {
        EXPECT_TRUE(attempt());
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

} // namespace
