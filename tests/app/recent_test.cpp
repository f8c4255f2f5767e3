/*
 * Drives the recent lists of the File menu through real windows and the settings file. The tests
 * make projects on disk, open them and read the menu entries back; restart() replaces the window
 * set, which shows that the lists live on in the file and not just in the old windows. Entries
 * read "&1 path", the number being the place in the list, and item names such as recentProject1
 * count the same way.
 */
#include "app/main_window.h"
#include "app/window_set.h"
#include "platform/code_box.h"
#include "platform/directory_list.h"
#include "project/project_opening.h"
#include "storage/project.h"
#include "support/window_set_test.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// File's Recent Projects and Recent Files: kept in the settings file's section [Recent], newest
// first, eight of each, across starts and running copies.
class RecentTest : public WindowSetTest {
protected:
    RecentTest() { windows->mainWindow()->show(); }

    // A project folder (make.bat and src) with a C file in src.
    QString makeProject(const QString &name)
    {
        const QString folder = env.path(name);
        QDir().mkpath(folder + QStringLiteral("/src"));
        writeFile(folder + QStringLiteral("/make.bat"), "make\r\n");
        writeFile(folder + QStringLiteral("/src/main.c"), "int main(void) { return 0; }\r\n");
        return folder;
    }
    void restart()
    {
        // The old set goes first, so that what it still writes at its end is on disk before the
        // new one reads the file.
        windows.reset();
        QDir::setCurrent(env.home());
        windows = std::make_unique<WindowSet>(dialogs, shell);
        windows->mainWindow()->show();
    }
    // The entries of a recent menu as shown.
    QStringList entries(const char *menuName) const
    {
        QStringList texts;
        for (QAction *entry : control<QMenu>("MainWindow", menuName)->actions())
            texts << entry->text();
        return texts;
    }
    QString hint() const { return control<CodeBox>("MainWindow", "editor")->emptyHint()->text(); }
};

TEST_F(RecentTest, ProjectsAndFilesAreKeptAcrossStartsNewestFirstEightOfEach)
{
    EXPECT_FALSE(control<QMenu>("MainWindow", "recentProjectsMenu")->menuAction()->isEnabled());
    EXPECT_EQ(hint(), QStringLiteral("Start with File, New Project or File, Open a Project"));
    QStringList projects;
    // Nine projects, one more than the list keeps. The index is one less than the number in the
    // name, so projects[2] below is project3.
    for (int number = 1; number <= 9; ++number) {
        projects << makeProject(QStringLiteral("project%1").arg(number));
        openProject(*windows, *windows->mainWindow(), existingProjectOpening(projects.back()));
    }
    windows->mainWindow()->documents().openDocument(projects[2] + QStringLiteral("/src/main.c"));
    restart();

    QStringList expected;
    // Newest first: number 9 gives "&1" with project9, number 2 gives "&8" with project2, and
    // project1 has dropped out. project3 keeps its place although its file was opened last:
    // openDocument alone does not move a project.
    for (int number = 9; number >= 2; --number)
        expected << QStringLiteral("&%1 %2").arg(10 - number).arg(projects[number - 1]);
    EXPECT_EQ(entries("recentProjectsMenu"), expected) << "the oldest of nine dropped";
    EXPECT_EQ(entries("recentFilesMenu"), QStringList{QStringLiteral("&1 %1/src/main.c").arg(projects[2])});
    EXPECT_EQ(hint(), QStringLiteral("Start with File, New Project or File, Open a Project or choose one of File, "
                                     "Recent Projects"));

    // A project chosen opens as "Open a Project" opens it, and goes first.
    control<QAction>("MainWindow", "recentProject4")->trigger();
    // The fourth entry was project6, that is projects[5], since the list started at project9.
    EXPECT_EQ(control<DirectoryList>("MainWindow", "workingFolderList")->directory(),
              projects[5] + QStringLiteral("/src"));
    EXPECT_TRUE(control<QAction>("MainWindow", "openCFileItem")->isEnabled());
    EXPECT_EQ(hint(), QStringLiteral("Go on with File, Open a C File"));
    EXPECT_EQ(entries("recentProjectsMenu").first(), QStringLiteral("&1 %1").arg(projects[5]));
    // Still eight: the chosen project moved to the front instead of being added a second time.
    EXPECT_EQ(entries("recentProjectsMenu").size(), 8);

    // A file chosen opens with its project, as "Open a C File" opens it.
    control<QAction>("MainWindow", "recentFile1")->trigger();
    MainWindow &mainWindow = *windows->mainWindow();
    EXPECT_EQ(mainWindow.windowTitle(), projects[2] + QStringLiteral("/src/main.c"));
    EXPECT_TRUE(mainWindow.editor()->isEnabled());
    EXPECT_EQ(mainWindow.editor()->heldText(), QStringLiteral("int main(void) { return 0; }\r\n"));
    // Choosing the file opens project3 with it and brings that project to the front, which opening
    // the document directly did not do above.
    EXPECT_EQ(mainWindow.project().folder(), projects[2]);
    EXPECT_EQ(entries("recentProjectsMenu").first(), QStringLiteral("&1 %1").arg(projects[2]));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(RecentTest, AFileSavedUnderANameGoesFirst)
{
    const QString project = makeProject(QStringLiteral("demo"));
    openProject(*windows, *windows->mainWindow(), existingProjectOpening(project));
    windows->mainWindow()->documents().openDocument(project + QStringLiteral("/src/main.c"));
    dialogs.answerModal([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("nameField"))->setText(QStringLiteral("named"));
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    });
    control<QAction>("MainWindow", "saveAsItem")->trigger();
    // The name typed was "named": the entry shows that ".c" was added and that the file went
    // beside make.bat, not into src. The file opened before moves to second place.
    EXPECT_EQ(entries("recentFilesMenu"), QStringList({QStringLiteral("&1 %1/named.c").arg(project),
                                                       QStringLiteral("&2 %1/src/main.c").arg(project)}));
}

TEST_F(RecentTest, AnEntryThatIsGoneIsOfferedForRemoval)
{
    // gone is opened first and kept second, so gone is entry 2, the one triggered below.
    const QString gone = makeProject(QStringLiteral("gone"));
    const QString kept = makeProject(QStringLiteral("kept"));
    for (const QString &folder : {gone, kept})
        openProject(*windows, *windows->mainWindow(), existingProjectOpening(folder));
    // The folder goes but its entry stays: a start does not drop entries whose folder is missing,
    // and the question comes when one is chosen.
    QDir(gone).removeRecursively();
    restart();

    dialogs.answerMessage(Answer::No);
    control<QAction>("MainWindow", "recentProject2")->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front(),
              QStringLiteral("The project %1 is not there any more (a folder with make.bat and src). Remove it from "
                             "Recent Projects?")
                  .arg(gone));
    EXPECT_EQ(dialogs.shown().back().buttons, MessageButtons::YesNo);
    EXPECT_EQ(entries("recentProjectsMenu").size(), 2) << "No keeps it";
    EXPECT_FALSE(control<QAction>("MainWindow", "openCFileItem")->isEnabled()) << "nothing opened";

    dialogs.answerMessage(Answer::Yes);
    control<QAction>("MainWindow", "recentProject2")->trigger();
    EXPECT_EQ(entries("recentProjectsMenu"), QStringList{QStringLiteral("&1 %1").arg(kept)});
    // Another start shows that the removal reached the settings file, not just the menu.
    restart();
    EXPECT_EQ(entries("recentProjectsMenu"), QStringList{QStringLiteral("&1 %1").arg(kept)});
}

// Each change rewrites the section [Recent] alone: every other byte of the file stays.
TEST_F(RecentTest, TheListsAreWrittenIntoTheirOwnSectionEveryOtherByteKept)
{
    // The window set has to be gone before the example is written, or a save at its end could
    // change the file. restart() can follow with windows already empty, as resetting an empty
    // pointer does nothing.
    windows.reset();
    const QByteArray example = readFile(fixturePath(QStringLiteral("settings-example.ini")));
    writeFile(env.settingsFile(), example);
    restart();
    const QString project = makeProject(QStringLiteral("demo"));
    openProject(*windows, *windows->mainWindow(), existingProjectOpening(project));
    const QByteArray written = readFile(env.settingsFile());
    const qsizetype section = written.indexOf("[Recent]");
    ASSERT_GE(section, 0);
    // The one addition before the section is a line end. What follows must be exactly the section,
    // so a key for files, of which none was opened, would fail the next check.
    EXPECT_EQ(written.left(section), example + "\r\n");
    EXPECT_EQ(written.mid(section), "[Recent]\r\nProject1=" + project.toUtf8() + "\r\n");
}

} // namespace
