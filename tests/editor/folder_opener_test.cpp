#include "editor/folder_opener.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

TEST(FolderOpener, AFolderOpensInANormalWindowAndNothingOpensWithoutOne)
{
    RecordingShell shell;
    FolderOpener opener(shell);
    opener.open();
    EXPECT_TRUE(shell.opened.empty());
    opener.command = QStringLiteral("/proj");
    opener.open();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].show, ShowNormal);
}

TEST(FolderOpener, ALongCommandReachesTheDesktopWhole)
{
    RecordingShell shell;
    FolderOpener opener(shell);
    for (int length : {255, 256, 277, 4000}) {
        shell.opened.clear();
        opener.command = QStringLiteral("/") + QString(length - 1, u'd');
        opener.open();
        ASSERT_EQ(shell.opened.size(), 1u);
        EXPECT_EQ(shell.opened[0].target, opener.command) << length;
    }
}

} // namespace
