/*
 * Runs builds from the menu item down to the processes and checks what the user sees of them. Most
 * tests put a shell script named wine on the PATH, so each decides what the build prints, how it
 * exits and how long it lasts. Script and test meet through files: the script waits for "go" or
 * "go-set-up", and the test waits for files that the script writes. Output and process ends arrive
 * through Qt's event loop, so tests wait with qWaitFor(), and answers to dialogs are queued before
 * the step that opens them. The remaining tests check Wine detection, install commands and window
 * placement by themselves, and one runs the machine's own Wine.
 */
#include "editor/build_output_placement.h"
#include "editor/build_output_window.h"
#include "editor/build_processes.h"
#include "editor/build_settings.h"
#include "editor/project_build.h"
#include "editor/wine_setup.h"
#include "editor_fixture.h"
#include "platform/form.h"
#include "storage/ini_file.h"
#include "support/fake_programs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A project with its make.bat and a C file, set up as "Make" and "Build" see it, and a fake
// "wine" first on the PATH. The fake waits for the file "go" in the project folder where a test
// needs to see the build still running.
class Build : public EditorTest {
protected:
    // Leaves a project in which a build can start at once. Tests that need a missing make.bat, a
    // Wine folder not set up or no project undo that part themselves.
    Build()
    {
        writeFile(project() + QStringLiteral("/make.bat"), "@echo off\r\nvmake new -p2 %1\r\n");
        writeFile(mainC(), "int a;\r\nint b;\r\nint c;\r\nint d;\r\nint e;\r\n");
        writeFile(project() + QStringLiteral("/src/util.c"), "int u;\r\n");
        openProject().setFolder(project());
        // Wine's folder is set up, as on a machine that ran Wine before.
        QDir().mkpath(env.winePrefix());
        // The presence of system.reg is what marks the folder as set up, so removing this file is
        // how a test makes the next build start with Wine's set-up.
        writeFile(systemReg(), "WINE REGISTRY Version 2\n");
    }
    // stop() does not wait for the processes to end, so the event loop runs until they have, while
    // the fake programs and the test folder still exist. build() goes through the window set, so a
    // test that destroys it must put a new one in its place.
    ~Build() override
    {
        // Nothing of a build outlives its test.
        build().stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !build().running(); }, 5000));
    }

    // Canonical, because it is compared with what the script's pwd prints and with paths worked
    // out by the program. Qt gives an empty string for a folder that does not exist, so proj must
    // be there before the first call.
    QString project() const { return QFileInfo(env.path(QStringLiteral("proj"))).canonicalFilePath(); }
    QString mainC() const { return project() + QStringLiteral("/src/main.c"); }
    QString systemReg() const { return env.winePrefix() + QStringLiteral("/system.reg"); }
    // A path as Wine shows it to the tools it runs.
    static QString onDriveZ(QString path) { return QStringLiteral("Z:") + path.replace(u'/', u'\\'); }

    ProjectBuild &build() const { return windows->mainWindow()->build(); }
    BuildOutputWindow *output() const { return build().outputWindow(); }
    // Empty both before the first build, when there is no output window yet, and when the window
    // holds no text. status() has no such guard and needs a build to have been started.
    QString outputText() const { return output() ? output()->outputBox()->heldText() : QString(); }
    QString status() const { return output()->findChild<QLabel *>(QStringLiteral("statusLine"))->text(); }
    bool finishes() const
    {
        // Runs the event loop while it waits, for without it the program would not hear that its
        // process ended. Gives false after ten seconds.
        return QTest::qWaitFor([&] { return !build().running(); }, 10000);
    }
    // The file stays for the rest of the test, so a later build in the same test does not wait
    // either.
    void letGo() const { writeFile(project() + QStringLiteral("/go"), ""); }
    // Where the settings file keeps Build Output's place: its outer frame as "left,top,right,bottom".
    std::optional<QString> storedOutputPlace() const
    {
        return IniFile::read(env.settingsFile()).value(u"BuildOutput", u"NormPos");
    }
    int editorLine() const
    {
        int line = 0, column = 0;
        editor()->getCursorPosition(&line, &column);
        return line;
    }
    // Opens main.c as the document.
    void openMainC()
    {
        // Triggering a disabled action does nothing, so the item is enabled first. The file dialog
        // is answered from the queue while trigger() runs, so the answer must already be there.
        item("openCFileItem")->setEnabled(true);
        dialogs.answerOpenFile(mainC());
        item("openCFileItem")->trigger();
    }

    // The path is relative and so depends on the script being run in the project folder. The build
    // stays in a known state until the test lets it go, however slow the machine is.
    static QByteArray waitForGo() { return "while [ ! -e go ]; do sleep 0.02; done\n"; }
    // A fake wine whose set-up ("wine wineboot ...") notes its arguments in setUpRan(), waits for
    // "go-set-up" in the project folder when asked to, and writes Wine's registry; anything else
    // runs the build's part.
    void addWine(const QByteArray &build, bool setUpWaits = false) const
    {
        // The first argument tells the two calls apart: "wine wineboot --init" takes the branch
        // and exits there, while "wine cmd /c make.bat" falls through to the build's part. The
        // arguments are noted before the wait, so a test can tell that the set-up has begun while
        // it is still held up. The registry goes to the WINEPREFIX that the program passed on,
        // which checks that too.
        programs.add(QStringLiteral("wine"),
                     "if [ \"$1\" = wineboot ]; then\n  echo \"$*\" > '" + setUpRan().toUtf8() + "'\n" +
                         (setUpWaits ? "  while [ ! -e go-set-up ]; do sleep 0.02; done\n" : "") +
                         "  mkdir -p \"$WINEPREFIX\" && echo reg > \"$WINEPREFIX/system.reg\"\n"
                         "  exit 0\n"
                         "fi\n" +
                         build);
    }
    QString setUpRan() const { return env.path(QStringLiteral("set-up-ran")); }
    void letSetUpGo() const { writeFile(project() + QStringLiteral("/go-set-up"), ""); }
    // A script line printing a text as it is (echo would read its backslashes).
    static QByteArray print(const QString &text) { return "printf '%s\\n' '" + text.toUtf8() + "'\n"; }

    FakePrograms programs;
};

TEST_F(Build, RunsMakeBatThroughWineInTheProjectFolderAndShowsTheOutputAsItComes)
{
    // The script prints two lines, waits for "go", then prints an error, a warning and make's
    // closing line and exits with 2. The error line ends in LF and the warning in CR LF, since
    // real tools mix both.
    programs.add(QStringLiteral("wine"), "echo \"in $(pwd): $*\"\n"
                                         "echo \"WINEDEBUG=$WINEDEBUG WINEDLLOVERRIDES=$WINEDLLOVERRIDES\"\n" +
                                             waitForGo() + print(onDriveZ(mainC()) + QStringLiteral(":2: error: x")) +
                                             "printf '%s\\r\\n' '" + onDriveZ(mainC()).toUtf8() +
                                             "(4) : warning: unused'\n"
                                             "echo 'make: *** [all] Error 1'\n"
                                             "exit 2\n");
    // The edited file, named and changed, is saved before the build.
    openMainC();
    QTest::keyClicks(editor(), QStringLiteral("int f;"));
    EXPECT_FALSE(item("stopBuildItem")->isEnabled());
    item("buildProjectItem")->trigger();
    // Read as soon as trigger() returns, so the save must be done by then. The caret stood at the
    // start of the file, so the typed text comes before "int a;".
    EXPECT_TRUE(readFile(mainC()).startsWith("int f;int a;\r\n"));
    ASSERT_TRUE(output());
    EXPECT_TRUE(output()->isVisible());

    // This is the script's last output before its wait, so the build is surely still running for
    // the checks that follow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outputText().contains(QStringLiteral("WINEDEBUG")); }, 10000));
    EXPECT_TRUE(build().running());
    EXPECT_TRUE(item("stopBuildItem")->isEnabled());
    EXPECT_TRUE(output()->findChild<QPushButton *>(QStringLiteral("stopButton"))->isEnabled());
    EXPECT_TRUE(status().startsWith(QStringLiteral("Running wine cmd /c make.bat in ")));
    // echo ends its lines in LF alone, but the output box holds them with CR LF.
    EXPECT_EQ(
        outputText(),
        QStringLiteral("in %1: cmd /c make.bat\r\nWINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=\r\n").arg(project()));

    letGo();
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(outputText().endsWith(QStringLiteral("(4) : warning: unused\r\nmake: *** [all] Error 1\r\n")));
    // "make: *** [all] Error 1" names no place and is not counted, so the count stays at 1.
    EXPECT_EQ(build().errors(), 1);
    EXPECT_EQ(build().warnings(), 1);
    EXPECT_TRUE(status().contains(QStringLiteral(": exit status 2 after ")));
    EXPECT_TRUE(status().endsWith(QStringLiteral("; 1 error, 1 warning")));
    EXPECT_FALSE(item("stopBuildItem")->isEnabled());
    EXPECT_TRUE(item("nextErrorItem")->isEnabled());
    // The two places are marked in the output, the other lines not.
    CodeBox *box = output()->outputBox();
    EXPECT_EQ(box->lineMark(2), LineMark::Error);
    EXPECT_EQ(box->lineMark(3), LineMark::Warning);
    EXPECT_EQ(box->lineMark(4), std::nullopt);
}

TEST_F(Build, NextAndPreviousErrorAndEnterOpenTheFileAtTheLine)
{
    const QByteArray util = onDriveZ(project() + QStringLiteral("/src/util.c")).toUtf8();
    programs.add(QStringLiteral("wine"), print(QStringLiteral("Z:\\nowhere.c:1: no such file")) +
                                             print(QStringLiteral("main.c:3:1: note: declared here")) +
                                             print(QStringLiteral("src\\main.c(2): error: one")) +
                                             print(onDriveZ(mainC()) + QStringLiteral(":4:7: warning: two")) +
                                             print(QString::fromUtf8(util) + QStringLiteral(":1: error: three")));
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(finishes());
    // The note is counted among the places found, although Next Error steps over it.
    ASSERT_EQ(build().found().size(), 5u);

    // The missing file is said to be missing; the note is passed over.
    dialogs.answerMessage();
    item("nextErrorItem")->trigger();
    // Z:\nowhere.c maps to /nowhere.c, and the message shows that local path. The place still
    // counts as visited, so the next step goes on from it instead of trying it again.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Cannot open file /nowhere.c")));

    // Taken before the first jump, so the check after it can tell whether showing the mark
    // disturbed the line numbers.
    const int numbersWidth = editor()->marginWidth(0);
    item("nextErrorItem")->trigger();
    EXPECT_EQ(mainWindow()->windowTitle(), mainC());
    // The mark's margin comes beside the line numbers, which stay as they were.
    EXPECT_EQ(editor()->marginWidth(0), numbersWidth);
    EXPECT_EQ(editor()->marginType(0), QsciScintilla::NumberMargin);
    EXPECT_TRUE(editor()->isEnabled());
    item("saveItem")->trigger(); // saved: only an edit makes the next file ask
    EXPECT_EQ(editorLine(), 1);
    EXPECT_EQ(editor()->lineMark(1), LineMark::Error);
    // The caret stands on the marked line, and the mark is still seen.
    EXPECT_TRUE(editor()->lineMarkStaysInSight(1));
    int line = 0, column = 0;
    output()->outputBox()->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 2); // the output shows which place this is

    item("nextErrorItem")->trigger();
    EXPECT_EQ(editorLine(), 3);
    // The mark moves with each jump: line index 1 loses its mark as the caret goes to index 3.
    EXPECT_EQ(editor()->lineMark(1), std::nullopt);

    // Another file: unsaved changes are asked about first.
    QTest::keyClicks(editor(), QStringLiteral("changed"));
    dialogs.answerMessage(Answer::No);
    item("nextErrorItem")->trigger();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Save Changes?"));
    EXPECT_EQ(mainWindow()->windowTitle(), project() + QStringLiteral("/src/util.c"));
    EXPECT_EQ(editorLine(), 0);
    item("saveItem")->trigger();

    item("previousErrorItem")->trigger();
    EXPECT_EQ(mainWindow()->windowTitle(), mainC());
    EXPECT_EQ(editorLine(), 3);

    // Enter on an output line goes to its place.
    output()->outputBox()->setCursorPosition(2, 0);
    QTest::keyClick(output()->outputBox(), Qt::Key_Return);
    EXPECT_EQ(editorLine(), 1);
}

TEST_F(Build, StopEndsTheBuildAndEverythingItStarted)
{
    // The script writes its process numbers to a ".part" file and renames it once the list is
    // complete and the escaped child has written its own number. The test waits for the final name
    // and so cannot read a half-written list.
    const QString pids = env.path(QStringLiteral("pids"));
    // Holds the number of the child started through setsid. Its shell writes $$ and then turns
    // into sleep with exec, so the number stays right. The first child's ignored TERM also
    // survives its exec, so it takes a KILL to end that one.
    const QString escaped = env.path(QStringLiteral("escaped"));
    // One child ignores the polite request to end; another leaves the build's process group and
    // session, as a daemon does.
    programs.add(QStringLiteral("wine"), "(trap '' TERM; exec sleep 30) &\n"
                                         "echo $! > '" +
                                             pids.toUtf8() +
                                             ".part'\n"
                                             "sleep 30 &\n"
                                             "echo $! >> '" +
                                             pids.toUtf8() +
                                             ".part'\n"
                                             "echo $$ >> '" +
                                             pids.toUtf8() +
                                             ".part'\n"
                                             "setsid sh -c 'echo $$ > \"$0\"; exec sleep 30' '" +
                                             escaped.toUtf8() +
                                             "' &\n"
                                             "while [ ! -s '" +
                                             escaped.toUtf8() +
                                             "' ]; do sleep 0.02; done\n"
                                             "mv '" +
                                             pids.toUtf8() + ".part' '" + pids.toUtf8() +
                                             "'\n"
                                             "echo running\n"
                                             "wait\n");
    // No Wine server ran before this build, so the one it started is ended with it.
    const QString serverEnded = env.path(QStringLiteral("wineserver-ended"));
    // Notes its arguments, so the test can see that Wine's server was told to end with "-k". With
    // the newline that makes three bytes, the size awaited below.
    programs.add(QStringLiteral("wineserver"), "echo \"$*\" > '" + serverEnded.toUtf8() + "'\n");
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pids); }, 10000));
    QList<QByteArray> started = readFile(pids).trimmed().split('\n');
    // The two children and the script itself; the child that left the session is added from its
    // own file.
    ASSERT_EQ(started.size(), 3);
    started.append(readFile(escaped).trimmed());
    // The program adopts what leaves the build, while a build runs.
    EXPECT_TRUE(build_processes::isChildSubreaper());

    QTest::mouseClick(output()->findChild<QPushButton *>(QStringLiteral("stopButton")), Qt::LeftButton);
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(status().contains(QStringLiteral(": stopped after ")));
    // Ended, and reaped: no process of the build is left, not even as a zombie.
    for (const QByteArray &pid : started)
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)); }, 5000))
            << pid.constData();
    // The fake server makes its file before it writes into it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(serverEnded) && QFile(serverEnded).size() == 3 && readFile(serverEnded) == "-k\n"; },
        5000));
    // Adopting orphans is a setting of the whole process, so it must be switched off once the last
    // process of the build has been reaped. That can come a little after the build is reported as
    // finished.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !build_processes::isChildSubreaper(); }, 5000));
}

TEST_F(Build, ASecondBuildWhileOneRunsAsksWhetherToStopTheFirst)
{
    programs.add(QStringLiteral("wine"), "echo started\n" + waitForGo());
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outputText().contains(QStringLiteral("started")); }, 10000));

    dialogs.answerMessage(Answer::No);
    item("buildProjectItem")->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A build is still running. Stop it and build again?")});
    EXPECT_TRUE(build().running());
    // After No, the first build goes on and its output is left as it was.
    EXPECT_EQ(outputText(), QStringLiteral("started\r\n"));

    dialogs.answerMessage(Answer::Yes);
    item("buildProjectItem")->trigger();
    EXPECT_TRUE(build().running()); // the new one
    // Compared as a whole because the window must have been emptied for the new build: with the
    // first build's line kept, "started" would stand there twice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outputText() == QStringLiteral("started\r\n"); }, 10000));
    letGo();
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(status().contains(QStringLiteral("exit status 0")));
}

TEST_F(Build, SaysClearlyWhyItCannotRun)
{
    const QString project = this->project();
    // With this in place the machine's own wine is not found, so the first case gives the same
    // message whether or not Wine is installed.
    const FakePrograms nothingElse(true);
    const struct {
        // The cases run in order and build on each other. The second sets a command whose program
        // does not exist; the third empties it again, which brings back the usual Wine command,
        // and adds a wine, so that the missing make.bat is the one thing left to report.
        const char *name;
        std::function<void()> arrange;
        QString message;
    } cases[] = {
        {"no wine", [] {},
         QStringLiteral("Building runs make.bat through Wine, which is not installed: %1.")
             .arg(wineInstallCommand(PackageArchitectures::ofThisMachine()))},
        {"no such program", [this] { build().settings().setCommand(QStringLiteral("kit-builder make.bat")); },
         QStringLiteral("The build command's program kit-builder was not found.")},
        {"no make.bat",
         [this, project, &nothingElse] {
             build().settings().setCommand(QString());
             nothingElse.add(QStringLiteral("wine"), "exit 0\n");
             QFile::remove(project + QStringLiteral("/make.bat"));
         },
         QStringLiteral("The project folder %1 has no make.bat.").arg(project)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Forgets the dialogs of the case before, so that exactly one dialog, at index 0, belongs
        // to this case.
        dialogs.clearShown();
        dialogs.answerMessage();
        item("buildProjectItem")->trigger();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.message);
        EXPECT_EQ(dialogs.shown()[0].icon, MessageIcon::Stop);
        EXPECT_FALSE(dialogs.shown()[0].detail.isEmpty());
        EXPECT_FALSE(build().running());
    }
}

TEST_F(Build, WineWithoutIts32BitPartIsFoundBeforeTheBuildRuns)
{
    // A wine script as the distribution writes it: it runs the 32-bit loader when it can.
    const QString loader = env.path(QStringLiteral("lib/wine/wine"));
    const QString ran = env.path(QStringLiteral("ran"));
    // Running the script would make the file "ran". Its absence after the first try shows that the
    // program read the script and did not run it to find out about the loader.
    programs.add(QStringLiteral("wine"),
                 "wine32=" + loader.toUtf8() + "\nwine64=/usr/lib/wine/wine64\n" + "touch '" + ran.toUtf8() + "'\n");
    dialogs.answerMessage();
    item("buildProjectItem")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Wine cannot run the kit's tools: its 32-bit part, wine32, is not installed."));
    // Just the end is compared: on a machine that does not have the i386 architecture yet, the
    // command starts with a dpkg step that other machines do not get.
    EXPECT_TRUE(dialogs.shown()[0].detail.endsWith(QStringLiteral("sudo apt update && sudo apt install wine32:i386")));
    EXPECT_FALSE(build().running());
    EXPECT_FALSE(QFile::exists(ran));

    // With the loader in place the build runs.
    QDir().mkpath(QFileInfo(loader).path());
    // From here the loader named in the script exists and can be executed, so the same menu item
    // now runs the build.
    writeFile(loader, "#!/bin/sh\n");
    QFile::setPermissions(loader, QFile::ReadOwner | QFile::ExeOwner);
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(QFile::exists(ran));
}

TEST(WineSetup, TheInstallCommandsFitTheMachine)
{
    // Each machine is its own architecture and the foreign ones added to it. An amd64 machine
    // without i386 must add it first, and one that has it skips that step. On i386 plain wine is
    // 32-bit already, and on arm64 no i386 part is asked for, so both get the short command for
    // wine.
    const struct {
        PackageArchitectures machine;
        const char *wine;
        const char *wine32;
    } rows[] = {
        {{QStringLiteral("amd64"), {}},
         "sudo dpkg --add-architecture i386 && sudo apt update && sudo apt install wine wine32:i386",
         "sudo dpkg --add-architecture i386 && sudo apt update && sudo apt install wine32:i386"},
        {{QStringLiteral("amd64"), {QStringLiteral("i386")}},
         "sudo apt update && sudo apt install wine wine32:i386",
         "sudo apt update && sudo apt install wine32:i386"},
        {{QStringLiteral("i386"), {}}, "sudo apt install wine", "sudo apt update && sudo apt install wine32:i386"},
        {{QStringLiteral("arm64"), {QStringLiteral("armhf")}},
         "sudo apt install wine",
         "sudo apt update && sudo apt install wine32:i386"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.machine.native.toStdString());
        EXPECT_EQ(wineInstallCommand(row.machine), QLatin1String(row.wine));
        EXPECT_EQ(wine32InstallCommand(row.machine), QLatin1String(row.wine32));
    }
}

TEST(WineSetup, AScriptTellsItsMissingLoaderAndOtherProgramsTellNothing)
{
    TestEnvironment env;
    const QString present = env.path(QStringLiteral("present"));
    writeFile(present, "");
    QFile::setPermissions(present, QFile::ReadOwner | QFile::ExeOwner);
    const QString absent = env.path(QStringLiteral("absent"));
    // The result is the path of the missing loader, or empty when it is there or the file does not
    // tell. The last row starts with the mark of an ELF binary, so its wine32 line is not
    // believed. That string is split after \x7f because the E of ELF would otherwise be read as a
    // further hex digit.
    const struct {
        const char *name;
        QByteArray text;
        QString missing;
    } rows[] = {
        {"loader missing", "#!/bin/sh -e\n\nwine32=" + absent.toUtf8() + "\nwine64=/x\n", absent},
        {"loader there", "#!/bin/sh -e\nwine32=" + present.toUtf8() + "\n", QString()},
        {"quoted", "#!/bin/sh\n  wine32=\"" + absent.toUtf8() + "\"\n", absent},
        {"no such line", "#!/bin/sh\nexec /usr/lib/wine/wine64 \"$@\"\n", QString()},
        {"a binary",
         QByteArray("\x7f"
                    "ELF\nwine32=") +
             absent.toUtf8() + "\n",
         QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString script = env.path(QStringLiteral("wine"));
        writeFile(script, row.text);
        EXPECT_EQ(missing32BitLoader(script), row.missing);
    }
    // A wine that does not exist gives an empty result too, the same as a script with nothing
    // missing.
    EXPECT_EQ(missing32BitLoader(env.path(QStringLiteral("nowhere"))), QString());
}

TEST(WineSetup, AWineServerIsKnownByTheFolderItServes)
{
    TestEnvironment env;
    FakePrograms programs;
    const QString served = env.path(QStringLiteral("served"));
    const QString other = env.path(QStringLiteral("other"));
    QDir().mkpath(served);
    QDir().mkpath(other);
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(served).constData(), &folder), 0);
    // Wine runs its server in a folder named for the device and inode of the prefix, both in hex.
    // Device 2050 and inode 419 would give server-802-1a3.
    const QString serverFolder = env.path(QStringLiteral("wine-tmp/server-%1-%2")
                                              .arg(qulonglong(folder.st_dev), 0, 16)
                                              .arg(qulonglong(folder.st_ino), 0, 16));
    QDir().mkpath(serverFolder);
    QProcess server;
    // read waits on its input, which QProcess holds open, so the process stays until the test
    // kills it.
    server.setProgram(programs.add(QStringLiteral("wineserver"), "read -r line\n"));
    server.setWorkingDirectory(serverFolder);
    // The server's folder exists by now, but a folder left behind by an earlier server is not
    // enough: a process must be running in it.
    EXPECT_FALSE(build_processes::wineServerRunsFor(served));
    server.start();
    ASSERT_TRUE(server.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return build_processes::wineServerRunsFor(served); }, 5000));
    EXPECT_FALSE(build_processes::wineServerRunsFor(other));
    EXPECT_FALSE(build_processes::wineServerRunsFor(env.path(QStringLiteral("no such folder"))));
    server.kill();
    // Waiting also reaps the process, so no zombie named wineserver is left for the next check to
    // come upon.
    server.waitForFinished();
    EXPECT_FALSE(build_processes::wineServerRunsFor(served));

    // Another user's server of a folder with the same device and inode is not this user's.
    if (::geteuid() != 0)
        return;
    // Lets the other user pass through the test folder, without which that user could not start
    // the program linked there.
    ASSERT_TRUE(QFile::setPermissions(env.root(), QFile::permissions(env.root()) | QFile::ExeOther));
    const QString wineserver = env.path(QStringLiteral("wineserver"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/sleep"), wineserver)); // the process is named for the link
    QProcess othersServer;
    othersServer.setProgram(wineserver);
    othersServer.setArguments({QStringLiteral("30")});
    othersServer.setWorkingDirectory(serverFolder);
    // Runs in the child between fork and exec. The group is changed first, since the process has
    // no right to change it once it has given up root, and _exit() leaves without running the
    // clean-up of the test program it was forked from.
    othersServer.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
    });
    othersServer.start();
    ASSERT_TRUE(othersServer.waitForStarted());
    // Makes sure that the other user's process is still running. If it had ended at once, the
    // check below would pass without having tested anything.
    EXPECT_FALSE(othersServer.waitForFinished(300)) << "the other user's server did not stay";
    EXPECT_FALSE(build_processes::wineServerRunsFor(served));
    othersServer.kill();
    othersServer.waitForFinished();
}

TEST_F(Build, WineSetsUpItsFolderFirstAndStopWaitsForTheSetUp)
{
    // Without its registry the folder counts as not set up, so the build has to run wineboot
    // before make.bat.
    QFile::remove(systemReg());
    addWine("echo 'make.bat ran'\n", true);
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(setUpRan()); }, 10000));
    EXPECT_EQ(readFile(setUpRan()), "wineboot --init\n");
    EXPECT_EQ(outputText(), QStringLiteral("Wine is setting up its folder %1 for the first time: this takes a "
                                           "minute and about 1 GB, once\r\n")
                                .arg(env.winePrefix()));
    EXPECT_TRUE(build().running());

    // Stop says it waits, and the set-up goes on.
    item("stopBuildItem")->trigger();
    EXPECT_TRUE(outputText().contains(QStringLiteral("The build stops once Wine has set up its folder")));
    // Gives a stop that did not wait time to take effect: the event loop runs for 300 ms and the
    // build must still be there after it.
    QTest::qWait(300);
    EXPECT_TRUE(build().running());
    letSetUpGo();
    ASSERT_TRUE(finishes());
    // The script writes the registry after its wait, so the file shows that the set-up ran to its
    // end and was not cut off by Stop.
    EXPECT_TRUE(QFile::exists(systemReg()));
    EXPECT_TRUE(status().contains(QStringLiteral(": stopped after ")));
    EXPECT_TRUE(outputText().contains(QStringLiteral("Wine has set up its folder")));
    EXPECT_FALSE(outputText().contains(QStringLiteral("make.bat ran")));

    // Set up now: the next build runs at once.
    QFile::remove(setUpRan());
    // The note of the first set-up was removed just before, so finding none afterwards means that
    // this build did not run wineboot again. The exact output shows that no set-up message was
    // printed either.
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(finishes());
    EXPECT_EQ(outputText(), QStringLiteral("make.bat ran\r\n"));
    EXPECT_FALSE(QFile::exists(setUpRan()));
}

TEST_F(Build, QuittingDuringWineSetUpLeavesTheSetUpToFinish)
{
    QFile::remove(systemReg());
    addWine("exit 0\n", true);
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(setUpRan()); }, 10000));
    dialogs.answerMessage(Answer::Yes);
    mainWindow()->close();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A build is still running. Stop it and quit?")});
    // Destroys the windows and the build with them while the set-up is still held up. The registry
    // that appears after letSetUpGo() can then come just from a process that outlived them.
    windows.reset();
    letSetUpGo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(systemReg()); }, 10000));
    // The fixture's destructor reaches the build through the window set, so there must be one
    // again.
    windows = std::make_unique<WindowSet>(dialogs, shell);
}

TEST_F(Build, ExitDuringABuildAsksFirst)
{
    programs.add(QStringLiteral("wine"), "echo started\n" + waitForGo());
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outputText().contains(QStringLiteral("started")); }, 10000));

    dialogs.answerMessage(Answer::No);
    item("exitItem")->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A build is still running. Stop it and quit?")});
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_TRUE(build().running());

    dialogs.answerMessage(Answer::Yes);
    item("exitItem")->trigger();
    EXPECT_FALSE(mainWindow()->isVisible());
    // Checked without waiting: the exit must have ended the build by the time trigger() returns,
    // as the event loop may not run again after it.
    EXPECT_FALSE(build().running());
}

TEST_F(Build, AWineThatCannotStartInItsFolderOffersToSetItUpAgain)
{
    const QString kept = env.winePrefix() + QStringLiteral("/drive_c/kit/vmake.exe");
    QDir().mkpath(QFileInfo(kept).path());
    writeFile(kept, "the user's kit");
    // The script fails like a Wine whose folder is damaged, with its message on the error stream
    // and exit status 53. It does so even after a new set-up, which the second half of the test
    // relies on.
    addWine("echo 'wine: could not load kernel32.dll, status c0000135' >&2\nexit 53\n");
    dialogs.answerMessage(Answer::No);
    item("buildProjectItem")->trigger();
    // The offer is made from the event loop after the process has ended, not inside trigger(), so
    // the test waits for the dialog itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown().empty(); }, 10000));
    const ShownDialog offer = dialogs.shown()[0];
    EXPECT_EQ(offer.text, QStringLiteral("Wine cannot start Windows programs in its folder %1: the folder is damaged, "
                                         "or was made before Wine's 32-bit part was installed.")
                              .arg(env.winePrefix()));
    EXPECT_EQ(offer.buttons, MessageButtons::SetUpAgainNo);
    EXPECT_TRUE(offer.detail.contains(env.winePrefix() + QStringLiteral(".broken-")));
    // No leaves the folder as it is.
    EXPECT_EQ(readFile(kept), "the user's kit");

    // Set Up Again moves it aside, whole, and Wine sets up a new one before the build runs again.
    dialogs.clearShown();
    // Yes accepts the first offer. The fake Wine fails again in the new folder and brings up the
    // same offer, and No ends the round there.
    dialogs.answerMessage(Answer::Yes).answerMessage(Answer::No);
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown().size() == 2; }, 20000));
    // The old folder keeps its place beside the new one, with ".broken-" and a varying end added
    // to its name, so it is looked for by pattern.
    const QStringList aside = QDir(env.root()).entryList({QStringLiteral("wine.broken-*")}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readFile(env.path(aside[0] + QStringLiteral("/drive_c/kit/vmake.exe"))), "the user's kit");
    EXPECT_TRUE(QFile::exists(systemReg()));
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_TRUE(outputText().contains(QStringLiteral("Wine has set up its folder")));
}

TEST_F(Build, AToolWineDidNotFindIsNamedUnderTheOutput)
{
    // Wine's command interpreter quotes the whole command it could not run, here with a space at
    // its end. The tool named to the user is its first word, vmake.
    programs.add(QStringLiteral("wine"),
                 "echo \"Can't recognize 'vmake new -p2 ' as an internal or external command, or batch script.\"\n"
                 "exit 49\n");
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(finishes());
    // The advice comes after the tools' own output, as its last line, while the status line still
    // gives the exit status 49.
    EXPECT_TRUE(outputText().endsWith(
        QStringLiteral("Wine did not find the kit's tool vmake: install the kit into Wine's folder %1, or put the "
                       "kit's folder on Wine's PATH (see \"Building on Linux\" in Help, User Guide).\r\n")
            .arg(env.winePrefix())));
    EXPECT_TRUE(status().contains(QStringLiteral("exit status 49")));
}

TEST_F(Build, AJumpShowsTheLineInTheUpperThirdWithBuildOutputClearOfIt)
{
    QByteArray text;
    for (int line = 1; line <= 200; ++line)
        text += "int v" + QByteArray::number(line) + ";\r\n";
    writeFile(mainC(), text);
    programs.add(QStringLiteral("wine"), print(onDriveZ(mainC()) + QStringLiteral(":120: error: here")));
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(finishes());
    item("nextErrorItem")->trigger();
    ASSERT_EQ(editorLine(), 119);

    const long first = editor()->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long shown = editor()->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    ASSERT_GT(shown, 3);
    EXPECT_GE(119, first);
    // With 30 lines on the screen the marked line may have at most 10 lines above it. The check
    // before this one makes sure that it has not scrolled off the top.
    EXPECT_LT(119 - first, shown / 3 + 1) << "first line shown " << first << " of " << shown;

    // The place jumped to is not under Build Output.
    const long start = editor()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 119UL);
    const QPoint at(int(editor()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, start)),
                    int(editor()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, start)));
    // The editor gives the position inside its viewport, while the output window's frame is in
    // screen coordinates, so the line's rectangle is moved to the screen before the two are
    // compared.
    const QRect line(editor()->viewport()->mapToGlobal(at), QSize(200, editor()->textHeight(119)));
    ASSERT_TRUE(output()->isVisible());
    EXPECT_FALSE(output()->frameGeometry().intersects(line))
        << "output " << output()->frameGeometry().x() << "," << output()->frameGeometry().y() << " "
        << output()->frameGeometry().width() << "x" << output()->frameGeometry().height();
    // A place the program chose is not kept: it is worked out anew next time.
    output()->hide();
    // Hiding the window is the moment at which a place set by the user would be stored, so the
    // missing key means that the program's own choice was left out.
    EXPECT_EQ(storedOutputPlace(), std::nullopt);
}

TEST(BuildOutputPlacement, BesideOrBelowTheMainWindowElseOverItsLibrarySide)
{
    const QSize wanted(648, 351);
    // Right: the main window ends at 924, and 924 + 648 = 1572 fits into 1920. Below: 228 pixels
    // are left on the right, but 1024 - 807 = 217 below, taken at the main window's width. Left: 6
    // pixels remain on the right and 60 below, so the 450 on the left are used, though 648 were
    // wanted. In the last row 100, 89 and 100 pixels are all too few, and the output covers the
    // left 237 pixels of the main window.
    const struct {
        const char *name;
        QRect screen;
        QRect main;
        QRect expected;
    } rows[] = {
        {"room on the right", QRect(0, 0, 1920, 1080), QRect(100, 50, 824, 590), QRect(924, 50, 648, 590)},
        {"room below", QRect(0, 0, 1280, 1024), QRect(228, 217, 824, 590), QRect(228, 807, 824, 217)},
        {"room on the left", QRect(0, 0, 1280, 700), QRect(450, 50, 824, 590), QRect(0, 50, 450, 590)},
        {"no room", QRect(0, 0, 1024, 768), QRect(100, 89, 824, 590), QRect(100, 89, 237, 590)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(outputWindowFrame(row.main, 237, row.screen, wanted), row.expected);
    }
}

TEST_F(Build, TheCommandAndTheWindowsPlaceAreKeptInASectionOfTheSettingsFile)
{
    const QByteArray settings = readFile(fixturePath(QStringLiteral("settings-example.ini")));
    writeFile(env.settingsFile(), settings);
    // Prints each argument in angle brackets on a line of its own, which shows where the command
    // was split.
    writeFile(project() + QStringLiteral("/build.sh"), "#!/bin/sh\nprintf '<%s>\\n' \"$@\"\n");
    QFile::setPermissions(project() + QStringLiteral("/build.sh"), QFile::ReadOwner | QFile::ExeOwner);

    // The function runs while the dialog is open, inside the trigger() below. The field starts
    // with the usual Wine command although the settings file has none stored.
    dialogs.answerModal([](QDialog *dialog) {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("commandField"));
        EXPECT_EQ(field->text(), QStringLiteral("wine cmd /c make.bat"));
        field->setText(QStringLiteral("./build.sh \"two words\" a;b $HOME"));
        dialog->accept();
    });
    item("buildCommandItem")->trigger();
    const QByteArray written = readFile(env.settingsFile());
    // The new section goes after what was there, and the bytes before it stay the same, down to
    // their order and line endings.
    EXPECT_TRUE(written.startsWith(settings));
    EXPECT_EQ(IniFile::parseBytes(written).value(u"Build", u"Command"),
              QStringLiteral("./build.sh \"two words\" a;b $HOME"));

    // Run as a program and its arguments, no shell between.
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(finishes());
    // The quotes group two words into one argument and are removed. The semicolon and $HOME arrive
    // as typed, where a shell would have ended the command at the one and replaced the other.
    EXPECT_EQ(outputText(), QStringLiteral("<two words>\r\n<a;b>\r\n<$HOME>\r\n"));

    const QRect placement(120, 140, 500, 260);
    output()->setGeometry(placement);
    // pos() is the corner of the outer frame, but size() leaves the frame out, so WindowFrame is
    // added to get the outer size.
    const QRect frame(output()->pos(), placement.size() + WindowFrame);
    output()->hide();
    // QRect's right() is the last pixel inside, while the file holds the edge after it. A frame at
    // 120 that is 508 wide has right() 627 and is stored as 628.
    EXPECT_EQ(storedOutputPlace(), QStringLiteral("%1,%2,%3,%4")
                                       .arg(frame.left())
                                       .arg(frame.top())
                                       .arg(frame.right() + 1)
                                       .arg(frame.bottom() + 1));
    EXPECT_TRUE(readFile(env.settingsFile()).startsWith(settings));

    // The next run shows the window where it was.
    windows.reset();
    windows = std::make_unique<WindowSet>(dialogs, shell);
    windows->mainWindow()->show();
    openProject().setFolder(project());
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(finishes());
    // The file holds the outer frame and geometry() is the inner rectangle, so an equal result
    // shows that the frame is added and taken off by the same amounts.
    EXPECT_EQ(output()->geometry(), placement);
}

// A stored place off the screen, in the window's placement keys or as files written before them
// held it, opens the window wholly on the screen; an older place on the screen is taken as it was.
TEST_F(Build, TheWindowOpensWhereItWasKeptOnTheScreen)
{
    programs.add(QStringLiteral("wine"), "echo built\n");
    const QRect area = windows->mainWindow()->screen()->availableGeometry();
    const struct {
        const char *name;
        QByteArray settings;
        // Where a row gives no rectangle, the window just has to lie wholly on the screen. Where
        // it gives one, it pairs the outer corner with the inner size: an inner place of 120,140
        // has its outer corner at 120 - 4 = 116 and 140 - 27 = 113.
        std::optional<QRect> inner;
    } rows[] = {
        {"placement keys, off the screen",
         "[BuildOutput]\r\nPixelsPerInch=" +
             QByteArray::number(qRound(windows->mainWindow()->screen()->logicalDotsPerInch())) +
             "\r\nNormPos=9000,9000,9508,9291\r\n",
         std::nullopt},
        {"an older file, off the screen", "[Build]\r\nOutputWindow=-5000,9000,500,260\r\n", std::nullopt},
        // The frame around the inner rectangle: 4 pixels of border, a 27-pixel title bar above it.
        {"an older file", "[Build]\r\nOutputWindow=120,140,500,260\r\n", QRect(116, 113, 500, 260)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Written while the program runs, so each row also shows that the place is read from the
        // file when the window opens.
        writeFile(env.settingsFile(), row.settings);
        item("buildProjectItem")->trigger();
        ASSERT_TRUE(finishes());
        ASSERT_TRUE(output()->isVisible());
        const QRect frame(output()->pos(), output()->size() + WindowFrame);
        if (row.inner)
            EXPECT_EQ(QRect(output()->pos(), output()->size()), *row.inner);
        else
            EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y();
        // A window left open would stay where it is, and the next row's place would not be used.
        output()->hide();
    }
}

TEST_F(Build, BuildProjectNeedsAProject)
{
    // The fixture has already given its window set a project, so a new set is made to see the item
    // as it is before one is opened.
    windows.reset();
    windows = std::make_unique<WindowSet>(dialogs, shell);
    EXPECT_FALSE(item("buildProjectItem")->isEnabled());
    openProject().setFolder(project());
    EXPECT_TRUE(item("buildProjectItem")->isEnabled());
}

// Wine of the machine, in a folder of the test's own (TestEnvironment's WINEPREFIX): set up first,
// then make.bat run by Wine's command interpreter. Where the machine cannot run 32-bit programs,
// Debian's wine script runs the 64-bit loader, which serves as well for a make.bat that only echoes.
TEST(BuildInRealWine, SetsUpItsFolderThenRunsAMakeBatThatOnlyEchoes)
{
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (wine.isEmpty())
        GTEST_SKIP() << "wine is not installed";
    TestEnvironment env;
    // Must come after the test environment is made, which points WINEPREFIX at a folder of its
    // own; before that, this would look at the user's real Wine folder.
    ASSERT_FALSE(wineFolderSetUp(winePrefix()));
    writeFile(env.path(QStringLiteral("make.bat")), "@echo off\r\necho built by make.bat\r\n");
    BuildRunner runner;
    QStringList lines;
    bool ended = false;
    // Both statuses start at -1, so the later checks for 0 also fail if the signal that sets them
    // did not come.
    int setUpStatus = -1;
    int status = -1;
    QObject::connect(&runner, &BuildRunner::linesRead, [&](const QStringList &read) { lines += read; });
    QObject::connect(&runner, &BuildRunner::wineSetUpEnded, [&](int exitCode) { setUpStatus = exitCode; });
    QObject::connect(&runner, &BuildRunner::finished, [&](int exitCode, bool, bool) {
        ended = true;
        status = exitCode;
    });
    runner.start(wine, {QStringLiteral("cmd"), QStringLiteral("/c"), QStringLiteral("make.bat")}, env.root(), true);
    // Up to four minutes, because a real first set-up fills a whole Wine folder before make.bat
    // starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 240000));
    EXPECT_EQ(setUpStatus, 0);
    EXPECT_TRUE(wineFolderSetUp(env.winePrefix()));
    EXPECT_EQ(status, 0) << lines.join(u'\n').toStdString();
    // Looked for among the lines instead of compared with all of them, since a real Wine may print
    // messages of its own around it.
    EXPECT_TRUE(lines.contains(QStringLiteral("built by make.bat"))) << lines.join(u'\n').toStdString();
    // Qt holds a descriptor of each child it waits for, so orphans of the build that ended unseen
    // are told from them and reaped too.
    EXPECT_TRUE(runner.reapsEveryOrphan());
    // Wine's server, started by this build, ends on its own; nothing is left to reap.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !build_processes::isChildSubreaper(); }, 20000));
    // Nothing that has ended is still waiting to be reaped, so the build leaves no zombie in the
    // test program.
    EXPECT_TRUE(build_processes::endedChildren().empty());
}

} // namespace
