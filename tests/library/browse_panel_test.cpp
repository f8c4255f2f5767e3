/*
 * Puts codings on disk, selects their rows in a type's list and compares the main window's
 * preview, description and editor boxes with what was written. A selection fills the first two
 * boxes, and the Add button carries the preview on into the editor. A report needs its answer set
 * up before the selection that raises it.
 */
#include "library/coding_catalog.h"
#include "library_fixture.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using namespace vantrel;
using namespace vantrel::test;

namespace {

class BrowsePanelTest : public LibraryTest {
protected:
    QString preview() const { return boxText("MainWindow", "previewBox"); }
    QString description() const { return boxText("MainWindow", "aboutBox"); }
    QString editor() const { return boxText("MainWindow", "editor"); }
};

TEST_F(BrowsePanelTest, ArrowKeysPreviewEachCodingOfTheTypesFolder)
{
    addCoding(QStringLiteral("Memory"), QStringLiteral("x"), "int x;\n\tx++;", "About x\r\n");
    addCoding(QStringLiteral("Memory"), QStringLiteral("y"), "int y;\r\n", "About y");
    NameList *list = mainList(QStringLiteral("Memory"));
    windows->form(QStringLiteral("MainWindow"))->show();
    list->setFocus();

    list->setCurrentRow(0);
    // The file has a lone \n here, yet the box text comes back with \r\n.
    EXPECT_EQ(preview(), QStringLiteral("int x;\r\n\tx++;"));
    EXPECT_EQ(description(), QStringLiteral("About x\r\n"));

    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(preview(), QStringLiteral("int y;\r\n"));
    EXPECT_EQ(description(), QStringLiteral("About y"));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(preview(), QStringLiteral("int x;\r\n\tx++;"));
}

TEST_F(BrowsePanelTest, MissingDescriptionIsSilentAndMissingCodeIsReportedKeepingBothBoxes)
{
    addCoding(QStringLiteral("Basic"), QStringLiteral("full"), "full code", "full about");
    addCoding(QStringLiteral("Basic"), QStringLiteral("bare"), "bare code", QByteArray());
    windows->mainWindow()->catalog().add(0, QStringLiteral("gone"));
    NameList *list = mainList(QStringLiteral("Basic"));

    list->setCurrentRow(0);
    list->setCurrentRow(1);
    EXPECT_EQ(preview(), QStringLiteral("bare code"));
    // The coding has no description, so the box still shows the text of row 0.
    EXPECT_EQ(description(), QStringLiteral("full about"));
    EXPECT_TRUE(dialogs.shown().empty());

    dialogs.answerMessage();
    list->setCurrentRow(2);
    expectReport(QStringLiteral("Cannot open file ") + env.home() + QStringLiteral("/Source/Basic/gone.SrcCde"));
    EXPECT_EQ(preview(), QStringLiteral("bare code"));
    EXPECT_EQ(description(), QStringLiteral("full about"));
    // The failed read does not move the selection back: row 2 stays selected while both boxes show
    // earlier text.
    EXPECT_EQ(list->selectedRow(), 2);
}

TEST_F(BrowsePanelTest, AddAppendsThePreviewOnItsOwnLinesAsAnEdit)
{
    QSignalSpy edits(code("MainWindow", "editor"), &CodeBox::textChanged);
    // An empty preview adds one empty line.
    click("MainWindow", "addButton");
    EXPECT_EQ(editor(), QStringLiteral("\r\n"));
    EXPECT_GE(edits.count(), 1);

    code("MainWindow", "editor")->replaceText(QStringLiteral("main() {}"));
    addCoding(QStringLiteral("Cybiko"), QStringLiteral("beep"), "void beep(void)\r\n{\r\n}", "");
    mainList(QStringLiteral("Cybiko"))->setCurrentRow(0);
    // With the cursor at the very start, an insert at the cursor would land before main() {}; the
    // expected text has the code after it.
    code("MainWindow", "editor")->setCursorPosition(0, 0);
    click("MainWindow", "addButton");
    click("MainWindow", "addButton");
    // main() {} has no line end of its own, so a break goes in before the first copy. The second
    // copy follows without a blank line, and two breaks end the text.
    EXPECT_EQ(editor(), QStringLiteral("main() {}\r\nvoid beep(void)\r\n{\r\n}\r\n"
                                       "void beep(void)\r\n{\r\n}\r\n\r\n"));
}

TEST_F(BrowsePanelTest, TextTypedIntoTheDescriptionIsReplacedAtTheNextSelection)
{
    addCoding(QStringLiteral("Objects"), QStringLiteral("a"), "A", "about a");
    addCoding(QStringLiteral("Objects"), QStringLiteral("b"), "B", "about b");
    mainList(QStringLiteral("Objects"))->setCurrentRow(0);
    box("MainWindow", "aboutBox")->appendPlainText(QStringLiteral("typed"));
    mainList(QStringLiteral("Objects"))->setCurrentRow(1);
    EXPECT_EQ(description(), QStringLiteral("about b"));
    // The typed text was in the box alone: moving to the next coding wrote nothing back to the
    // file.
    EXPECT_EQ(readFile(descriptionPath(QStringLiteral("Objects"), QStringLiteral("a"))), QByteArray("about a"));
}

} // namespace
