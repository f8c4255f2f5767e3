#include "storage/file_io.h"

#include "platform/file_stamp.h"

#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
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

namespace {

struct stat statusOf(const QString &path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// A save replaces the text and nothing else: the other names of a hard link, the owner, group and
// mode, access lists and extended attributes are what they were.
TEST(WriteWholeFile, TheFileStaysWhatItWas)
{
    TestEnvironment env;
    const QString file = env.path(QStringLiteral("main.c"));
    const QString link = env.path(QStringLiteral("other-name.c"));
    writeFile(file, "old text");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
    ::chmod(QFile::encodeName(file).constData(), 0644);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot)
        ::chown(QFile::encodeName(file).constData(), 65534, 65534);
    const QByteArray name = QFile::encodeName(file);
    const bool userAttributes = ::setxattr(name.constData(), "user.origin", "kit", 3, 0) == 0;
    // An access list giving user 65534 read access: owner rw-, that user r--, group r--, mask r--, other r--.
    const unsigned char acl[] = {2,    0, 0, 0,                          // version
                                 1,    0, 6, 0, 0xff, 0xff, 0xff, 0xff,  // owner rw
                                 2,    0, 4, 0, 0xfe, 0xff, 0,    0,     // user 65534 r
                                 4,    0, 4, 0, 0xff, 0xff, 0xff, 0xff,  // group r
                                 0x10, 0, 4, 0, 0xff, 0xff, 0xff, 0xff,  // mask r
                                 0x20, 0, 4, 0, 0xff, 0xff, 0xff, 0xff}; // other r
    const bool accessLists = ::setxattr(name.constData(), "system.posix_acl_access", acl, sizeof acl, 0) == 0;
    const struct stat before = statusOf(file);

    ASSERT_TRUE(writeWholeFile(file, "new text"));
    EXPECT_EQ(readFile(link), QByteArray("new text")) << "the other name of the file";
    EXPECT_EQ(statusOf(file).st_ino, before.st_ino);

    // A file with one name is replaced by a new one that takes over what the old one was.
    ::unlink(QFile::encodeName(link).constData());
    ASSERT_TRUE(writeWholeFile(file, "newer text"));
    const struct stat after = statusOf(file);
    EXPECT_EQ(readFile(file), QByteArray("newer text"));
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place although it had one name";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (userAttributes) {
        char value[8] = {};
        EXPECT_EQ(::getxattr(name.constData(), "user.origin", value, sizeof value), 3);
        EXPECT_STREQ(value, "kit");
    }
    if (accessLists) {
        unsigned char kept[sizeof acl] = {};
        EXPECT_EQ(::getxattr(name.constData(), "system.posix_acl_access", kept, sizeof kept), ssize_t(sizeof acl));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(kept), sizeof kept),
                  QByteArray(reinterpret_cast<const char *>(acl), sizeof acl));
    }
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file is left";
}

// What is not a regular file is neither read nor replaced: a pipe without a writer is not waited on,
// a device is not read without end, and a file past the limit is refused before it is read.
TEST(ReadWholeFile, OnlyRegularFilesUpToTheLimit)
{
    TestEnvironment env;
    const QString pipe = env.path(QStringLiteral("pipe.SrcCde"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const QString zeros = env.path(QStringLiteral("zeros.SrcCde"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeros));
    const QString huge = env.path(QStringLiteral("huge.c"));
    {
        QFile sparse(huge);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(ReadLimit + 1)); // sparse: takes no space
    }
    const struct {
        QString path;
        QString reason;
    } refused[] = {
        {pipe, pipe + QStringLiteral(" is not a regular file")},
        {zeros, zeros + QStringLiteral(" is not a regular file")},
        {huge, huge + QStringLiteral(" is larger than 256 MB, the largest file Vantrel opens")},
    };
    for (const auto &c : refused) {
        QString reason;
        EXPECT_FALSE(readWholeFile(c.path, &reason)) << c.path.toStdString();
        EXPECT_EQ(reason, c.reason);
    }
    QString reason;
    EXPECT_FALSE(writeWholeFile(pipe, "text", &reason));
    EXPECT_EQ(reason, pipe + QStringLiteral(" is not a regular file"));
}

// A folder held open reads its files as their paths do, stamps included, never a file outside it,
// and names a refused file by its folder and name. A file whose size is told as nothing is read to its end all the
// same.
TEST(ReadStampedFile, AFolderHeldOpenReadsItsFilesAsThePathDoes)
{
    TestEnvironment env;
    const QString folderPath = env.path(QStringLiteral("Graphic"));
    ASSERT_TRUE(QDir().mkpath(folderPath));
    const QByteArray code = "void draw(void);\r\n";
    for (const auto &[name, bytes] : {std::pair{"draw.SrcCde", code}, {"empty.SrcCde", QByteArray()}})
        ASSERT_TRUE(writeWholeFile(folderPath + u'/' + QString::fromLatin1(name), bytes));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folderPath + QStringLiteral("/pipe.SrcCde")).constData(), 0644), 0);

    const OpenFolder folder(folderPath);
    const OpenFolder missingFolder(env.path(QStringLiteral("Missing")));
    // A name that starts with a separator is still a name in the folder, as the path would make it.
    for (const char *name : {"draw.SrcCde", "empty.SrcCde", "/draw.SrcCde", "//empty.SrcCde"}) {
        const std::optional<StampedFile> inFolder = readStampedFile(folder, name);
        const std::optional<StampedFile> byPath = readStampedFile(folderPath + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(inFolder && byPath) << name;
        EXPECT_EQ(inFolder->bytes, byPath->bytes) << name;
        EXPECT_EQ(inFolder->stamp, byPath->stamp) << name;
        EXPECT_EQ(fileStamp(folder, name), inFolder->stamp) << name;
    }
    const struct {
        const OpenFolder &folder;
        const char *name;
        QString reason;
    } refused[] = {
        {folder, "pipe.SrcCde", folderPath + QStringLiteral("/pipe.SrcCde is not a regular file")},
        {folder, "missing.SrcCde", QStringLiteral("No such file or directory")},
        {missingFolder, "draw.SrcCde", QStringLiteral("No such file or directory")},
    };
    for (const auto &c : refused) {
        QString reason;
        EXPECT_FALSE(readStampedFile(c.folder, c.name, &reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
        EXPECT_FALSE(fileStamp(c.folder, c.name)) << c.name;
    }

    const std::optional<QByteArray> status = readWholeFile(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->contains("VmRSS:")) << "the file's told size is 0";
}

} // namespace
