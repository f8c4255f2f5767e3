/*
 * Checks the command line from two sides. The first test starts the built program as a separate
 * process and compares its exit status and both output streams; the second calls readCommandLine
 * and openFromCommandLine within the test and looks at the main window they leave. Both run a
 * table of cases over the same folders, which the fixture's constructor writes for each test, and
 * relative arguments start from the home folder.
 */
#include "app/command_line.h"
#include "app/main_window.h"
#include "editor/folder_opener.h"
#include "platform/code_box.h"
#include "platform/directory_list.h"
#include "storage/project.h"
#include "storage/text_holder.h"
#include "support/window_set_test.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A project with a C file in src and one beside make.bat, and what is not a project.
class CommandLineTest : public WindowSetTest {
protected:
    CommandLineTest()
    {
        // mkpath makes the parents as well, so "proj/src" also makes proj. The folders come before
        // the files written into them; plain stays empty and half gets make.bat but no src, two
        // ways of not being a project.
        for (const char *folder : {"proj/src", "plain", "half", "proj/src/deep"})
            QDir(env.home()).mkpath(QLatin1String(folder));
        writeFile(path("proj/make.bat"), "@echo off\r\nvmake new -p2 %1\r\n");
        writeFile(path("half/make.bat"), "@echo off\r\n");
        writeFile(path("proj/src/main.c"), "int main;\r\n");
        writeFile(path("proj/top.c"), "int top;\r\n");
        writeFile(path("proj/src/deep/inner.c"), "int inner;\r\n");
        writeFile(path("proj/notes.txt"), "notes");
        writeFile(path("loose.c"), "int loose;\r\n");
    }
    QString path(const char *relative) const { return env.home() + u'/' + QLatin1String(relative); }
};

// The real program, with no display at all: what it prints, where, and its status.
TEST_F(CommandLineTest, TheProgramAnswersHelpVersionAndMistakesWithoutADisplay)
{
    const struct {
        const char *name;
        QStringList arguments;
        int status;
        QString printed; // a pattern: standard output for status 0, standard error otherwise
    } cases[] = {
        {"help", {QStringLiteral("--help")}, 0, QStringLiteral("^Usage: vantrel \\[PROJECT_FOLDER \\| FILE\\.c\\]\n")},
        {"short help", {QStringLiteral("-h")}, 0, QStringLiteral("--version +show the version and end\n$")},
        {"version", {QStringLiteral("--version")}, 0, QStringLiteral("^Vantrel \\d+\\.\\d+\n$")},
        {"short version", {QStringLiteral("-v")}, 0, QStringLiteral("^Vantrel \\d+\\.\\d+\n$")},
        {"help wins over a path", {QStringLiteral("nowhere"), QStringLiteral("--help")}, 0, QStringLiteral("^Usage:")},
        {"unknown option", {QStringLiteral("--bogus")}, 2, QStringLiteral("^vantrel: Unknown option 'bogus'\\.\n")},
        {"two paths", {QStringLiteral("proj"), QStringLiteral("proj")}, 2, QStringLiteral("not 2 paths\n")},
        {"missing path", {QStringLiteral("nowhere")}, 2, QStringLiteral("^vantrel: nowhere does not exist\n")},
        {"empty path", {QString()}, 2, QStringLiteral("^vantrel: an empty argument is not a path\n")},
        {"folder without make.bat", {QStringLiteral("plain")}, 2, QStringLiteral("^vantrel: plain is not a project")},
        {"make.bat without src", {QStringLiteral("half")}, 2, QStringLiteral("^vantrel: half is not a project")},
        {"not a C file", {QStringLiteral("proj/notes.txt")}, 2, QStringLiteral("is not a C file")},
        {"a C file outside a project",
         {QStringLiteral("loose.c")},
         2,
         QStringLiteral("loose.c is not inside a project")},
    };
    // The tests' own environment may name a display or a platform plugin such as offscreen.
    // Inherited, it would let a program start that needs a display for its answer, and the test
    // would pass for the wrong reason.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        noDisplay.remove(QLatin1String(name));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QProcess program;
        program.setProcessEnvironment(noDisplay);
        program.setWorkingDirectory(env.home());
        program.start(QStringLiteral(VANTREL_PROGRAM_FILE), c.arguments);
        // The limit turns a program that goes on running, for instance with a window open, into a
        // failure instead of a hang. ASSERT leaves the whole test, so the rows after it are not
        // run.
        ASSERT_TRUE(program.waitForFinished(30000));
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status) << errors.toStdString();
        const QString &printed = c.status == 0 ? output : errors;
        // Without the multiline option "^" stands for the start of the whole output, so "^Usage:"
        // also proves that nothing is printed before it. Patterns without "^" may match further
        // on.
        EXPECT_TRUE(QRegularExpression(c.printed).match(printed).hasMatch()) << printed.toStdString();
        EXPECT_TRUE((c.status == 0 ? errors : output).isEmpty()) << "printed on the other stream";
        if (c.status != 0) {
            EXPECT_TRUE(errors.endsWith(QStringLiteral("Try 'vantrel --help' for more information.\n")));
        }
    }
}

// What a path on the command line opens, through the commands of the menus.
TEST_F(CommandLineTest, AProjectFolderOrACFileOpensAsTheMenusOpenThem)
{
    // Arguments may be relative, end in a slash or hold "..", while the expected paths are
    // absolute and clean: "proj/src/deep/../deep/inner.c" has to end as proj/src/deep/inner.c
    // under the home folder.
    const struct {
        const char *name;
        QString argument;
        QString project; // empty: none opened
        QString file;    // empty: none opened
    } cases[] = {
        {"nothing", {}, {}, {}},
        {"project folder, relative", QStringLiteral("proj"), path("proj"), {}},
        {"project folder with a final slash", path("proj") + u'/', path("proj"), {}},
        {"C file in src", QStringLiteral("proj/src/main.c"), path("proj"), path("proj/src/main.c")},
        {"C file beside make.bat", path("proj/top.c"), path("proj"), path("proj/top.c")},
        {"C file further down", QStringLiteral("proj/src/deep/../deep/inner.c"), path("proj"),
         path("proj/src/deep/inner.c")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The old window set goes before the next is made; assigning alone would build the new one
        // while the old still lives. The current folder is set again because "proj" must lead to
        // the home folder's proj in each row.
        windows.reset();
        QDir::setCurrent(env.home());
        windows = std::make_unique<WindowSet>(dialogs, shell);
        MainWindow &mainWindow = *windows->mainWindow();
        QStringList arguments{QStringLiteral("vantrel")};
        if (!c.argument.isEmpty())
            arguments << c.argument;
        const CommandLine commandLine = readCommandLine(arguments);
        ASSERT_FALSE(commandLine.endsRun) << commandLine.output.toStdString();
        openFromCommandLine(commandLine, *windows, mainWindow);
        // A child's isVisible is true only while its window is shown, and the hint is checked that
        // way below.
        mainWindow.show();

        auto *editor = control<CodeBox>("MainWindow", "editor");
        const bool projectOpen = !c.project.isEmpty();
        const bool fileOpen = !c.file.isEmpty();
        EXPECT_EQ(control<QAction>("MainWindow", "openCFileItem")->isEnabled(), projectOpen);
        // src is the working folder even for proj/top.c, which lies beside make.bat: that row
        // expects proj/src here and proj as save folder and project folder. Without a project the
        // working folder is the home folder and the other two are empty.
        EXPECT_EQ(mainWindow.project().workingFolder(), projectOpen ? c.project + QStringLiteral("/src") : env.home());
        EXPECT_EQ(mainWindow.project().saveFolder(), c.project);
        EXPECT_EQ(mainWindow.project().folder(), c.project);
        EXPECT_EQ(mainWindow.homeFolder(), env.home()) << "the library stays where it was";

        EXPECT_EQ(mainWindow.windowTitle(), fileOpen ? c.file : QStringLiteral("Vantrel!!!"));
        EXPECT_EQ(editor->isEnabled(), fileOpen);
        EXPECT_EQ(TextBox(editor, TextBoxKind::Code).heldText().toUtf8(), fileOpen ? readFile(c.file) : "");
        EXPECT_EQ(control<QAction>("MainWindow", "makeItem")->isEnabled(), fileOpen) << "a file just opened is saved";
        EXPECT_EQ(mainWindow.document().hasName(), fileOpen);
        // The empty editor says what comes next.
        EXPECT_EQ(editor->emptyHint()->isVisible(), !fileOpen);
        // The wording is checked while the hint is hidden too: it depends on the project alone, so
        // a row with a file open expects the same text as one with just its project.
        EXPECT_EQ(editor->emptyHint()->text(), projectOpen ? QStringLiteral("Go on with File, Open a C File")
                                                           : QStringLiteral("Start with File, New Project or File, "
                                                                            "Open a Project"));
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

} // namespace
