/*
 * Tests the saving and loading of coding packages, first through the two package windows with
 * scripted dialogs, then through readPackage() and writePackage() alone. A PackageTest typically
 * fills the make window as the remove window would, saves to a path below the test environment,
 * and loads the file into the load window to compare names, lines and texts. Dialog answers are
 * queued ahead of the click that needs them, in the order in which the dialogs appear. The two
 * tests at the end use no fixture and set up what they need themselves, one of them changing the
 * application's palette for its duration.
 */
#include "library_fixture.h"

#include "library/coding_package.h"
#include "library/load_package_window.h"
#include "library/make_package_window.h"
#include "storage/text_holder.h"

#include "app/window_set.h"
#include "platform/contrast.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QScreen>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The header of a package's main section, which belongs to the file format and has to match byte
// for byte. The code and the description have sections of their own, named the same with
// ".RichEdit1_Lines" and ".RichEdit2_Lines" before the closing bracket.
const QByteArray Section = "[i will kill you for looking inside this file]";

class PackageTest : public LibraryTest {
protected:
    QWidget *loadWindow() const { return windows->form(QStringLiteral("LoadPackageWindow")); }
    QWidget *makeWindow() const { return windows->form(QStringLiteral("MakePackageWindow")); }
    QString name(const char *formName) const { return control<QLineEdit>(formName, "nameField")->text(); }
    QStringList lines(const char *formName, const char *box) const
    {
        return holder(formName, box, TextBoxKind::Code).lines();
    }
    QPushButton *addButton() const { return control<QPushButton>("LoadPackageWindow", "addButton"); }

    // What the remove window hands over.
    void fillMakeWindow(const QString &coding, const QString &code, const QString &description) const
    {
        control<QLineEdit>("MakePackageWindow", "nameField")->setText(coding);
        holder("MakePackageWindow", "codeBox", TextBoxKind::Code).setText(code);
        TextBox(box("MakePackageWindow", "descriptionBox"), TextBoxKind::RtfDescription).setText(description);
    }
    // Saves into a file; one already there is replaced ("Yes" to the question).
    void savePackage(const QString &path)
    {
        // A successful save hides the window, so it is shown again for each one.
        makeWindow()->show();
        dialogs.answerSaveFile(path);
        // The question comes up only for a file that exists, so its answer is queued in that case
        // alone, behind the one for the file dialog.
        if (QFileInfo::exists(path))
            dialogs.answerMessage(Answer::Yes);
        click("MakePackageWindow", "saveButton");
    }
    // An empty path stands for a cancelled dialog. Pass true for reported when the load is going
    // to fail with a message, so that an answer to it is waiting.
    void loadPackage(const QString &path, bool reported = false)
    {
        dialogs.answerOpenFile(path);
        if (reported)
            dialogs.answerMessage();
        click("LoadPackageWindow", "loadButton");
    }
    // Qt gives the density as a fraction, while the package stores whole numbers.
    int screenPpi() const { return qRound(loadWindow()->screen()->logicalDotsPerInch()); }
};

TEST_F(PackageTest, SaveWritesTheSectionsIntoTheChosenFileAndHides)
{
    const QString path = env.path(QStringLiteral("beep.pcp"));
    fillMakeWindow(QStringLiteral("  beep "), QStringLiteral("void beep(void)\r\n{\r\n}\r\n"), QString());
    savePackage(path);

    const FileDialogRequest &request = dialogs.shown().back().request;
    EXPECT_EQ(request.filter, QStringLiteral("Pre Coding Package (*.pcp)"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("pcp"));
    EXPECT_TRUE(request.title.isEmpty());
    EXPECT_FALSE(makeWindow()->isVisible());
    EXPECT_EQ(name("MakePackageWindow"), QStringLiteral("  beep ")); // the window keeps its boxes

    const QByteArray saved = readFile(path);
    EXPECT_TRUE(saved.startsWith(QByteArray(Section + "\r\nFormVersion=0\r\nFlags=0\r\nShowCmd=1\r\n")))
        << saved.constData();
    // The name loses its outer blanks on the way into the file, although the field above still
    // shows "  beep ".
    EXPECT_TRUE(saved.contains("\r\nVisible=0\r\nEdit1_Text=beep\r\n"));
    // The code's last line break ends the third line and does not begin a fourth, so Count is 3
    // and the items run from 0 to 2.
    EXPECT_TRUE(saved.contains("[i will kill you for looking inside this file.RichEdit1_Lines]\r\nCount=3\r\n"
                               "Item0=void beep(void)\r\nItem1={\r\nItem2=}\r\n"));
    // An empty description leaves no section.
    EXPECT_FALSE(saved.contains("RichEdit2_Lines"));
}

TEST_F(PackageTest, SavingOverAFileReplacesItWhole)
{
    const QString path = env.path(QStringLiteral("over.pcp"));
    // A foreign section and key show whether the save replaces the file or merges into it.
    writeFile(path, "[other]\r\nkeep=1\r\n");
    fillMakeWindow(QStringLiteral("first"), QStringLiteral("a\r\nb\r\nc\r\n"), QStringLiteral("one\r\n"));
    savePackage(path);
    fillMakeWindow(QStringLiteral("second"), QStringLiteral("z\r\n"), QStringLiteral("two\r\n"));
    savePackage(path);

    const QByteArray saved = readFile(path);
    EXPECT_FALSE(saved.contains("[other]"));
    EXPECT_FALSE(saved.contains("keep=1"));
    EXPECT_EQ(saved.count("Edit1_Text="), 1);
    EXPECT_EQ(saved.count("FormVersion="), 1);
    EXPECT_TRUE(saved.contains("Edit1_Text=second\r\n"));
    EXPECT_TRUE(saved.contains("RichEdit1_Lines]\r\nCount=1\r\nItem0=z\r\n"));
    // The first package had three code lines and the second has one, so an Item1 here would be
    // left over from the first.
    EXPECT_FALSE(saved.contains("Item1="));
}

// The file dialog asks nothing itself: a name already taken is asked about, and No brings the dialog
// back for another name.
TEST_F(PackageTest, AFileAlreadyThereIsReplacedOnlyWhenTheUserAgrees)
{
    const QString taken = env.path(QStringLiteral("taken.pcp"));
    const QString other = env.path(QStringLiteral("other.pcp"));
    writeFile(taken, "[other]\r\nkeep=1\r\n");
    fillMakeWindow(QStringLiteral("beep"), QStringLiteral("tone();\r\n"), QString());
    makeWindow()->show();
    // The answers follow the course of one click: a taken name, No to replacing it, then a free
    // name in the dialog that comes back.
    dialogs.answerSaveFile(taken).answerMessage(Answer::No).answerSaveFile(other);
    click("MakePackageWindow", "saveButton");
    EXPECT_EQ(readFile(taken), QByteArray("[other]\r\nkeep=1\r\n"));
    EXPECT_TRUE(readFile(other).contains("Edit1_Text=beep\r\n"));
    // One question in all: the second name was free, so nothing was asked about it.
    EXPECT_EQ(dialogs.messages(), QStringList{taken + QStringLiteral(" already exists. Replace it?")});

    // No and then a cancelled dialog: nothing is written and the window stays.
    makeWindow()->show();
    dialogs.answerSaveFile(taken).answerMessage(Answer::No).answerSaveFile(QString());
    click("MakePackageWindow", "saveButton");
    // The earlier successful save had hidden the window, which is why it was shown again before
    // this round.
    EXPECT_EQ(readFile(taken), QByteArray("[other]\r\nkeep=1\r\n"));
    EXPECT_TRUE(makeWindow()->isVisible());
}

TEST_F(PackageTest, CancelledOrFailedSaveKeepsTheWindowOpen)
{
    makeWindow()->show();
    // An empty path is what a cancelled dialog gives.
    dialogs.answerSaveFile(QString());
    click("MakePackageWindow", "saveButton");
    EXPECT_TRUE(makeWindow()->isVisible());

    // A path below a regular file cannot be written.
    writeFile(env.path(QStringLiteral("plain")), "x");
    const QString path = env.path(QStringLiteral("plain/p.pcp"));
    dialogs.answerSaveFile(path);
    // This answers the error report, which comes after the file dialog.
    dialogs.answerMessage();
    click("MakePackageWindow", "saveButton");
    expectReport(QStringLiteral("Unable to write to ") + path);
    EXPECT_TRUE(makeWindow()->isVisible());

    click("MakePackageWindow", "cancelButton");
    EXPECT_FALSE(makeWindow()->isVisible());
}

TEST_F(PackageTest, TheExamplePackageLoadsItsNameCodeAndDescription)
{
    loadWindow()->show();
    // There is nothing to add until a package has been loaded.
    EXPECT_FALSE(addButton()->isEnabled());
    loadPackage(fixturePath(QStringLiteral("package-example.pcp")));
    EXPECT_EQ(dialogs.shown().back().request.filter, QStringLiteral("Pre Coding Package (*.pcp)"));
    EXPECT_EQ(name("LoadPackageWindow"), QStringLiteral("beep"));
    EXPECT_EQ(lines("LoadPackageWindow", "codeBox"),
              QStringList({QStringLiteral("void beep(void)"), QStringLiteral("{"), QStringLiteral("}")}));
    EXPECT_EQ(lines("LoadPackageWindow", "descriptionBox"),
              QStringList({QStringLiteral("Plays a short tone."), QStringLiteral("\"loud\"")}));
    EXPECT_TRUE(addButton()->isEnabled());
}

TEST_F(PackageTest, AFileWithoutAPackageIsReportedAndChangesNothing)
{
    loadPackage(fixturePath(QStringLiteral("package-example.pcp")));
    // Loading once more after this fills the boxes again, so the failing loads below have contents
    // that they could spoil.
    click("LoadPackageWindow", "addButton"); // "Add" leaves the boxes empty and "Add" disabled
    loadPackage(fixturePath(QStringLiteral("package-example.pcp")));

    // One file exists but holds other settings, the other does not exist at all. Both are reported
    // in the same words.
    const QString notPackages[] = {fixturePath(QStringLiteral("settings-example.ini")),
                                   env.path(QStringLiteral("missing.pcp"))};
    for (const QString &path : notPackages) {
        loadPackage(path, true);
        expectReport(QStringLiteral("\"%1\" is not a coding package").arg(path));
        EXPECT_EQ(name("LoadPackageWindow"), QStringLiteral("beep"));
        EXPECT_EQ(lines("LoadPackageWindow", "codeBox").size(), 3);
        EXPECT_EQ(lines("LoadPackageWindow", "descriptionBox").size(), 2);
        EXPECT_TRUE(addButton()->isEnabled());
    }

    // A cancelled dialog changes nothing either.
    loadPackage(QString());
    EXPECT_EQ(name("LoadPackageWindow"), QStringLiteral("beep"));
}

TEST_F(PackageTest, PartsAPackageLacksComeOutEmptyNotFromTheOneBefore)
{
    const QString path = env.path(QStringLiteral("partial.pcp"));
    writeFile(path,
              Section +
                  "\r\nEdit1_Text=  tone \r\n\r\n[i will kill you for looking inside this file.RichEdit1_Lines]\r\n"
                  "Count=1\r\nItem0=tone();\r\n");
    loadPackage(fixturePath(QStringLiteral("package-example.pcp")));
    click("LoadPackageWindow", "cancelButton"); // "Cancel" only hides
    EXPECT_TRUE(addButton()->isEnabled());
    loadPackage(path);
    // Outer blanks are taken off the name on reading as well. The file has no FormVersion line,
    // and that does not stop it from being read.
    EXPECT_EQ(name("LoadPackageWindow"), QStringLiteral("tone"));
    EXPECT_EQ(lines("LoadPackageWindow", "codeBox"), QStringList{QStringLiteral("tone();")});
    // The file has no description section. The two lines of the example loaded before must not
    // stay behind.
    EXPECT_TRUE(lines("LoadPackageWindow", "descriptionBox").isEmpty());

    // A package of a version this program does not read changes nothing.
    writeFile(path, Section + "\r\nFormVersion=-1\r\nEdit1_Text=newer\r\n");
    // No answer to a message is queued, as this load is expected to change nothing without a
    // report.
    loadPackage(path);
    EXPECT_EQ(name("LoadPackageWindow"), QStringLiteral("tone"));
    EXPECT_EQ(lines("LoadPackageWindow", "codeBox"), QStringList{QStringLiteral("tone();")});
}

// The code lines go from the file into the code box unquoted, a missing item as an empty line,
// UTF-8 as it is and other bytes as Windows-1252; saved again they are the same lines.
TEST_F(PackageTest, CodeLinesReadAsTheRulesSayAndSaveBackTheSame)
{
    const QString path = env.path(QStringLiteral("mixed.pcp"));
    writeFile(path, Section +
                        "\r\nEdit1_Text=mixed\r\n\r\n[i will kill you for looking inside this file.RichEdit1_Lines]\r\n"
                        "Count=6\r\nItem0=\"\"quoted\"\"\r\nItem1='x'\r\nItem2=caf\xe9\r\nItem3=caf\xc3\xa9\r\n"
                        "Item5=\"end\r\n");
    loadPackage(path);
    // One pair of matching quotes is taken off: ""quoted"" keeps its inner pair and 'x' becomes x,
    // while "end has no partner and stays. The single byte E9 is not valid UTF-8 and is read as
    // Windows-1252, the pair C3 A9 is valid, and both give the same letter. Item4 is absent but
    // counted, so it comes out as an empty line.
    const QStringList expected = {QStringLiteral("\"quoted\""), QStringLiteral("x"), QStringLiteral("caf\u00e9"),
                                  QStringLiteral("caf\u00e9"),  QString(),           QStringLiteral("\"end")};
    EXPECT_EQ(lines("LoadPackageWindow", "codeBox"), expected);

    // The lines read are saved from the make window and loaded again, so writing has to put back
    // whatever quoting the reading takes off.
    fillMakeWindow(QStringLiteral("mixed"), joinLines(expected), QString());
    const QString again = env.path(QStringLiteral("again.pcp"));
    savePackage(again);
    loadPackage(again);
    EXPECT_EQ(lines("LoadPackageWindow", "codeBox"), expected);
}

TEST_F(PackageTest, AddHandsTheCodingToTheAddWindowAndEmptiesThisOne)
{
    // A type is chosen beforehand to show that handing over a coding leaves it alone: index 4 is
    // still "Include" afterwards.
    control<QComboBox>("AddCodingWindow", "typeBox")->setCurrentIndex(4);
    loadWindow()->show();
    loadPackage(fixturePath(QStringLiteral("package-example.pcp")));
    click("LoadPackageWindow", "addButton");

    EXPECT_EQ(control<QLineEdit>("AddCodingWindow", "nameField")->text(), QStringLiteral("beep"));
    // The boxes are filled with whole lines, so code and description both end with a line break.
    EXPECT_EQ(boxText("AddCodingWindow", "codeBox"), QStringLiteral("void beep(void)\r\n{\r\n}\r\n"));
    EXPECT_EQ(boxText("AddCodingWindow", "descriptionBox"), QStringLiteral("Plays a short tone.\r\n\"loud\"\r\n"));
    EXPECT_EQ(control<QComboBox>("AddCodingWindow", "typeBox")->currentText(), QStringLiteral("Include"));
    EXPECT_FALSE(windows->form(QStringLiteral("AddCodingWindow"))->isVisible()); // filled, not shown

    EXPECT_FALSE(loadWindow()->isVisible());
    EXPECT_FALSE(addButton()->isEnabled());
    EXPECT_TRUE(name("LoadPackageWindow").isEmpty());
    EXPECT_TRUE(lines("LoadPackageWindow", "codeBox").isEmpty());
    EXPECT_TRUE(lines("LoadPackageWindow", "descriptionBox").isEmpty());
}

TEST_F(PackageTest, WrittenAndReadBackTheCodingIsUnchanged)
{
    struct Case {
        const char *name;
        QString coding, code, description;
    };
    // Texts that a careless INI writer would spoil. Since reading takes off one pair of matching
    // quotes, "both" comes back whole only if another pair is written around it; blanks at the
    // ends of a line, empty lines and lines that look like sections, keys or comments have to
    // survive as well.
    const Case cases[] = {
        {"INI characters", QStringLiteral("a=b;[c]"),
         QStringLiteral("[section]\r\nx = y; // z\r\n=start\r\n;comment\r\n"),
         QStringLiteral("key=value\r\n[not a section]\r\n")},
        {"quotes at both ends", QStringLiteral("\"quoted\""),
         QStringLiteral("\"both\"\r\n'apos'\r\n\"\r\n\"\"\r\n'mixed\"\r\n"), QStringLiteral("\"loud\"\r\n''\r\n")},
        {"blanks, tabs and empty lines", QStringLiteral("spaced name"),
         QStringLiteral("\tint x;\r\n\r\n    if (x)\t\r\n\t\treturn;  \r\n"), QStringLiteral("\r\n  indented\r\n")},
        {"letters beyond ASCII", QStringLiteral("\u00e9t\u00e9 \u4e2d"),
         QStringLiteral("// caf\u00e9 \u00fc\u00df\r\n"), QStringLiteral("Gr\u00fc\u00dfe \u20ac\r\n")},
    };
    for (const Case &c : cases) {
        const QString path = env.path(QStringLiteral("round.pcp"));
        // Each case starts without a file, so savePackage() meets no question about replacing one.
        QFile::remove(path);
        fillMakeWindow(c.coding, c.code, c.description);
        savePackage(path);
        loadPackage(path);
        EXPECT_EQ(name("LoadPackageWindow"), c.coding) << c.name;
        // The whole text is compared, not its lines, so a lost or added line break at the end
        // would show.
        EXPECT_EQ(holder("LoadPackageWindow", "codeBox", TextBoxKind::Code).text(), c.code) << c.name;
        EXPECT_EQ(TextBox(box("LoadPackageWindow", "descriptionBox"), TextBoxKind::RtfDescription).text(),
                  c.description)
            << c.name;
    }
    // The file is still that of the last case. Its name is stored in UTF-8: two bytes for each
    // accented letter and three for the Chinese one.
    EXPECT_TRUE(
        readFile(env.path(QStringLiteral("round.pcp"))).contains("Edit1_Text=\xc3\xa9t\xc3\xa9 \xe4\xb8\xad\r\n"));
}

TEST_F(PackageTest, LoadingMovesTheWindowToTheStoredPlaceAtTheSameDensityOnly)
{
    const QString path = env.path(QStringLiteral("placed.pcp"));
    // The first two numbers of NormPos are the left and top edges that the window is expected to
    // take on. The density and the state vary from call to call.
    auto writePlaced = [&](int ppi, int showCmd) {
        writeFile(path, Section + "\r\nShowCmd=" + QByteArray::number(showCmd) + "\r\nPixelsPerInch=" +
                            QByteArray::number(ppi) + "\r\nNormPos=40,30,900,800\r\nEdit1_Text=placed\r\n");
    };
    QWidget *window = loadWindow();
    window->show();
    const QPoint centred = window->pos();
    // If the window already stood at the stored place, the checks below could not tell a move from
    // no move.
    ASSERT_NE(centred, QPoint(40, 30));

    // With a density 24 above the screen's the stored place is passed over, but the coding is
    // loaded all the same.
    writePlaced(screenPpi() + 24, 1);
    loadPackage(path);
    EXPECT_EQ(window->pos(), centred);
    EXPECT_EQ(name("LoadPackageWindow"), QStringLiteral("placed"));

    writePlaced(screenPpi(), 1);
    loadPackage(path);
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    // The stored rectangle moves the window without resizing it.
    EXPECT_EQ(window->size(), QSize(419, 312));
    window->hide();
    window->show();
    EXPECT_EQ(window->pos(), QPoint(40, 30)); // no more centring

    struct StateCase {
        int showCmd;
        Qt::WindowState state;
    };
    // The order matters: 1 follows the minimized state, so it has to undo it and not merely leave
    // a normal window alone. The value 4 stands for one without a state of its own here, which
    // gives a normal window.
    const StateCase states[] = {
        {3, Qt::WindowMaximized}, {2, Qt::WindowMinimized}, {1, Qt::WindowNoState}, {4, Qt::WindowNoState}};
    for (const StateCase &s : states) {
        writePlaced(screenPpi(), s.showCmd);
        loadPackage(path);
        EXPECT_EQ(window->windowState(), Qt::WindowStates(s.state)) << s.showCmd;
    }
}

} // namespace

namespace {

// The package windows' boxes are only to be read: under a light and a dark palette their text
// keeps a contrast of at least 4.5:1 with their background.
TEST(PackageBoxes, TextReadsWithAContrastOfAtLeastFourAndAHalf)
{
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette previous = QApplication::palette();
    const struct {
        const char *name;
        QColor text;
        QColor base;
    } palettes[] = {
        {"light", Qt::black, Qt::white},
        {"dark", QColor(0xee, 0xee, 0xee), QColor(0x23, 0x26, 0x29)},
        {"soft", QColor(0x44, 0x44, 0x44), QColor(0xf4, 0xf0, 0xe6)},
    };
    for (const auto &p : palettes) {
        SCOPED_TRACE(p.name);
        QPalette palette = previous;
        // Set without a colour group, a colour applies to the active, inactive and disabled groups
        // alike, so the disabled boxes start from it too.
        palette.setColor(QPalette::Text, p.text);
        palette.setColor(QPalette::Base, p.base);
        QApplication::setPalette(palette);
        TestEnvironment env;
        ScriptedDialogs dialogs;
        RecordingShell shell;
        // The windows are built anew for each palette, after it has been set.
        WindowSet windows(dialogs, shell);
        for (const char *form : {"LoadPackageWindow", "MakePackageWindow"}) {
            for (const char *box : {"nameField", "codeBox", "descriptionBox"}) {
                auto *widget = windows.control<QWidget>(QString::fromLatin1(form), QString::fromLatin1(box));
                // The boxes are disabled, so the colours of the disabled group are the ones that
                // count below.
                EXPECT_FALSE(widget->isEnabled());
                const QPalette shown = widget->palette();
                EXPECT_GE(contrastRatio(shown.color(QPalette::Disabled, QPalette::Text),
                                        shown.color(QPalette::Disabled, QPalette::Base)),
                          4.5)
                    << form << ' ' << box;
                // The background has to stay that of the palette, so the contrast must come from
                // the text colour and not from a changed base.
                EXPECT_EQ(shown.color(QPalette::Disabled, QPalette::Base), p.base) << form << ' ' << box;
            }
        }
    }
    QApplication::setPalette(previous);
}

} // namespace

namespace {

// The package type alone: what the example package holds, written back byte for byte from a window
// at the place it records; no package in a file that holds none, no coding in one of a version not
// read.
TEST(CodingPackage, ReadsTheExampleAndWritesItBackByteForByte)
{
    TestEnvironment env;
    const std::optional<PackageFile> example = readPackage(fixturePath(QStringLiteral("package-example.pcp")));
    // Both levels are checked before the lines below look into them: the file may be no package,
    // or a package whose coding was not read.
    ASSERT_TRUE(example && example->coding);
    EXPECT_EQ(example->coding->name, QStringLiteral("beep"));
    EXPECT_EQ(example->coding->code, QByteArray("void beep(void)\r\n{\r\n}\r\n"));
    EXPECT_EQ(example->coding->descriptionLines,
              QStringList({QStringLiteral("Plays a short tone."), QStringLiteral("\"loud\"")}));

    QWidget window;
    window.move(298, 217);
    // The recorded size takes in the window frame, so the frame is subtracted here to bring the
    // whole to 428 by 333.
    window.resize(QSize(428, 333) - WindowFrame);
    const QSize screen = window.screen()->geometry().size();
    QByteArray expected = readFile(fixturePath(QStringLiteral("package-example.pcp")));
    // Screen size and density differ from one machine to another, so these two entries of the
    // example are replaced by the present values before the bytes are compared.
    expected.replace("(1024x768)", QStringLiteral("(%1x%2)").arg(screen.width()).arg(screen.height()).toUtf8());
    const QByteArray ppi = QByteArray::number(qRound(window.screen()->logicalDotsPerInch()));
    expected.replace("PixelsPerInch=96", QByteArray("PixelsPerInch=" + ppi));
    const QString path = env.path(QStringLiteral("again.pcp"));
    writePackage(path, *example->coding, &window);
    EXPECT_EQ(readFile(path), expected);

    EXPECT_FALSE(readPackage(fixturePath(QStringLiteral("settings-example.ini"))));
    EXPECT_FALSE(readPackage(env.path(QStringLiteral("missing.pcp"))));
    writeFile(path, "[i will kill you for looking inside this file]\r\nFormVersion=-1\r\nEdit1_Text=x\r\n");
    const std::optional<PackageFile> older = readPackage(path);
    // Unlike the two files above, this one is recognised as a package; its version only keeps the
    // coding from being read.
    ASSERT_TRUE(older);
    EXPECT_FALSE(older->coding);
}

} // namespace
