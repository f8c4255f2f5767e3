#include "user_flow.h"

#include "platform/directory_list.h"
#include "platform/file_list_box.h"
#include "storage/ini_file.h"
#include "storage/project.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

const QByteArray RootInfBlocks = "application\r\nDemo Game\r\ndemo\r\n\r\n\r\n\r\n\r\n1.0.0\r\n1.2.53\r\n(c) me\r\n"
                                 "application\r\nDemo Game\r\ndemo\r\n\r\n\r\n\r\n\r\n1.0.1\r\n1.2.53\r\n(c) me\r\n";

class ProjectFlow : public UserFlow {
protected:
    // What "Make" opens now: the open project's folder.
    QString makeOpens() const { return windows->mainWindow()->project().folder(); }
    // "OpenFile" on a folder: its folder list set there, make.bat clicked when listed, then "Open".
    void openProject(const QString &folder)
    {
        windows->showNonModal(QStringLiteral("OpenProjectWindow"));
        control<DirectoryList>("OpenProjectWindow", "folderList")->setDirectory(folder);
        auto *files = control<FileListBox>("OpenProjectWindow", "fileList");
        if (files->count() > 0) {
            files->show();
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        }
        control<QPushButton>("OpenProjectWindow", "openButton")->click();
    }
};

TEST_F(ProjectFlow, NewProjectThenWriteACFileAndMakeIt)
{
    const QString project = setUpProject(QStringLiteral("Demo"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(form("NewProjectWindow")->isVisible());
    EXPECT_FALSE(form("ProgramInfoWindow")->isVisible());

    EXPECT_EQ(QDir(project).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("make.bat"), QStringLiteral("makefile"), QStringLiteral("res"),
                           QStringLiteral("src"), QStringLiteral("tmp")}));
    EXPECT_EQ(readFile(project + QStringLiteral("/make.bat")), QByteArray("@echo off\r\nvmake new -p2 %1\r\n"));
    EXPECT_EQ(readFile(project + QStringLiteral("/makefile")),
              readFile(QStringLiteral(PROJECT_FIXTURES "/makefile.expected")));
    EXPECT_EQ(readFile(project + QStringLiteral("/res/root.inf")), RootInfBlocks);
    EXPECT_EQ(readFile(project + QStringLiteral("/res/Filer.list")), QByteArray());
    EXPECT_EQ(QDir(project + QStringLiteral("/src")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // The editor is open for a new, unnamed C file; nothing is saved yet, so nothing can be made.
    EXPECT_TRUE(editor()->isEnabled());
    EXPECT_TRUE(enabled("openCFileItem"));
    EXPECT_FALSE(enabled("makeItem"));
    EXPECT_EQ(caption(), QStringLiteral("Vantrel!!!"));

    editor()->setFocus();
    QTest::keyClicks(editor(), QStringLiteral("int main()"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClicks(editor(), QStringLiteral("{ return 0; }"));
    EXPECT_FALSE(enabled("makeItem"));

    // Save asks for a name and writes into the project's src folder.
    dialogs.answerModal(saveFileAs(QStringLiteral("main")));
    menu("saveItem");
    const QString mainC = project + QStringLiteral("/src/main.c");
    EXPECT_EQ(readFile(mainC), QByteArray("int main()\r\n{ return 0; }"));
    EXPECT_EQ(caption(), mainC);
    EXPECT_TRUE(enabled("makeItem"));

    EXPECT_EQ(make(), QStringList{project});
    EXPECT_EQ(dialogs.messages().constLast(),
              QStringLiteral("I will now open the folder where the make.bat file is, execute it throught there, "
                             "[i do this because it prevents problems when compiling]"));

    // The next Save goes to the file without asking; "Open a C File" starts in the project folder.
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_FALSE(enabled("makeItem"));
    menu("saveItem");
    EXPECT_EQ(readFile(mainC), QByteArray("int main()\r\n{ return 0; }\r\n"));
    dialogs.answerOpenFile(mainC);
    menu("openCFileItem");
    EXPECT_EQ(dialogs.openFileFolders, QStringList{project});
    EXPECT_EQ(editorText(), QStringLiteral("int main()\r\n{ return 0; }\r\n"));
    EXPECT_TRUE(dialogs.finished());
}

TEST_F(ProjectFlow, OpenAProjectInALaterRun)
{
    const QString project = setUpProject(QStringLiteral("Demo"));
    dialogs.answerModal(saveFileAs(QStringLiteral("main")));
    QTest::keyClicks(editor(), QStringLiteral("int x;"));
    menu("saveItem");
    menu("exitItem");
    EXPECT_FALSE(windows->mainWindow()->isVisible());
    restart();
    EXPECT_FALSE(enabled("openCFileItem"));

    // A folder with make.bat but no src cannot be opened: the error, and nothing changes.
    const QString broken = projects() + QStringLiteral("/Broken");
    QDir().mkpath(broken);
    writeFile(broken + QStringLiteral("/make.bat"), "@echo off\r\n");
    menu("openProjectItem");
    openFolderInList(broken);
    clickMakeBat();
    dialogs.answerMessage();
    click("OpenProjectWindow", "openButton");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("I/O error: the folder %1/src does not exist.").arg(broken));
    EXPECT_EQ(dialogs.shown()[0].icon, MessageIcon::Stop);
    EXPECT_TRUE(form("OpenProjectWindow")->isVisible());
    EXPECT_FALSE(enabled("openCFileItem"));
    EXPECT_EQ(windows->mainWindow()->project().workingFolder(), env.home());
    EXPECT_EQ(windows->mainWindow()->project().saveFolder(), QString());
    EXPECT_EQ(windows->mainWindow()->project().folder(), QString());

    // The user moves on to the real project in the same window; "Open" stays enabled.
    openFolderInList(project);
    dialogs.answerMessage();
    click("OpenProjectWindow", "openButton");
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Open your C file through the main menu."));
    EXPECT_FALSE(form("OpenProjectWindow")->isVisible());
    EXPECT_EQ(QDir::currentPath(), project + QStringLiteral("/src"));
    EXPECT_TRUE(enabled("openCFileItem"));

    // "Open a C File" starts in src; Save As then writes into the project folder itself.
    const QString mainC = project + QStringLiteral("/src/main.c");
    dialogs.answerOpenFile(mainC);
    menu("openCFileItem");
    EXPECT_EQ(dialogs.openFileFolders, QStringList{project + QStringLiteral("/src")});
    EXPECT_EQ(editorText(), QStringLiteral("int x;"));
    EXPECT_EQ(caption(), mainC);
    EXPECT_TRUE(editor()->isEnabled());

    QTest::keyClicks(editor(), QStringLiteral("long "));
    dialogs.answerModal(saveFileAs(QStringLiteral("copy")));
    menu("saveAsItem");
    EXPECT_EQ(readFile(project + QStringLiteral("/copy.c")), QByteArray("long int x;"));
    EXPECT_EQ(readFile(mainC), QByteArray("int x;"));
    EXPECT_EQ(caption(), project + QStringLiteral("/copy.c"));
    EXPECT_EQ(make(), QStringList{project});
    EXPECT_TRUE(dialogs.finished());
}

// Setting up a project opens an empty, unnamed document that counts as unsaved. Closing asks about
// typed text first; Yes then asks for a name, and cancelling that keeps the program open. An empty
// document is offered Save File and ends the program whatever its outcome.
TEST_F(ProjectFlow, AProjectWithNoCFileWrittenCanStillBeClosed)
{
    const QString project = setUpProject(QStringLiteral("Demo"));
    const auto cancel = [](QDialog *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    };

    QTest::keyClicks(editor(), QStringLiteral("x"));
    dialogs.answerMessage(Answer::Yes).answerModal(cancel);
    menu("exitItem");
    EXPECT_TRUE(windows->mainWindow()->isVisible());
    EXPECT_EQ(editorText(), QStringLiteral("x"));

    QTest::keyClick(editor(), Qt::Key_Backspace);
    dialogs.answerModal(cancel);
    menu("exitItem");
    EXPECT_FALSE(windows->mainWindow()->isVisible());
    EXPECT_TRUE(IniFile::parse(QString::fromUtf8(readFile(env.settingsFile()))).hasSection(u"PreCodingLists"));
    EXPECT_EQ(QDir(project + QStringLiteral("/src")).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(dialogs.finished());
}

TEST_F(ProjectFlow, NewProjectThenOpenItAgain)
{
    const QString folder = projects() + QStringLiteral("/Demo");
    createProject(projects(), QStringLiteral("Demo"));
    control<QComboBox>("ProgramInfoWindow", "programTypeBox")->setCurrentIndex(1);
    control<QLineEdit>("ProgramInfoWindow", "programNameField")->setText(QStringLiteral("demo"));
    control<QPushButton>("ProgramInfoWindow", "compileButton")->click();
    control<QPushButton>("ProgramInfoWindow", "compileButton")->click();
    control<QPushButton>("ProgramInfoWindow", "saveButton")->click();
    EXPECT_TRUE(dialogs.messages().isEmpty());

    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("make.bat"), QStringLiteral("makefile"), QStringLiteral("res"),
                           QStringLiteral("src"), QStringLiteral("tmp")}));
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/make.bat")).size(), 29);
    EXPECT_EQ(readFile(folder + QStringLiteral("/makefile")),
              readFile(QStringLiteral(PROJECT_FIXTURES "/makefile.expected")));
    const QByteArray rootInf = readFile(folder + QStringLiteral("/res/root.inf"));
    EXPECT_EQ(rootInf.count("\r\n"), 20);
    EXPECT_TRUE(rootInf.startsWith("application\r\n\r\ndemo\r\n"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/res/Filer.list")), QByteArray());
    EXPECT_TRUE(control("MainWindow", "editor")->isEnabled());
    EXPECT_TRUE(control<QAction>("MainWindow", "openCFileItem")->isEnabled());
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(windows->mainWindow()->project().saveFolder(), folder + QStringLiteral("/src"));
    EXPECT_EQ(makeOpens(), folder);

    // Opened again later: new C files go to the project folder itself, the working folder is src.
    QDir::setCurrent(env.home());
    dialogs.answerMessage();
    openProject(folder);
    EXPECT_EQ(QDir::currentPath(), folder + QStringLiteral("/src"));
    EXPECT_EQ(windows->mainWindow()->project().saveFolder(), folder);
    EXPECT_EQ(makeOpens(), folder);

    // A folder without src changes nothing.
    const QString broken = projects() + QStringLiteral("/Broken");
    QDir().mkpath(broken);
    writeFile(broken + QStringLiteral("/make.bat"), "");
    dialogs.clearShown();
    dialogs.answerMessage();
    openProject(broken);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("I/O error: the folder %1/src does not exist.").arg(broken)});
    // The folder list took the working folder along; the failed Open moved nothing.
    EXPECT_EQ(QDir::currentPath(), broken);
    EXPECT_EQ(windows->mainWindow()->project().workingFolder(), folder + QStringLiteral("/src"));
    EXPECT_EQ(windows->mainWindow()->project().saveFolder(), folder);
    EXPECT_EQ(makeOpens(), folder);
}

} // namespace
