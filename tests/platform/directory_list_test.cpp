/*
 * Checks that a directory list and the process's working folder move together, and that a folder
 * which can't be entered leaves both where they were. Each test makes its environment before the
 * list, because the list starts in the environment's home folder. Setting a bad directory from
 * code throws, while activating a bad entry must not.
 */
#include "platform/directory_list.h"

#include "platform/errors.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QListWidgetItem>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vantrel;
using namespace vantrel::test;

TEST(DirectoryList, ItsDirectoryIsTheWorkingFolder)
{
    TestEnvironment env;
    DirectoryList list;
    EXPECT_EQ(list.directory(), env.home());

    QDir(env.home()).mkpath(QStringLiteral("proj/src"));
    // The doubled slash is deliberate: the list reports the cleaned path, with a single one.
    list.setDirectory(env.home() + QStringLiteral("/proj//src"));
    EXPECT_EQ(list.directory(), env.home() + QStringLiteral("/proj/src"));
    EXPECT_EQ(QDir::currentPath(), list.directory());

    // A missing folder is an input/output error and changes nothing.
    EXPECT_THROW(list.setDirectory(env.home() + QStringLiteral("/nothing")), Error);
    EXPECT_EQ(QDir::currentPath(), env.home() + QStringLiteral("/proj/src"));
    EXPECT_EQ(list.directory(), env.home() + QStringLiteral("/proj/src"));
}

TEST(DirectoryList, AFolderThatCannotBeEnteredIsNotOpenedByActivatingIt)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits keep no folder from the superuser";
    TestEnvironment env;
    QDir(env.home()).mkpath(QStringLiteral("locked"));
    DirectoryList list;
    // Matching by the end of the text finds the entry whatever stands before the name. value(0)
    // gives null when nothing matches, which the assertion catches.
    QListWidgetItem *locked = list.findItems(QStringLiteral("locked"), Qt::MatchEndsWith).value(0);
    ASSERT_NE(locked, nullptr);
    // On Unix, reading a folder lists its names but entering it needs the execute bit, which is
    // taken away here.
    QFile::setPermissions(env.home() + QStringLiteral("/locked"), QFileDevice::ReadOwner);

    // An error here would be thrown through the list's own event handling.
    emit list.itemActivated(locked);
    // The permissions come back before the checks, so a failing check can't leave a locked folder
    // behind.
    QFile::setPermissions(env.home() + QStringLiteral("/locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(list.directory(), env.home());
    EXPECT_EQ(QDir::currentPath(), env.home());
    EXPECT_TRUE(list.findItems(QStringLiteral("locked"), Qt::MatchEndsWith).value(0));
}
