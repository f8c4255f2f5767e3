/*
 * Drives the window that creates a project: its layout and Tab order, a successful Create, the
 * failures, and the projects directory kept between runs. Create makes the folders, moves the
 * process's working folder into the project, writes make.bat and, only when all that has worked,
 * updates the project records. The working folder outlives a round, so loops over several cases
 * set it back to the home folder first. A successful Create also disables its own button until the
 * folder dialog has been used.
 */
#include "platform/directory_list.h"
#include "project_windows.h"
#include "storage/project.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSet>
#include <QSettings>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The bytes on disk, with CRLF line ends: 11 for the first line and 18 for the second, 29 in all.
// The text box holding the same lines reports them with a bare \n, so the two forms are compared
// separately.
const QByteArray MakeBat = "@echo off\r\nvmake new -p2 %1\r\n";

// Adds nothing to its base; it only gives these tests a suite name of their own.
class NewProject : public ProjectWindows {};

TEST_F(NewProject, LayoutHidesTheRecordFieldsUnderTheProjectName)
{
    QWidget *wizard = form("NewProjectWindow");
    // The window handles compared below exist only once the windows have been created natively,
    // and childAt() passes over hidden children.
    wizard->show();
    EXPECT_EQ(wizard->size(), QSize(270, 117));
    EXPECT_EQ(wizard->minimumSize(), wizard->maximumSize()) << "not resizable";
    EXPECT_FALSE(wizard->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(wizard->windowHandle()->transientParent(), form("MainWindow")->windowHandle())
        << "above the main window only";

    EXPECT_EQ(control<QLineEdit>("NewProjectWindow", "projectsFolderField")->text(),
              QStringLiteral("Select your Projects Directory"));
    EXPECT_EQ(control<QLineEdit>("NewProjectWindow", "projectNameField")->text(), QStringLiteral("New Project"));
    // Until a project has been created this record field shows its own object name.
    EXPECT_EQ(control<QLineEdit>("NewProjectWindow", "makeFilePathField")->text(), QStringLiteral("makeFilePathField"));
    EXPECT_EQ(windows->mainWindow()->project().saveFolder(), QString());
    // Several fields share this spot; childAt() returns the topmost visible one, which must be the
    // field the user types in.
    EXPECT_EQ(wizard->childAt(QPoint(150, 66)), control("NewProjectWindow", "projectNameField"));
    auto *batch = control<QPlainTextEdit>("NewProjectWindow", "makeFileBox");
    EXPECT_FALSE(batch->isVisible());
    // The box is never shown but holds the text for make.bat, so a change to it changes the file
    // that Create writes.
    EXPECT_EQ(batch->toPlainText(), QStringLiteral("@echo off\nvmake new -p2 %1\n"));
    EXPECT_TRUE(control<QPushButton>("NewProjectWindow", "createButton")->isEnabled());
}

// Tab goes round the controls the user sees: never into the record fields under the project name,
// which show the project's folders.
TEST_F(NewProject, TabVisitsOnlyTheVisibleControls)
{
    QWidget *wizard = form("NewProjectWindow");
    wizard->show();
    wizard->activateWindow();
    // Gives the walk a known starting point.
    control("NewProjectWindow", "projectsFolderField")->setFocus();
    QSet<QWidget *> visited;
    // Going round more than once does no harm, since the set drops repeats.
    for (int step = 0; step < 12; ++step) {
        QWidget *focused = wizard->focusWidget();
        // Ends the test here, because the lines below use the pointer and send it a key.
        ASSERT_TRUE(focused && wizard->isAncestorOf(focused));
        visited.insert(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    for (QWidget *focused : std::as_const(visited)) {
        SCOPED_TRACE(focused->objectName().toStdString());
        EXPECT_TRUE(focused->isVisible());
        // Not covered by another control: the point at its middle shows it or a part of it.
        QWidget *shown = wizard->childAt(focused->mapTo(wizard, focused->rect().center()));
        // childAt() returns the innermost widget, which may be a part inside the focused control,
        // so a descendant counts as well.
        EXPECT_TRUE(shown == focused || focused->isAncestorOf(shown));
    }
    EXPECT_TRUE(visited.contains(control("NewProjectWindow", "projectNameField")));
    EXPECT_TRUE(visited.contains(control("NewProjectWindow", "createButton")));
    EXPECT_FALSE(visited.contains(control("NewProjectWindow", "saveFolderField")));
    EXPECT_FALSE(visited.contains(control("NewProjectWindow", "makeFilePathField")));

    // The covered field shows the open project's folder for new C files.
    windows->mainWindow()->project().setSaveFolder(QStringLiteral("/p/src"));
    // The field follows the project record at once, without the window being shown again.
    EXPECT_EQ(control<QLineEdit>("NewProjectWindow", "saveFolderField")->text(), QStringLiteral("/p/src"));
}

TEST_F(NewProject, CreateMakesTheSkeletonAndPointsTheProgramAtIt)
{
    const QString folder = projects() + QStringLiteral("/Demo");
    createProject(projects(), QStringLiteral("Demo"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    for (const char *sub : {"src", "res", "tmp"})
        EXPECT_TRUE(QFileInfo(folder + u'/' + QLatin1String(sub)).isDir()) << sub;
    EXPECT_EQ(readFile(folder + QStringLiteral("/make.bat")), MakeBat);
    EXPECT_EQ(control<QLineEdit>("NewProjectWindow", "makeFilePathField")->text(),
              folder + QStringLiteral("/make.bat"));
    // After Create new C files go to src while the working folder is the project's own folder.
    // Opening an existing project sets these two the other way round.
    EXPECT_EQ(windows->mainWindow()->project().saveFolder(), folder + QStringLiteral("/src"));
    EXPECT_EQ(windows->mainWindow()->project().workingFolder(), folder);
    // The process itself has moved too, so relative paths used from here on start in the project.
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(projectFolder(), folder);
    EXPECT_FALSE(form("NewProjectWindow")->isVisible());
    EXPECT_TRUE(form("ProgramInfoWindow")->isVisible());
    // The ampersand makes 1 the item's shortcut key in the menu and is part of the text compared.
    EXPECT_EQ(control<QAction>("MainWindow", "recentProject1")->text(), QStringLiteral("&1 ") + folder)
        << "first among the recent projects";

    // Create waits for the folder dialog again, confirmed or not, even across showings.
    auto *create = control<QPushButton>("NewProjectWindow", "createButton");
    EXPECT_FALSE(create->isEnabled());
    windows->showNonModal(QStringLiteral("NewProjectWindow"));
    EXPECT_FALSE(create->isEnabled());
    // An empty answer is a cancelled folder dialog.
    dialogs.answerFolder(QString());
    control<DirectoryEdit>("NewProjectWindow", "projectsFolderField")->browseButton()->trigger();
    EXPECT_TRUE(create->isEnabled());
    // Cancelling must leave the earlier directory in the field, not blank it.
    EXPECT_EQ(control<QLineEdit>("NewProjectWindow", "projectsFolderField")->text(), projects());
}

TEST_F(NewProject, FoldersAreJoinedAsTypedAndExistingProjectsAreReused)
{
    struct Case {
        const char *what;
        QString directory;
        QString name;
        QString folder; // where src, res, tmp and make.bat land
    };
    const QString base = projects();
    // This project starts with src and an old make.bat but without tmp, so the loop also shows
    // that missing folders are added to an existing project.
    QDir(base).mkpath(QStringLiteral("Old/src"));
    writeFile(base + QStringLiteral("/Old/src/main.c"), "int main;");
    writeFile(base + QStringLiteral("/Old/make.bat"), "old");
    // With an empty name no subfolder is made and no trailing slash is left: the projects
    // directory itself becomes the project folder and receives make.bat.
    const Case cases[] = {
        {"empty name: right inside the projects directory", base, QString(), base},
        {"existing project: files stay, make.bat replaced", base, QStringLiteral("Old"), base + QStringLiteral("/Old")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The round before left the process in its own project; from the home folder, the check at
        // the end of the round sees this Create's move.
        QDir::setCurrent(env.home());
        windows->showNonModal(QStringLiteral("NewProjectWindow"));
        control<QLineEdit>("NewProjectWindow", "projectsFolderField")->setText(c.directory);
        control<QLineEdit>("NewProjectWindow", "projectNameField")->setText(c.name);
        // Typing into the fields does not bring the button back after a successful Create, so the
        // second round would otherwise click a disabled button.
        control<QPushButton>("NewProjectWindow", "createButton")->setEnabled(true);
        control<QPushButton>("NewProjectWindow", "createButton")->click();
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(readFile(c.folder + QStringLiteral("/make.bat")), MakeBat);
        EXPECT_TRUE(QFileInfo(c.folder + QStringLiteral("/tmp")).isDir());
        EXPECT_EQ(QDir::currentPath(), c.folder);
    }
    EXPECT_EQ(readFile(base + QStringLiteral("/Old/src/main.c")), "int main;");
    // The record names the project of the last round.
    EXPECT_EQ(projectFolder(), base + QStringLiteral("/Old"));
}

TEST_F(NewProject, FailuresEndCreateAndKeepTheRecords)
{
    const QString base = projects();
    // The project folder can be entered, but a folder named make.bat cannot be opened for writing,
    // so Create fails at its last step on disk.
    QDir(base).mkpath(QStringLiteral("Blocked/make.bat")); // a folder where the file should go
    struct Case {
        const char *what;
        QString directory;
        QString name;
        QString message;
        QString workingFolder;
        QString detail; // what to do next, where the program can tell; empty: not checked
    };
    // The first two cases fail because Create does not make missing parents: "no/such" would need
    // the folder "no" first. The last one starts in the home folder, from where ../projects is the
    // projects directory. Once the process has moved into Rel, the same text leads to a projects
    // folder inside the projects directory, which does not exist, so make.bat has nowhere to go.
    const Case cases[] = {
        {"initial text: the folder cannot be made", QStringLiteral("Select your Projects Directory"),
         QStringLiteral("New Project"),
         QStringLiteral("I/O error: the folder Select your Projects Directory/New Project does not exist."), env.home(),
         QStringLiteral("Choose the folder for your projects with the button beside the field, then press Create "
                        "again.")},
        {"a name that cannot be made in the projects directory", base, QStringLiteral("no/such"),
         QStringLiteral("I/O error: the folder %1/no/such does not exist.").arg(base), env.home(),
         QStringLiteral("Check the project's name and that you may make folders in %1, then press Create again.")
             .arg(base)},
        {"make.bat cannot be written",
         base,
         QStringLiteral("Blocked"),
         QStringLiteral("Cannot create file %1/Blocked/make.bat.").arg(base),
         base + QStringLiteral("/Blocked"),
         {}},
        // The working folder moves to the project before make.bat is written, so a relative
        // directory no longer leads there.
        {"relative directory",
         QStringLiteral("../projects"),
         QStringLiteral("Rel"),
         QStringLiteral("Cannot create file ../projects/Rel/make.bat."),
         base + QStringLiteral("/Rel"),
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The relative case only finds the projects directory from here, and the case before it
        // leaves the process inside Blocked.
        QDir::setCurrent(env.home());
        dialogs.clearShown();
        windows->showNonModal(QStringLiteral("NewProjectWindow"));
        control<QLineEdit>("NewProjectWindow", "projectsFolderField")->setText(c.directory);
        control<QLineEdit>("NewProjectWindow", "projectNameField")->setText(c.name);
        dialogs.answerMessage();
        control<QPushButton>("NewProjectWindow", "createButton")->click();
        // Exactly one message: the first failure ends Create, so no later step can add its own.
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        if (!c.detail.isEmpty()) {
            EXPECT_EQ(dialogs.shown().back().detail, c.detail);
        }
        // Still the home folder where the project folder could not be made, but the project folder
        // where only make.bat failed: the move is not undone.
        EXPECT_EQ(QDir::currentPath(), c.workingFolder);
        // The records change only after make.bat has been written, so even a failure at that step
        // leaves them empty.
        EXPECT_EQ(windows->mainWindow()->project().saveFolder(), QString());
        EXPECT_EQ(projectFolder(), QString());
        EXPECT_TRUE(form("NewProjectWindow")->isVisible());
        EXPECT_FALSE(form("ProgramInfoWindow")->isVisible());
        // Unlike after a success, the button stays enabled, so the user can correct the fields and
        // press again. The next round relies on this.
        EXPECT_TRUE(control<QPushButton>("NewProjectWindow", "createButton")->isEnabled());
    }
}

TEST_F(NewProject, TheProjectsDirectoryIsKeptInTheSettingsFile)
{
    createProject(projects(), QStringLiteral("Demo"));
    QSettings saved(env.settingsFile(), QSettings::IniFormat);
    // Group and key are the stored format: under another name, a directory saved by an earlier run
    // would no longer be found.
    EXPECT_EQ(saved.value(QStringLiteral("Projectdirectory/DirectoryEdit1_Text")).toString(), projects());

    // The next run shows it again, whatever the field held before the window was shown.
    windows.reset();
    // The old set is destroyed first; assigning alone would build the second set while the first
    // still existed.
    windows = std::make_unique<WindowSet>(dialogs, shell);
    // The saved directory is read when the window is shown, not when it is built.
    EXPECT_EQ(control<QLineEdit>("NewProjectWindow", "projectsFolderField")->text(),
              QStringLiteral("Select your Projects Directory"));
    windows->showNonModal(QStringLiteral("NewProjectWindow"));
    EXPECT_EQ(control<QLineEdit>("NewProjectWindow", "projectsFolderField")->text(), projects());

    // Closed by the user: what was typed is written back.
    control<QLineEdit>("NewProjectWindow", "projectsFolderField")->setText(QStringLiteral("  /typed  "));
    // close() sends the close event a user's click would send, and the field is written back on
    // that path without Create being pressed.
    form("NewProjectWindow")->close();
    QSettings again(env.settingsFile(), QSettings::IniFormat);
    // Blanks around the typed path are cut off before it is stored.
    EXPECT_EQ(again.value(QStringLiteral("Projectdirectory/DirectoryEdit1_Text")).toString(), QStringLiteral("/typed"));
}

} // namespace
