#include "editor/build_output_window.h"
#include "editor/build_settings.h"
#include "editor/project_build.h"
#include "editor_fixture.h"
#include "storage/ini_file.h"
#include "support/fake_programs.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A project with its make.bat and a C file, set up as "Make" and "Build" see it, and a fake
// "wine" first on the PATH. The fake waits for the file "go" in the project folder where a test
// needs to see the build still running.
class Build : public EditorTest {
protected:
    Build()
    {
        writeFile(project() + QStringLiteral("/make.bat"), "@echo off\r\nvmake new -p2 %1\r\n");
        writeFile(mainC(), "int a;\r\nint b;\r\nint c;\r\nint d;\r\nint e;\r\n");
        writeFile(project() + QStringLiteral("/src/util.c"), "int u;\r\n");
        windows->mainWindow()->setMakeFolder(project());
    }
    ~Build() override
    {
        // Nothing of a build outlives its test.
        build().stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !build().running(); }, 5000));
    }

    QString project() const { return QFileInfo(env.path(QStringLiteral("proj"))).canonicalFilePath(); }
    QString mainC() const { return project() + QStringLiteral("/src/main.c"); }
    // A path as Wine shows it to the tools it runs.
    static QString onDriveZ(QString path) { return QStringLiteral("Z:") + path.replace(u'/', u'\\'); }

    ProjectBuild &build() const { return windows->mainWindow()->build(); }
    BuildOutputWindow *output() const { return build().outputWindow(); }
    QString outputText() const { return output() ? output()->outputBox()->heldText() : QString(); }
    QString status() const { return output()->findChild<QLabel *>(QStringLiteral("statusLine"))->text(); }
    bool finishes() const
    {
        return QTest::qWaitFor([&] { return !build().running(); }, 10000);
    }
    void letGo() const { writeFile(project() + QStringLiteral("/go"), ""); }
    int editorLine() const
    {
        int line = 0, column = 0;
        editor()->getCursorPosition(&line, &column);
        return line;
    }
    // Opens main.c as the document.
    void openMainC()
    {
        item("openCFileItem")->setEnabled(true);
        dialogs.answerOpenFile(mainC());
        item("openCFileItem")->trigger();
    }

    static QByteArray waitForGo() { return "while [ ! -e go ]; do sleep 0.02; done\n"; }
    // A script line printing a text as it is (echo would read its backslashes).
    static QByteArray print(const QString &text) { return "printf '%s\\n' '" + text.toUtf8() + "'\n"; }

    FakePrograms programs;
};

TEST_F(Build, RunsMakeBatThroughWineInTheProjectFolderAndShowsTheOutputAsItComes)
{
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
    EXPECT_TRUE(readFile(mainC()).startsWith("int f;int a;\r\n"));
    ASSERT_TRUE(output());
    EXPECT_TRUE(output()->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return outputText().contains(QStringLiteral("WINEDEBUG")); }, 10000));
    EXPECT_TRUE(build().running());
    EXPECT_TRUE(item("stopBuildItem")->isEnabled());
    EXPECT_TRUE(output()->findChild<QPushButton *>(QStringLiteral("stopButton"))->isEnabled());
    EXPECT_TRUE(status().startsWith(QStringLiteral("Running wine cmd /c make.bat in ")));
    EXPECT_EQ(
        outputText(),
        QStringLiteral("in %1: cmd /c make.bat\r\nWINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=\r\n").arg(project()));

    letGo();
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(outputText().endsWith(QStringLiteral("(4) : warning: unused\r\nmake: *** [all] Error 1\r\n")));
    EXPECT_EQ(build().errors(), 1);
    EXPECT_EQ(build().warnings(), 1);
    EXPECT_TRUE(status().contains(QStringLiteral(": exit status 2 after ")));
    EXPECT_TRUE(status().endsWith(QStringLiteral("; 1 error, 1 warning")));
    EXPECT_FALSE(item("stopBuildItem")->isEnabled());
    EXPECT_TRUE(item("nextErrorItem")->isEnabled());
    // The two places are marked in the output, the other lines not.
    CodeBox *box = output()->outputBox();
    EXPECT_EQ(box->markersAtLine(2), 1u << int(LineMark::Error));
    EXPECT_EQ(box->markersAtLine(3), 1u << int(LineMark::Warning));
    EXPECT_EQ(box->markersAtLine(4), 0u);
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
    ASSERT_EQ(build().found().size(), 5u);

    // The missing file is said to be missing; the note is passed over.
    dialogs.answerMessage();
    item("nextErrorItem")->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Cannot open file /nowhere.c")));

    item("nextErrorItem")->trigger();
    EXPECT_EQ(mainWindow()->windowTitle(), mainC());
    EXPECT_TRUE(editor()->isEnabled());
    item("saveItem")->trigger(); // saved: only an edit makes the next file ask
    EXPECT_EQ(editorLine(), 1);
    EXPECT_EQ(editor()->markersAtLine(1), 1u << int(LineMark::Error));
    int line = 0, column = 0;
    output()->outputBox()->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 2); // the output shows which place this is

    item("nextErrorItem")->trigger();
    EXPECT_EQ(editorLine(), 3);
    EXPECT_EQ(editor()->markersAtLine(1), 0u);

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
    const QString pids = env.path(QStringLiteral("pids"));
    // One child ignores the polite request to end.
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
                                             "mv '" +
                                             pids.toUtf8() + ".part' '" + pids.toUtf8() +
                                             "'\n"
                                             "echo running\n"
                                             "wait\n");
    // No Wine server ran before this build, so the one it started is ended with it.
    const QString serverEnded = env.path(QStringLiteral("wineserver-ended"));
    programs.add(QStringLiteral("wineserver"), "echo \"$*\" > '" + serverEnded.toUtf8() + "'\n");
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pids); }, 10000));
    const QList<QByteArray> started = readFile(pids).trimmed().split('\n');
    ASSERT_EQ(started.size(), 3);

    QTest::mouseClick(output()->findChild<QPushButton *>(QStringLiteral("stopButton")), Qt::LeftButton);
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(status().contains(QStringLiteral(": stopped after ")));
    for (const QByteArray &pid : started)
        EXPECT_TRUE(QTest::qWaitFor([&] { return processEnded(pid.toLongLong()); }, 3000)) << pid.constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(serverEnded); }, 5000));
    EXPECT_EQ(readFile(serverEnded), "-k\n");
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
    EXPECT_EQ(outputText(), QStringLiteral("started\r\n"));

    dialogs.answerMessage(Answer::Yes);
    item("buildProjectItem")->trigger();
    EXPECT_TRUE(build().running()); // the new one
    ASSERT_TRUE(QTest::qWaitFor([&] { return outputText() == QStringLiteral("started\r\n"); }, 10000));
    letGo();
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(status().contains(QStringLiteral("exit status 0")));
}

TEST_F(Build, SaysClearlyWhyItCannotRun)
{
    const QString project = this->project();
    const FakePrograms nothingElse(true);
    const struct {
        const char *name;
        std::function<void()> arrange;
        QString message;
    } cases[] = {
        {"no wine", [] {},
         QStringLiteral("Building runs make.bat through Wine, which is not installed: sudo apt install wine.")},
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

TEST_F(Build, WineWithoutIts32BitPartIsRecognised)
{
    programs.add(QStringLiteral("wine"),
                 "echo 'it looks like wine32 is missing, you should install it.' >&2\nexit 1\n");
    dialogs.answerMessage();
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown().empty(); }, 10000));
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Wine cannot run the kit's tools: its 32-bit part, wine32, is not installed."));
    EXPECT_TRUE(dialogs.shown()[0].detail.contains(QStringLiteral("wine32:i386")));
    EXPECT_TRUE(outputText().contains(QStringLiteral("wine32 is missing")));
}

TEST_F(Build, TheCommandAndTheWindowsPlaceAreKeptInASectionOfTheSettingsFile)
{
    const QByteArray settings = readFile(fixturePath(QStringLiteral("settings-example.ini")));
    writeFile(env.settingsFile(), settings);
    writeFile(project() + QStringLiteral("/build.sh"), "#!/bin/sh\nprintf '<%s>\\n' \"$@\"\n");
    QFile::setPermissions(project() + QStringLiteral("/build.sh"), QFile::ReadOwner | QFile::ExeOwner);

    dialogs.answerModal([](QDialog *dialog) {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("commandField"));
        EXPECT_EQ(field->text(), QStringLiteral("wine cmd /c make.bat"));
        field->setText(QStringLiteral("./build.sh \"two words\" a;b $HOME"));
        dialog->accept();
    });
    item("buildCommandItem")->trigger();
    const QByteArray written = readFile(env.settingsFile());
    EXPECT_TRUE(written.startsWith(settings));
    EXPECT_EQ(IniFile::parseBytes(written).value(u"Build", u"Command"),
              QStringLiteral("./build.sh \"two words\" a;b $HOME"));

    // Run as a program and its arguments, no shell between.
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(finishes());
    EXPECT_EQ(outputText(), QStringLiteral("<two words>\r\n<a;b>\r\n<$HOME>\r\n"));

    const QRect placement(120, 140, 500, 260);
    output()->setGeometry(placement);
    output()->hide();
    EXPECT_EQ(BuildSettings(env.settingsFile()).outputPlacement(), placement);
    EXPECT_TRUE(readFile(env.settingsFile()).startsWith(settings));

    // The next run shows the window where it was.
    windows.reset();
    windows = std::make_unique<WindowSet>(dialogs, shell);
    windows->mainWindow()->show();
    windows->mainWindow()->setMakeFolder(project());
    item("buildProjectItem")->trigger();
    ASSERT_TRUE(finishes());
    EXPECT_EQ(output()->geometry(), placement);
}

TEST_F(Build, BuildProjectNeedsAProject)
{
    windows.reset();
    windows = std::make_unique<WindowSet>(dialogs, shell);
    EXPECT_FALSE(item("buildProjectItem")->isEnabled());
    windows->mainWindow()->setMakeFolder(project());
    EXPECT_TRUE(item("buildProjectItem")->isEnabled());
}

TEST(BuildInRealWine, RunsAMakeBatThatOnlyEchoes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty())
        GTEST_SKIP() << "wine is not installed";
    TestEnvironment env;
    writeFile(env.path(QStringLiteral("make.bat")), "@echo off\r\necho built by make.bat\r\n");
    BuildRunner runner;
    QStringList lines;
    bool ended = false;
    int status = -1;
    QObject::connect(&runner, &BuildRunner::linesRead, [&](const QStringList &read) { lines += read; });
    QObject::connect(&runner, &BuildRunner::finished, [&](int exitCode, bool, bool) {
        ended = true;
        status = exitCode;
    });
    runner.start(QStandardPaths::findExecutable(QStringLiteral("wine")),
                 {QStringLiteral("cmd"), QStringLiteral("/c"), QStringLiteral("make.bat")}, env.root());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 120000));
    EXPECT_EQ(status, 0) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("built by make.bat"))) << lines.join(u'\n').toStdString();
}

} // namespace
