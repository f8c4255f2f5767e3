/*
 * Drives the window that opens an existing project. A folder set in the folder list is passed on
 * to the file list and the drive box; a click on a file enables Open, which then takes the folder
 * shown at that moment, not the file clicked. The project's src becomes the working folder, while
 * the project folder itself is recorded as the place for new C files. Without src, Open ends with
 * a message and changes no record.
 */
#include "platform/directory_list.h"
#include "platform/drive_combo_box.h"
#include "platform/file_list_box.h"
#include "project_windows.h"
#include "storage/project.h"

#include <QFileInfo>
#include <QStorageInfo>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Notes whether the "OpenFile" window was still showing when a message came up.
class WatchingDialogs : public ScriptedDialogs {
public:
    // Set by a test and not owned here; while it is null, each message is noted as "not visible".
    QWidget *watched = nullptr;
    std::vector<bool> watchedVisible;
    Answer message(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons,
                   MessageIcon icon, const QString &detail = {}) override
    {
        // Noted before the scripted answer is given, so it is the state at the moment the message
        // comes up.
        watchedVisible.push_back(watched && watched->isVisible());
        return ScriptedDialogs::message(parent, text, caption, buttons, icon, detail);
    }
};

// The template argument makes the fixture's dialogs a WatchingDialogs, so tests can set the
// watched window on it.
class OpenAProject : public ProjectWindowsWith<WatchingDialogs> {
protected:
    DirectoryList *folders() const { return control<DirectoryList>("OpenProjectWindow", "folderList"); }
    FileListBox *files() const { return control<FileListBox>("OpenProjectWindow", "fileList"); }
    QPushButton *openButton() const { return control<QPushButton>("OpenProjectWindow", "openButton"); }

    // A folder with make.bat and, when asked, src.
    QString project(const QString &name, bool withSrc)
    {
        const QString folder = env.path(name);
        QDir().mkpath(folder);
        if (withSrc)
            QDir().mkpath(folder + QStringLiteral("/src"));
        writeFile(folder + QStringLiteral("/make.bat"), "@echo off\r\n");
        return folder;
    }
    void chooseMakeBat()
    {
        // A failure here ends only this helper; the calling test goes on.
        ASSERT_EQ(files()->count(), 1);
        files()->show();
        // The click goes to the viewport because item rectangles are given in its coordinates.
        QTest::mouseClick(files()->viewport(), Qt::LeftButton, {}, files()->visualItemRect(files()->item(0)).center());
    }
};

TEST_F(OpenAProject, OpenIsEnabledOnlyByAClickInTheFileList)
{
    windows->showNonModal(QStringLiteral("OpenProjectWindow"));
    dialogs.watched = form("OpenProjectWindow");
    EXPECT_EQ(folders()->directory(), env.home());
    EXPECT_EQ(files()->mask(), QStringLiteral("make.bat"));
    EXPECT_FALSE(openButton()->isEnabled());

    const QString withSrc = project(QStringLiteral("Game"), true);
    folders()->setDirectory(withSrc);
    EXPECT_EQ(files()->directory(), withSrc);
    // The drive box shows the root of the file system that holds the folder, not the folder
    // itself.
    EXPECT_EQ(control<DriveComboBox>("OpenProjectWindow", "driveBox")->drive(), QStorageInfo(withSrc).rootPath());
    EXPECT_FALSE(openButton()->isEnabled());
    chooseMakeBat();
    EXPECT_TRUE(openButton()->isEnabled());

    // Moving on keeps Open enabled, and Open takes the folder now shown.
    const QString other = project(QStringLiteral("Other"), true);
    // Without make.bat the file list is empty, so the Open below cannot be relying on a selected
    // file.
    QFile::remove(other + QStringLiteral("/make.bat"));
    folders()->setDirectory(other);
    EXPECT_EQ(files()->count(), 0);
    EXPECT_TRUE(openButton()->isEnabled());

    dialogs.answerMessage();
    openButton()->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Open your C file through the main menu.")});
    // One entry, and false: a single message came, with the window already gone.
    EXPECT_EQ(dialogs.watchedVisible, std::vector<bool>{false}) << "the message comes after the window closed";
    EXPECT_EQ(windows->mainWindow()->project().workingFolder(), other + QStringLiteral("/src"));
    EXPECT_EQ(QDir::currentPath(), other + QStringLiteral("/src"));
    EXPECT_TRUE(control<QAction>("MainWindow", "openCFileItem")->isEnabled());
    EXPECT_EQ(windows->mainWindow()->project().saveFolder(), other);
    EXPECT_EQ(projectFolder(), other);
    // Each successful Open uses up the click that enabled it.
    EXPECT_FALSE(openButton()->isEnabled());
    EXPECT_FALSE(control<QWidget>("MainWindow", "editor")->isEnabled()) << "the document is not touched";

    // Shown again, it is where it was left, waiting for a click.
    windows->showNonModal(QStringLiteral("OpenProjectWindow"));
    EXPECT_EQ(folders()->directory(), other);
    EXPECT_FALSE(openButton()->isEnabled());
}

TEST_F(OpenAProject, AProjectWithoutSrcCannotBeOpened)
{
    windows->showNonModal(QStringLiteral("OpenProjectWindow"));
    const QString folder = project(QStringLiteral("NoSrc"), false);
    folders()->setDirectory(folder);
    chooseMakeBat();
    // Choosing a folder in the list moves the working folder as well; set back here, it shows
    // whether Open itself moves it.
    QDir::setCurrent(env.home());

    dialogs.answerMessage();
    openButton()->click();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("I/O error: the folder %1/src does not exist.").arg(folder)});
    EXPECT_EQ(dialogs.shown().back().icon, MessageIcon::Stop);
    EXPECT_EQ(QDir::currentPath(), env.home());
    EXPECT_FALSE(control<QAction>("MainWindow", "openCFileItem")->isEnabled());
    EXPECT_EQ(windows->mainWindow()->project().saveFolder(), QString());
    EXPECT_EQ(projectFolder(), QString());
    EXPECT_TRUE(form("OpenProjectWindow")->isVisible());
    // A failed Open does not use up the click, so another folder can be chosen and tried at once.
    EXPECT_TRUE(openButton()->isEnabled());
}

} // namespace
