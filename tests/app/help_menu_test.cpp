/*
 * Covers two items of the Help menu and the search for the guide behind one of them. The search is
 * tested as a plain function over folders made up for it, with a table whose order matters. The
 * menu items are triggered in a real main window, while the fixture's dialogs and shell record
 * what was shown or opened and give the prepared answers.
 */
#include "app/help_menu.h"
#include "support/window_set_test.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

TEST(UserGuide, FoundInstalledFirstAndBesideTheSourcesOnlyFromTheBuildFolder)
{
    TestEnvironment env;
    const QString prefix = env.path(QStringLiteral("usr"));
    const QString program = prefix + QStringLiteral("/libexec/vantrel");
    const QString source = env.path(QStringLiteral("src"));
    const QString build = source + QStringLiteral("/build");
    const QString installed = prefix + QStringLiteral("/share/doc/vantrel/");
    // All folders exist from the start, so a row's result depends on the files alone. The
    // installed folder is reached by going two levels up from libexec/vantrel but one up from bin,
    // which is why both places are tried.
    for (const QString &folder : QStringList{program, installed, build + QStringLiteral("/src/app"),
                                             build + QStringLiteral("/docs"), source + QStringLiteral("/docs")})
        QDir().mkpath(folder);
    const struct {
        const char *name;
        QString addedFile;
        QString programFolder;
        QString found;
    } cases[] = {
        // Each row adds a file to those of the rows before it.
        {"nothing anywhere", {}, program, {}},
        {"the README from the build folder", source + QStringLiteral("/README.md"), build + QStringLiteral("/src/app"),
         source + QStringLiteral("/README.md")},
        {"an installed program never reads the source tree", {}, program, {}},
        {"the source tree's guide before the README", source + QStringLiteral("/docs/user-guide.md"),
         build + QStringLiteral("/src/app"), source + QStringLiteral("/docs/user-guide.md")},
        {"the page built in the build folder first", build + QStringLiteral("/docs/user-guide.html"),
         build + QStringLiteral("/src/app"), build + QStringLiteral("/docs/user-guide.html")},
        {"installed Markdown", installed + QStringLiteral("user-guide.md"), program,
         installed + QStringLiteral("user-guide.md")},
        {"installed HTML before Markdown", installed + QStringLiteral("user-guide.html"), program,
         installed + QStringLiteral("user-guide.html")},
        {"a program in bin/ finds it too",
         {},
         prefix + QStringLiteral("/bin"),
         installed + QStringLiteral("user-guide.html")},
    };
    // The order of the rows is part of the test: the README of the second row is still there in
    // the third, which expects an empty path for the installed program all the same.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.addedFile.isEmpty())
            writeFile(c.addedFile, "guide");
        EXPECT_EQ(findUserGuide(c.programFolder, build, source), c.found);
    }
}

class HelpMenu : public WindowSetTest {
protected:
    QAction *item(const char *name) const { return control<QAction>("MainWindow", name); }
};

TEST_F(HelpMenu, AboutNamesVersionLicenceAndTheLibraryInUse)
{
    // The answer is prepared before the trigger, because the message is shown and answered while
    // trigger() runs.
    dialogs.answerMessage();
    item("aboutItem")->trigger();
    // ASSERT rather than EXPECT, since front() of an empty list is undefined.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownDialog &about = dialogs.shown().front();
    EXPECT_EQ(about.caption, QStringLiteral("About Vantrel"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Vantrel \\d+\\.\\d+")).match(about.text).hasMatch())
        << about.text.toStdString();
    EXPECT_TRUE(about.text.contains(QStringLiteral("Licence: "))) << about.text.toStdString();
    EXPECT_TRUE(about.text.endsWith(env.home() + QStringLiteral("/Source"))) << about.text.toStdString();
}

TEST_F(HelpMenu, UserGuideOpensTheGuideOnTheDesktopOrSaysItCouldNot)
{
    // The tests run from the build folder, so the guide is the source tree's.
    item("userGuideItem")->trigger();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_TRUE(QFileInfo(shell.opened[0].target).isFile()) << shell.opened[0].target.toStdString();
    EXPECT_TRUE(dialogs.shown().empty());

    // From here the shell refuses to open anything. opened[0] is still the entry of the first
    // trigger, so the message must name the same guide that was opened before.
    shell.desktopCanOpen = false;
    dialogs.answerMessage();
    item("userGuideItem")->trigger();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("The desktop could not open the user guide %1.").arg(shell.opened[0].target)});
    // What the user can do instead, under the message.
    EXPECT_TRUE(dialogs.shown().back().detail.startsWith(QStringLiteral("Open that file in a ")))
        << dialogs.shown().back().detail.toStdString();
}

} // namespace
