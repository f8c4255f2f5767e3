/*
 * Drives the ProgramInfoWindow form through its own controls and checks what the window shows and
 * which files end up in the project folder. The type box and the five fields feed Compile, which
 * appends a block of ten lines to the read-only box; Save then writes the text of that box, not of
 * the fields, to res/root.inf, with makefile and res/Filer.list beside it. Save stays disabled
 * until a Compile has gone through, and a test that saves needs an open project first. Questions
 * and errors go to scripted dialogs, whose answers are queued before the click that raises them.
 */
#include "project_windows.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

class RootInf : public ProjectWindows {
protected:
    // The fields from the top, 1 to 5: desktop name, program name, version, lowest system version,
    // copyright.
    QLineEdit *field(int n) const
    {
        static const char *const names[] = {"desktopNameField", "programNameField", "versionField",
                                            "systemVersionField", "copyrightField"};
        return control<QLineEdit>("ProgramInfoWindow", names[n - 1]);
    }
    QPushButton *compileButton() const { return control<QPushButton>("ProgramInfoWindow", "compileButton"); }
    QPushButton *saveButton() const { return control<QPushButton>("ProgramInfoWindow", "saveButton"); }
    QPlainTextEdit *rootInfBox() const { return control<QPlainTextEdit>("ProgramInfoWindow", "rootInfBox"); }
    QComboBox *typeBox() const { return control<QComboBox>("ProgramInfoWindow", "programTypeBox"); }

    // Sets the type by its index and overwrites all five fields. QStringList::value gives an empty
    // string past the end, so a short list clears the rest: {"Demo"} fills field 1 and empties 2
    // to 5.
    void describe(int type, const QStringList &texts)
    {
        typeBox()->setCurrentIndex(type);
        for (int n = 1; n <= 5; ++n)
            field(n)->setText(texts.value(n - 1));
    }

    // A fresh project with its root.inf described once, ready to save.
    QString preparedProject(const QString &name)
    {
        createProject(projects(), name);
        describe(1, {QStringLiteral("Demo")});
        // Compile is what enables Save. Without it a later click on Save would do nothing, as Qt
        // ignores click() on a disabled button.
        compileButton()->click();
        return projects() + u'/' + name;
    }
};

QByteArray makefileTemplate() { return readFile(QStringLiteral(PROJECT_FIXTURES "/makefile.expected")); }

TEST_F(RootInf, LayoutKeepsTheTwoBoxesToTheirEdges)
{
    QWidget *window = form("ProgramInfoWindow");
    EXPECT_EQ(window->size(), QSize(600, 509));
    EXPECT_EQ(typeBox()->currentText(), QStringLiteral("root"));
    // The box shows "root" while no entry is chosen. The index tells the two states apart, and
    // Compile refuses to go on in this one.
    EXPECT_EQ(typeBox()->currentIndex(), -1);
    EXPECT_EQ(typeBox()->count(), 3);
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_TRUE(rootInfBox()->isReadOnly());
    // The root.inf box keeps to the top right corner and reaches down to the makefile box, which
    // spans the window's foot at its own height; the fields stay where they are.
    QWidget *makefileBox = control("ProgramInfoWindow", "makefileBox");
    const int makefileHeight = makefileBox->height();
    const QRect copyrightField = field(5)->geometry();
    // Reads both boxes anew at each call, so the same checks hold before and after the resize.
    // QRect::right() and bottom() name the last pixel inside: a box at the edge of a window 600
    // wide has right() 599.
    const auto boxesKeepToTheirEdges = [&] {
        const QRect makefile = makefileBox->geometry();
        const QRect rootInf = rootInfBox()->geometry();
        EXPECT_EQ(makefile, QRect(0, window->height() - makefileHeight, window->width(), makefileHeight));
        EXPECT_EQ(rootInf.right(), window->width() - 1);
        EXPECT_EQ(rootInf.top(), 0);
        EXPECT_EQ(rootInf.bottom() + 1, makefile.top());
        EXPECT_LT(copyrightField.right(), rootInf.left());
    };
    boxesKeepToTheirEdges();
    // Qt holds back resize events from a hidden widget until it is shown, so the window is shown
    // before it is resized and measured again.
    window->show();
    window->resize(800, 600);
    boxesKeepToTheirEdges();
    EXPECT_EQ(field(5)->geometry(), copyrightField);
}

TEST_F(RootInf, CompileNeedsAChosenTypeAndAppendsBlocksOfTen)
{
    dialogs.answerMessage();
    compileButton()->click();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Cannot Continue!, You Havent Selected your Root Information")});
    EXPECT_EQ(rootInfBox()->toPlainText(), QString());
    EXPECT_FALSE(saveButton()->isEnabled());

    describe(2, {QStringLiteral("My Game"), QStringLiteral("mygame"), QStringLiteral("1.1.23"),
                 QStringLiteral("1.2.53"), QStringLiteral("(c) me")});
    compileButton()->click();
    EXPECT_TRUE(saveButton()->isEnabled());
    // The text shown counts, not the entry chosen; empty fields give empty lines.
    describe(2, {});
    // Changes only the text shown; the chosen entry is still index 2, which gave "game" in the
    // first block. The second block is "custom" and nine empty lines.
    typeBox()->setEditText(QStringLiteral("custom"));
    compileButton()->click();
    EXPECT_EQ(rootInfBox()->toPlainText(), QStringLiteral("game\nMy Game\nmygame\n\n\n\n\n1.1.23\n1.2.53\n(c) me\n"
                                                          "custom\n\n\n\n\n\n\n\n\n\n"));
}

TEST_F(RootInf, ProgramNameFieldTakesOnlyLettersAndDigits)
{
    form("ProgramInfoWindow")->show();
    field(2)->setFocus();
    // Typed as key events because a validator on a QLineEdit does not hold back text set by code.
    // The blank and the "!" are dropped, the other seven characters stay.
    QTest::keyClicks(field(2), QStringLiteral("my prog!1"));
    EXPECT_EQ(field(2)->text(), QStringLiteral("myprog1"));
}

TEST_F(RootInf, SaveWritesTheThreeFilesAndOpensTheEditor)
{
    createProject(projects(), QStringLiteral("Demo"));
    const QString folder = projects() + QStringLiteral("/Demo");
    describe(0, {QStringLiteral("Demo"), QStringLiteral("demo"), QStringLiteral("1.0"), QStringLiteral("1.2.53"),
                 QStringLiteral("me")});
    compileButton()->click();
    // Compiling twice with a different first field gives two blocks, which shows that Save writes
    // everything gathered in the box.
    field(1)->setText(QStringLiteral("changed after Compile"));
    compileButton()->click();
    saveButton()->click();

    const QByteArray block = "root\r\nDemo\r\ndemo\r\n\r\n\r\n\r\n\r\n1.0\r\n1.2.53\r\nme\r\n";
    // The box holds plain line feeds, the file CR LF. The replacement is case-sensitive, so in the
    // second block only the "Demo" line changes and "demo" stays.
    EXPECT_EQ(readFile(folder + QStringLiteral("/res/root.inf")),
              block + QByteArray(block).replace("Demo\r\n", "changed after Compile\r\n"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/makefile")), makefileTemplate());
    EXPECT_EQ(readFile(folder + QStringLiteral("/res/Filer.list")), QByteArray());

    EXPECT_FALSE(form("ProgramInfoWindow")->isVisible());
    EXPECT_TRUE(control("MainWindow", "editor")->isEnabled());
    EXPECT_TRUE(control<QAction>("MainWindow", "openCFileItem")->isEnabled());
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(rootInfBox()->toPlainText(), QString());
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(field(n)->text(), QString()) << n;
    EXPECT_EQ(typeBox()->currentText(), QStringLiteral("root"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(RootInf, SaveAsksBeforeReplacingAnotherProjectsFiles)
{
    struct Case {
        const char *what;
        const char *existing; // file written into the project before Save
        QByteArray content;
        bool asks;
        // Also decides what the checks expect, even where no question comes up: the first case has
        // Ok so that it counts as a finished Save.
        Answer answer;
    };
    const Case cases[] = {
        {"empty Filer.list alone: no question", "res/Filer.list", QByteArray(), false, Answer::Ok},
        {"makefile, No: nothing written", "makefile", "all :\r\n", true, Answer::No},
        {"root.inf, No: nothing written", "res/root.inf", "game\r\n", true, Answer::No},
        {"filled Filer.list, Yes: replaced", "res/Filer.list", "pic.pic\r\n", true, Answer::Yes},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("P%1").arg(++number);
        // The file is put in place before the project is made, so createProject works in a folder
        // that already exists. Each case has its own, P1 to P4.
        QDir(projects()).mkpath(name + QStringLiteral("/res"));
        const QString existing = projects() + u'/' + name + u'/' + QLatin1String(c.existing);
        writeFile(existing, c.content);
        preparedProject(name);
        // Drops what was shown while the project was made, so the count below covers Save alone.
        dialogs.clearShown();
        if (c.asks)
            dialogs.answerMessage(c.answer);
        saveButton()->click();

        const bool kept = c.answer == Answer::No;
        ASSERT_EQ(dialogs.messages().size(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_TRUE(dialogs.messages().constFirst().contains(QLatin1String(c.existing)));
            EXPECT_EQ(dialogs.shown().back().buttons, MessageButtons::YesNo);
        }
        // Only a finished Save leaves Filer.list empty. In the two No cases the file looked at
        // still has its own text.
        EXPECT_EQ(readFile(existing).isEmpty(), !kept && QLatin1String(c.existing) == QLatin1String("res/Filer.list"));
        // After a No the makefile exists only where the case itself wrote it. The root.inf case
        // therefore shows that refusing one file keeps the others from being written too.
        EXPECT_EQ(QFileInfo::exists(projects() + u'/' + name + QStringLiteral("/makefile")),
                  !kept || QLatin1String(c.existing) == QLatin1String("makefile"));
        EXPECT_EQ(form("ProgramInfoWindow")->isVisible(), kept);
        EXPECT_EQ(saveButton()->isEnabled(), kept);
        EXPECT_EQ(field(1)->text().isEmpty(), !kept);
        EXPECT_EQ(rootInfBox()->toPlainText().isEmpty(), !kept);
        if (kept) {
            EXPECT_EQ(readFile(existing), c.content);
            // A refused Save leaves the window open and its block in the box. Without the
            // clearing, the next case's Compile would append to that block.
            form("ProgramInfoWindow")->hide();
            rootInfBox()->clear();
        }
    }
}

// A failed write ends Save and leaves what the user typed, to save again once the cause is mended.
TEST_F(RootInf, AFileThatCannotBeWrittenEndsSaveAndKeepsWhatWasTyped)
{
    const QString folder = preparedProject(QStringLiteral("Demo"));
    const QString typed = field(1)->text();
    // rmdir removes only an empty folder, which res is before the first Save. With it gone,
    // root.inf has no folder to be created in.
    QDir(folder).rmdir(QStringLiteral("res"));
    dialogs.answerMessage();
    saveButton()->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Cannot create file %1/res/root.inf.").arg(folder)});
    EXPECT_TRUE(form("ProgramInfoWindow")->isVisible());
    EXPECT_TRUE(saveButton()->isEnabled());
    // Guards the comparison below, which two empty strings would also pass.
    EXPECT_FALSE(typed.isEmpty());
    EXPECT_EQ(field(1)->text(), typed);
    // The failure at root.inf ends Save before the makefile is written, so no half-made set of
    // files is left.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/makefile")));
    EXPECT_FALSE(control("MainWindow", "editor")->isEnabled());

    // A new Compile appends after the kept block.
    compileButton()->click();
    // Ten lines kept from the first Compile and ten new ones make 20 line ends.
    EXPECT_EQ(rootInfBox()->toPlainText().count(u'\n'), 20);

    // With the folder back, the same Save writes the files and only then empties the fields.
    QDir(folder).mkdir(QStringLiteral("res"));
    saveButton()->click();
    EXPECT_EQ(readFile(folder + QStringLiteral("/res/root.inf")).count('\n'), 20);
    EXPECT_EQ(field(1)->text(), QString());
    EXPECT_FALSE(saveButton()->isEnabled());
}

TEST_F(RootInf, GnuMakeReadsTheWrittenMakefile)
{
    const QString make = QStandardPaths::findExecutable(QStringLiteral("make"));
    if (make.isEmpty())
        GTEST_SKIP() << "make is not installed";
    const QString folder = preparedProject(QStringLiteral("Demo"));
    saveButton()->click();
    QByteArray makefile = readFile(folder + QStringLiteral("/makefile"));
    // The specific lines are filled in before the general replacement. The other way round, "NAME
    // = XXXX" would already read "NAME = main" and the name asked for would never get in.
    makefile.replace("NAME = XXXX", "NAME = demo").replace("OBJ = src/XXXX", "OBJ = src/main.o");
    makefile.replace("RES = XXXX", "RES = res/root.inf").replace("XXXX", "main");
    writeFile(folder + QStringLiteral("/makefile"), makefile);
    writeFile(folder + QStringLiteral("/src/main.c"), "int main;\r\n");
    writeFile(folder + QStringLiteral("/src/main.h"), "");

    QProcess run;
    run.setWorkingDirectory(folder);
    // With -n make prints the recipes without running them. Variables given on the command line
    // override those set in the makefile, so each of these tools is printed as "true", whatever is
    // installed.
    run.start(make,
              {QStringLiteral("-n"), QStringLiteral("PP=true"), QStringLiteral("CC=true"), QStringLiteral("AS=true"),
               QStringLiteral("LN=true"), QStringLiteral("LD=true"), QStringLiteral("RM=true"), QStringLiteral("new")});
    ASSERT_TRUE(run.waitForFinished(30000));
    // Both streams are joined so that a failed check shows make's own error message as well.
    const QByteArray output = run.readAllStandardOutput() + run.readAllStandardError();
    EXPECT_EQ(run.exitCode(), 0) << output.constData();
    // The recipes survived with their tabs, and the quoted kit folder with its quotes.
    EXPECT_TRUE(output.contains("true -I\"\"/inc src/main.c | true | true -O -o src/main.o")) << output.constData();
    EXPECT_TRUE(output.contains("true a demo.app @res/filer.list tmp/bytecode.bin \"\"/lib/main.e"))
        << output.constData();
}

} // namespace
