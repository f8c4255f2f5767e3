#include "platform/errors.h"
#include "storage/project.h"
#include "support/test_environment.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// No project at the start: no folders, the working folder the process's own.
TEST(Project, StartsWithoutFoldersInTheProcesssWorkingFolder)
{
    TestEnvironment env;
    const Project project;
    EXPECT_EQ(project.folder(), QString());
    EXPECT_EQ(project.saveFolder(), QString());
    EXPECT_EQ(project.workingFolder(), QDir::currentPath());
}

// Each folder is told once when it changes, and not when it is set to what it was.
TEST(Project, EachFolderIsToldWhenItChanges)
{
    TestEnvironment env;
    Project project;
    QSignalSpy folder(&project, &Project::folderChanged);
    QSignalSpy saveFolder(&project, &Project::saveFolderChanged);
    project.setFolder(QStringLiteral("/p"));
    project.setFolder(QStringLiteral("/p"));
    project.setSaveFolder(QStringLiteral("/p/src"));
    EXPECT_EQ(project.folder(), QStringLiteral("/p"));
    EXPECT_EQ(project.saveFolder(), QStringLiteral("/p/src"));
    ASSERT_EQ(folder.count(), 1);
    EXPECT_EQ(folder.at(0).at(0).toString(), QStringLiteral("/p"));
    ASSERT_EQ(saveFolder.count(), 1);
    EXPECT_EQ(saveFolder.at(0).at(0).toString(), QStringLiteral("/p/src"));
}

// The working folder is the process's: a relative path counts from the one before, and a folder
// that is not there raises the input/output error and moves nothing.
TEST(Project, TheWorkingFolderMovesTheProcessOrRaisesAndStays)
{
    TestEnvironment env;
    QDir(env.root()).mkpath(QStringLiteral("proj/src"));
    QDir::setCurrent(env.path(QStringLiteral("proj")));
    Project project;
    QSignalSpy moved(&project, &Project::workingFolderChanged);
    project.setWorkingFolder(QStringLiteral("src/"));
    const QString src = QDir(env.path(QStringLiteral("proj/src"))).canonicalPath();
    EXPECT_EQ(project.workingFolder(), src);
    EXPECT_EQ(QDir::currentPath(), src);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toString(), src);

    for (const QString &missing : {env.path(QStringLiteral("nowhere")), QString()}) {
        SCOPED_TRACE(missing.toStdString());
        try {
            project.setWorkingFolder(missing);
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), folderNotFound(missing).message());
        }
        EXPECT_EQ(project.workingFolder(), src);
        EXPECT_EQ(QDir::currentPath(), src);
    }
    EXPECT_EQ(moved.count(), 1);
}

} // namespace
