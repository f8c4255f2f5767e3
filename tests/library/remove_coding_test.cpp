/*
 * Drives the "RemoveCodingWindow" form through its widgets and checks the effects in the form, in
 * the main window's lists and on disk. A test creates codings with addCoding, picks a type so that
 * the form copies that type's list, then selects a row, which fills the path fields and previews.
 * The buttons act on the selected row, so a test has to choose the type first and the row second.
 * Where a message is expected, its answer is prepared before the step that raises it and the
 * wording is checked afterwards.
 */
#include "library/coding_catalog.h"
#include "library_fixture.h"

#include <QFileInfo>

using namespace vantrel;
using namespace vantrel::test;

namespace {

class RemoveCodingTest : public LibraryTest {
protected:
    QComboBox *typeBox() const { return control<QComboBox>("RemoveCodingWindow", "typeBox"); }
    NameList *dialogList() const { return control<NameList>("RemoveCodingWindow", "nameList"); }
    // Goes by the position of the name in codingTypeNames(), so the combo box must list the types
    // in that same order. An unknown name gives -1, which in Qt means no current item.
    void choose(const QString &type) const { typeBox()->setCurrentIndex(int(codingTypeNames().indexOf(type))); }
    QString field(const char *name) const { return control<QLineEdit>("RemoveCodingWindow", name)->text(); }
    // True when either file is present. EXPECT_FALSE therefore proves that both are gone, while
    // EXPECT_TRUE proves only that at least one is left.
    bool exists(const QString &type, const QString &name) const
    {
        return QFileInfo::exists(codePath(type, name)) || QFileInfo::exists(descriptionPath(type, name));
    }
};

TEST_F(RemoveCodingTest, ChoosingATypeCopiesItsListAndShowingFillsPathsAndPreviews)
{
    addCoding(QStringLiteral("Custom"), QStringLiteral("tone"), "tone();\r\n",
              "{\\rtf1\\ansi Plays a {\\b tone}.\\par}");
    // The type box already reads "Custom" while the list is still empty: the copy is made by
    // choosing a type, not by the text on display.
    EXPECT_EQ(dialogList()->count(), 0);
    EXPECT_EQ(typeBox()->currentText(), QStringLiteral("Custom"));

    choose(QStringLiteral("Custom"));
    EXPECT_EQ(items(dialogList()), QStringList{QStringLiteral("tone")});
    EXPECT_EQ(dialogList()->selectedRow(), -1);

    dialogList()->setCurrentRow(0);
    EXPECT_EQ(field("codeFileField"), env.home() + QStringLiteral("/Source/Custom/tone.SrcCde"));
    EXPECT_EQ(field("descriptionFileField"), env.home() + QStringLiteral("/Source/Custom/tone.SrcCdei"));
    EXPECT_EQ(boxText("RemoveCodingWindow", "codeBox"), QStringLiteral("tone();\r\n"));
    // The description box is in formatted mode: a Rich Text file shows as its text.
    EXPECT_EQ(boxText("RemoveCodingWindow", "descriptionBox").trimmed(), QStringLiteral("Plays a tone."));

    // A coding added meanwhile shows at once; the shown coding stays selected.
    addCoding(QStringLiteral("Custom"), QStringLiteral("later"), "", "");
    EXPECT_EQ(items(dialogList()), QStringList({QStringLiteral("tone"), QStringLiteral("later")}));
    EXPECT_EQ(dialogList()->selectedRow(), 0);
    // Going to another type and back copies the list afresh. Both entries are there, but the
    // selection that survived the live addition above is dropped.
    choose(QStringLiteral("Basic"));
    choose(QStringLiteral("Custom"));
    EXPECT_EQ(dialogList()->count(), 2);
    EXPECT_EQ(dialogList()->selectedRow(), -1);
}

TEST_F(RemoveCodingTest, AMissingDescriptionIsReportedHereKeepingThePreviousOne)
{
    addCoding(QStringLiteral("Basic"), QStringLiteral("a"), "A", "about a");
    // The null QByteArray leaves "b" without a description file, which is what the report below
    // depends on.
    addCoding(QStringLiteral("Basic"), QStringLiteral("b"), "B", QByteArray());
    choose(QStringLiteral("Basic"));
    dialogList()->setCurrentRow(0);
    dialogs.answerMessage();
    dialogList()->setCurrentRow(1);
    expectReport(QStringLiteral("Cannot open file ") + descriptionPath(QStringLiteral("Basic"), QStringLiteral("b")));
    // The two boxes now belong to different codings: the code is b's, while the description is
    // still a's because its replacement could not be read.
    EXPECT_EQ(boxText("RemoveCodingWindow", "codeBox"), QStringLiteral("B"));
    EXPECT_EQ(boxText("RemoveCodingWindow", "descriptionBox"), QStringLiteral("about a"));
}

TEST_F(RemoveCodingTest, RemovingGoesByPositionInBothListsAndLeavesTheFiles)
{
    // The twins share a name and so share their files. Only the row tells the two entries apart.
    for (const char *name : {"m0", "twin", "twin", "m3"})
        addCoding(QStringLiteral("Memory"), QString::fromLatin1(name), "code", "about");
    // The main window selects m3 at row 3 while the form removes row 2. Taking out an entry above
    // it moves m3 to row 2, so its selection must move from 3 to 2 to stay on the same coding.
    mainList(QStringLiteral("Memory"))->setCurrentRow(3);
    choose(QStringLiteral("Memory"));
    dialogList()->setCurrentRow(2);
    click("RemoveCodingWindow", "removeButton");
    EXPECT_EQ(items(mainList(QStringLiteral("Memory"))),
              QStringList({QStringLiteral("m0"), QStringLiteral("twin"), QStringLiteral("m3")}));
    EXPECT_EQ(items(dialogList()), items(mainList(QStringLiteral("Memory"))));
    EXPECT_TRUE(exists(QStringLiteral("Memory"), QStringLiteral("twin")));
    // The main window's own selection stays on its entry.
    EXPECT_EQ(mainList(QStringLiteral("Memory"))->selectedRow(), 2);
    // Removal clears the form's selection, so the second click finds no row and does not take the
    // entry that moved up into row 2.
    EXPECT_EQ(dialogList()->selectedRow(), -1);

    // Without a selection neither list changes.
    click("RemoveCodingWindow", "removeButton");
    EXPECT_EQ(dialogList()->count(), 3);
}

TEST_F(RemoveCodingTest, RemovingWithFilesMovesThemToTheTrashOnceAndNothingWithoutASelection)
{
    addCoding(QStringLiteral("Graphic"), QStringLiteral("keep"), "k", "k");
    addCoding(QStringLiteral("Graphic"), QStringLiteral("drop"), "d", "d");
    choose(QStringLiteral("Graphic"));
    dialogList()->setCurrentRow(1);
    click("RemoveCodingWindow", "removeAndDeleteButton");
    EXPECT_FALSE(exists(QStringLiteral("Graphic"), QStringLiteral("drop")));
    // The files wait in the desktop's trash, as they were.
    EXPECT_EQ(readFile(env.trashFiles() + QStringLiteral("/drop.SrcCde")), QByteArray("d"));
    EXPECT_EQ(readFile(env.trashFiles() + QStringLiteral("/drop.SrcCdei")), QByteArray("d"));
    EXPECT_EQ(items(mainList(QStringLiteral("Graphic"))), QStringList{QStringLiteral("keep")});
    EXPECT_EQ(items(dialogList()), QStringList{QStringLiteral("keep")});
    // The path fields still name the removed coding's files.
    EXPECT_EQ(field("codeFileField"), codePath(QStringLiteral("Graphic"), QStringLiteral("drop")));

    // Showing "keep" and then choosing the type again leaves no selection: nothing is deleted.
    dialogList()->setCurrentRow(0);
    choose(QStringLiteral("Basic"));
    choose(QStringLiteral("Graphic"));
    // "keep" was the last coding shown, so a removal that went by the last shown paths instead of
    // the selected row would take its files here.
    click("RemoveCodingWindow", "removeAndDeleteButton");
    EXPECT_TRUE(exists(QStringLiteral("Graphic"), QStringLiteral("keep")));
    EXPECT_EQ(mainList(QStringLiteral("Graphic"))->count(), 1);
    // Covers the whole test so far: neither the real removal nor the click without a selection
    // brought up a message.
    EXPECT_TRUE(dialogs.shown().empty());

    // Files already gone are passed over in silence; the entry still goes.
    QFile::remove(codePath(QStringLiteral("Graphic"), QStringLiteral("keep")));
    QFile::remove(descriptionPath(QStringLiteral("Graphic"), QStringLiteral("keep")));
    // This answer is for selecting the row, which tries to show files that are no longer there.
    // The removal itself needs none.
    dialogs.answerMessage();
    dialogList()->setCurrentRow(0);
    click("RemoveCodingWindow", "removeAndDeleteButton");
    EXPECT_EQ(mainList(QStringLiteral("Graphic"))->count(), 0);
}

// An entry whose name is empty, as a settings file can hold, goes with its files like any other.
TEST_F(RemoveCodingTest, AnEntryWithAnEmptyNameIsRemovedWithItsFiles)
{
    // With an empty name the files are just the extensions, ".SrcCde" and ".SrcCdei". An empty
    // name must not be taken for a missing selection.
    addCoding(QStringLiteral("Memory"), QString(), "e", "e");
    addCoding(QStringLiteral("Memory"), QStringLiteral("keep"), "k", "k");
    choose(QStringLiteral("Memory"));
    dialogList()->setCurrentRow(0);
    click("RemoveCodingWindow", "removeAndDeleteButton");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(exists(QStringLiteral("Memory"), QString()));
    EXPECT_EQ(readFile(env.trashFiles() + QStringLiteral("/.SrcCde")), QByteArray("e"));
    EXPECT_EQ(items(mainList(QStringLiteral("Memory"))), QStringList{QStringLiteral("keep")});
    EXPECT_TRUE(exists(QStringLiteral("Memory"), QStringLiteral("keep")));
}

TEST_F(RemoveCodingTest, MakeCodingPackageHandsOnTheShownCodingOnly)
{
    addCoding(QStringLiteral("Objects"), QStringLiteral("beep"), "void beep(void)\r\n{\r\n}\r\n", "Plays\r\n");
    // Goes into the catalog directly, so no files are written. The index 6 has to be that of
    // "Objects", since "ghost" is expected below as row 1 of that type, after "beep".
    windows->mainWindow()->catalog().add(6, QStringLiteral("ghost"));
    QWidget *packageWindow = windows->form(QStringLiteral("MakePackageWindow"));
    choose(QStringLiteral("Objects"));

    dialogs.answerMessage();
    click("RemoveCodingWindow", "makePackageButton");
    expectReport(QStringLiteral("Please select the coding to make a package of"));
    // A refused request must not open the package window, not even empty.
    EXPECT_FALSE(packageWindow->isVisible());

    dialogList()->setCurrentRow(0);
    click("RemoveCodingWindow", "makePackageButton");
    EXPECT_TRUE(packageWindow->isVisible());
    EXPECT_EQ(control<QLineEdit>("MakePackageWindow", "nameField")->text(), QStringLiteral("beep"));
    // The line breaks arrive as CR LF, exactly as they were written to the file.
    EXPECT_EQ(boxText("MakePackageWindow", "codeBox"), QStringLiteral("void beep(void)\r\n{\r\n}\r\n"));
    EXPECT_EQ(boxText("MakePackageWindow", "descriptionBox"), QStringLiteral("Plays\r\n"));

    // "ghost" has no files: its name is never paired with beep's texts.
    packageWindow->hide();
    // Two answers are needed, one for each step: selecting "ghost" reports that its files cannot
    // be opened, and the button then reports that no package is made.
    dialogs.answerMessage();
    dialogList()->setCurrentRow(1);
    dialogs.answerMessage();
    click("RemoveCodingWindow", "makePackageButton");
    expectReport(QStringLiteral("The coding \"ghost\" could not be shown, so no package is made of it"));
    // The refusal leaves the package window as the earlier request filled it, with beep's name
    // still beside beep's texts, and does not bring it back after hide().
    EXPECT_EQ(control<QLineEdit>("MakePackageWindow", "nameField")->text(), QStringLiteral("beep"));
    EXPECT_FALSE(packageWindow->isVisible());
}

} // namespace
