/*
 * Follows one project through several windows: created, filled in, opened again from elsewhere,
 * and kept when opening another one fails. Three things have to agree at each stage: the process's
 * working folder, the folder in SaveDir, and the folder handed to the shell. The stages build on
 * each other, so their order cannot be changed.
 */
#include "editor/commander.h"
#include "platform/directory_list.h"
#include "platform/file_list_box.h"
#include "project_windows.h"

#include <QComboBox>
#include <QFileInfo>

using namespace vantrel;
using namespace vantrel::test;

namespace {

class ProjectFlow : public ProjectWindows {
protected:
    // Forgets earlier openings first, so an old target cannot pass for a new one; an empty string
    // means that nothing was opened.
    QString makeOpens()
    {
        shell.opened.clear();
        control<TCommander>("TForm1", "Commander1")->Open();
        return shell.opened.empty() ? QString() : shell.opened.back().target;
    }
    void openProject(const QString &folder)
    {
        windows->showNonModal(QStringLiteral("TForm8"));
        control<DirectoryList>("TForm8", "Dir1")->setDirectory(folder);
        auto *files = control<FileListBox>("TForm8", "FileListBox1");
        // With no file listed there is nothing to click, and Button1 is then pressed in whatever
        // state it is in.
        if (files->count() > 0) {
            files->show();
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        }
        control<QPushButton>("TForm8", "Button1")->click();
    }
};

TEST_F(ProjectFlow, NewProjectThenOpenItAgain)
{
    const QString folder = projects() + QStringLiteral("/Demo");
    createProject(projects(), QStringLiteral("Demo"));
    control<QComboBox>("TForm4", "ComboBox1")->setCurrentIndex(1);
    control<QLineEdit>("TForm4", "Edit2")->setText(QStringLiteral("demo"));
    control<QPushButton>("TForm4", "Button1")->click();
    control<QPushButton>("TForm4", "Button1")->click();
    control<QPushButton>("TForm4", "Button2")->click();
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // entryList() sorts by name by default, so the list can be compared as it stands. Any
    // additional visible file or folder fails the test as well.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("make.bat"), QStringLiteral("makefile"), QStringLiteral("res"),
                           QStringLiteral("src"), QStringLiteral("tmp")}));
    // 11 bytes for the first line and 18 for the second, each counted with its CRLF.
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/make.bat")).size(), 29);
    EXPECT_EQ(readFile(folder + QStringLiteral("/makefile")), readFile(QStringLiteral(PROJECT_FIXTURES "/makefile.expected")));
    const QByteArray rootInf = readFile(folder + QStringLiteral("/res/root.inf"));
    EXPECT_EQ(rootInf.count("\r\n"), 20);
    EXPECT_TRUE(rootInf.startsWith("application\r\n\r\ndemo\r\n"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/res/Filer.list")), QByteArray());
    EXPECT_TRUE(control("TForm1", "RichEdit1")->isEnabled());
    EXPECT_TRUE(control<QAction>("TForm1", "OpenaCFile1")->isEnabled());
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(control<QLineEdit>("TForm5", "SaveDir")->text(), folder + QStringLiteral("/src"));
    EXPECT_EQ(makeOpens(), folder);

    // Opened again later: new C files go to the project folder itself, the working folder is src.
    QDir::setCurrent(env.home());
    // A successful opening also ends with a message, so it needs an answer as much as a failed
    // one.
    dialogs.answerMessage();
    openProject(folder);
    EXPECT_EQ(QDir::currentPath(), folder + QStringLiteral("/src"));
    EXPECT_EQ(control<QLineEdit>("TForm5", "SaveDir")->text(), folder);
    // The same folder as after creation, although SaveDir and the working folder have both changed
    // since.
    EXPECT_EQ(makeOpens(), folder);

    // A folder without src changes nothing.
    const QString broken = projects() + QStringLiteral("/Broken");
    QDir().mkpath(broken);
    // An empty make.bat is enough: the file only has to be listed so that it can be clicked.
    writeFile(broken + QStringLiteral("/make.bat"), "");
    // Drops the message of the successful opening, so that only the failure's message is compared.
    dialogs.clearShown();
    dialogs.answerMessage();
    openProject(broken);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("I/O error: the folder %1/src does not exist.").arg(broken)});
    // The folder list took the working folder along; the failed Open moved nothing.
    EXPECT_EQ(QDir::currentPath(), broken);
    // The main window's own folder list stays with the first project, even though the process's
    // working folder has moved away.
    EXPECT_EQ(control<DirectoryList>("TForm1", "CurD")->directory(), folder + QStringLiteral("/src"));
    EXPECT_EQ(control<QLineEdit>("TForm5", "SaveDir")->text(), folder);
    EXPECT_EQ(makeOpens(), folder);
}

} // namespace
