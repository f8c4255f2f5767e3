#include "editor/folder_opener.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A folder of any length reaches the desktop whole, in a normal window; no folder opens nothing.
TEST(FolderOpener, AFolderReachesTheDesktopWholeAndNoFolderOpensNothing)
{
    RecordingShell shell;
    openFolder(shell, QString());
    EXPECT_TRUE(shell.opened.empty());
    for (int length : {255, 256, 277, 4000}) {
        shell.opened.clear();
        const QString folder = QStringLiteral("/") + QString(length - 1, u'd');
        openFolder(shell, folder);
        ASSERT_EQ(shell.opened.size(), 1u);
        EXPECT_EQ(shell.opened[0].target, folder) << length;
        EXPECT_EQ(shell.opened[0].show, ShowNormal);
    }
}

} // namespace
