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

TEST(UserGuide, FoundInstalledFirstAndInTheSourceTreeOnlyFromTheBuildFolder)
{
    TestEnvironment env;
    const QString prefix = env.path(QStringLiteral("usr"));
    const QString build = env.path(QStringLiteral("src/build"));
    const QString source = env.path(QStringLiteral("src"));
    const QString installed = prefix + QStringLiteral("/share/doc/vantrel/");
    QDir().mkpath(prefix + QStringLiteral("/bin"));
    QDir().mkpath(installed);
    QDir().mkpath(build + QStringLiteral("/src/app"));
    QDir().mkpath(source + QStringLiteral("/docs"));
    const struct {
        const char *name;
        QStringList files;
        QString programFolder;
        QString found;
    } cases[] = {
        {"nothing anywhere", {}, prefix + QStringLiteral("/bin"), QString()},
        {"installed Markdown", {installed + QStringLiteral("user-guide.md")}, prefix + QStringLiteral("/bin"),
         installed + QStringLiteral("user-guide.md")},
        {"installed HTML before Markdown", {installed + QStringLiteral("user-guide.html")}, prefix + QStringLiteral("/bin"),
         installed + QStringLiteral("user-guide.html")},
        {"an installed program never reads the source tree", {source + QStringLiteral("/docs/user-guide.md")},
         env.path(QStringLiteral("opt/bin")), QString()},
        {"the build folder's program reads the source tree's guide", {}, build + QStringLiteral("/src/app"),
         source + QStringLiteral("/docs/user-guide.md")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &file : c.files)
            writeFile(file, "guide");
        EXPECT_EQ(findUserGuide(c.programFolder, build, source), c.found);
    }
}

class HelpMenu : public WindowSetTest {
protected:
    QAction *item(const char *name) const { return control<QAction>("TForm1", name); }
};

TEST_F(HelpMenu, AboutNamesVersionLicenceAndTheLibraryInUse)
{
    dialogs.answerMessage();
    item("AboutVantrel1")->trigger();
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
    item("UserGuide1")->trigger();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_TRUE(QFileInfo(shell.opened[0].target).isFile()) << shell.opened[0].target.toStdString();
    EXPECT_TRUE(dialogs.shown().empty());

    shell.desktopCanOpen = false;
    dialogs.answerMessage();
    item("UserGuide1")->trigger();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("The desktop could not open the user guide %1.").arg(shell.opened[0].target)});
}

} // namespace
