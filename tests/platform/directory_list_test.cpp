#include "platform/directory_list.h"

#include "platform/errors.h"
#include "support/test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

TEST(DirectoryList, ItsDirectoryIsTheWorkingFolder)
{
    TestEnvironment env;
    DirectoryList list;
    EXPECT_EQ(list.directory(), env.home());

    QDir(env.home()).mkpath(QStringLiteral("proj/src"));
    list.setDirectory(env.home() + QStringLiteral("/proj//src"));
    EXPECT_EQ(list.directory(), env.home() + QStringLiteral("/proj/src"));
    EXPECT_EQ(QDir::currentPath(), list.directory());

    // A missing folder is an input/output error and changes nothing.
    EXPECT_THROW(list.setDirectory(env.home() + QStringLiteral("/nothing")), Error);
    EXPECT_EQ(QDir::currentPath(), env.home() + QStringLiteral("/proj/src"));
    EXPECT_EQ(list.directory(), env.home() + QStringLiteral("/proj/src"));
}
