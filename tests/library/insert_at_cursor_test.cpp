/*
 * Checks the ways a coding gets from the library into the main window's editor: the insert item,
 * Ctrl+Enter, Enter on a list row, the add button and the completion list. A test usually writes a
 * coding with addCoding(), selects its row so that it is previewed, sets the editor's text and
 * caret, and compares the whole text after the command. A coding with placeholders starts a field
 * session on the editor, which fields() looks up and Tab moves through. The completion test
 * changes the catalogue directly and expects the choices to follow.
 */
#include "library/coding_catalog.h"
#include "library/coding_completion.h"
#include "library_fixture.h"

#include "platform/code_completion.h"
#include "platform/code_fields.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

class InsertAtCursorTest : public LibraryTest {
protected:
    InsertAtCursorTest()
    {
        windows->mainWindow()->show();
        // A widget has the keyboard focus only while its window is the active one, so the focus
        // check and the shortcuts depend on this.
        QApplication::setActiveWindow(windows->mainWindow());
        // A disabled editor would take neither the focus nor the typed keys.
        editorBox()->setEnabled(true);
    }
    CodeBox *editorBox() const { return code("MainWindow", "editor"); }
    QString editor() const { return boxText("MainWindow", "editor"); }
    QAction *insertItem() const { return control<QAction>("MainWindow", "insertAtCursorItem"); }
    FieldSession &fields() const { return FieldSession::of(editorBox()); }
    // An unknown type name gives -1, so the spelling must be that of codingTypeNames().
    int position(const char *type) const { return int(codingTypeNames().indexOf(QString::fromLatin1(type))); }
};

TEST_F(InsertAtCursorTest, InsertReplacesTheSelectionIndentedLikeTheCaretsLineAsOneUndoStep)
{
    const QString before = QStringLiteral("int main()\r\n{\r\n    old;\r\n}\r\n");
    editorBox()->replaceText(before);
    editorBox()->setSelection(2, 4, 2, 8);
    insertItem()->trigger(); // no coding previewed: nothing happens
    EXPECT_EQ(editor(), before);

    addCoding(QStringLiteral("Cybiko"), QStringLiteral("loop"), "for (;;) {\r\n\tstep();\r\n\r\n}\r\n", "");
    mainList(QStringLiteral("Cybiko"))->setCurrentRow(0);

    insertItem()->trigger();
    // The first line follows the blanks already there, the later ones get the same four in front,
    // and the empty line gets none. The coding's last line break is dropped, since the replaced
    // text was followed by one already.
    EXPECT_EQ(editor(), QStringLiteral("int main()\r\n{\r\n    for (;;) {\r\n    \tstep();\r\n\r\n    }\r\n}\r\n"));
    int line = 0, index = 0;
    editorBox()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 5);
    EXPECT_EQ(index, 5);
    EXPECT_FALSE(fields().isActive());
    EXPECT_TRUE(editorBox()->hasFocus());

    // A single undo has to bring back the selected text as well as take out the insertion.
    editorBox()->undo();
    EXPECT_EQ(editor(), before);
}

TEST_F(InsertAtCursorTest, CtrlEnterInsertsACodingWithFieldsAndTabFillsThem)
{
    addCoding(QStringLiteral("Basic"), QStringLiteral("count"), "for (${1:i} = 0; $1 < ${2:n}; $1++)\r\n\t$0;\r\n",
              "A loop");
    mainList(QStringLiteral("Basic"))->setCurrentRow(0);
    // The preview shows the code as it is, its fields highlighted.
    EXPECT_EQ(boxText("MainWindow", "previewBox"), QStringLiteral("for (${1:i} = 0; $1 < ${2:n}; $1++)\r\n\t$0;\r\n"));
    // Each pair is a start and an end offset in the raw text, the end not included. "for (" fills
    // 0 to 4, so ${1:i} is 5 to 11; the line break counts as two characters and the tab as one,
    // which puts $0 at 38.
    EXPECT_EQ(fieldMarks(code("MainWindow", "previewBox")),
              (std::vector<std::pair<long, long>>{{5, 11}, {17, 19}, {22, 28}, {30, 32}, {38, 40}}));

    editorBox()->replaceText(QStringLiteral("  \r\n"));
    editorBox()->setCursorPosition(0, 2);
    editorBox()->setFocus();
    QTest::keyClick(editorBox(), Qt::Key_Return, Qt::ControlModifier);
    // The fields give way to their default texts, $1 repeats the "i" of field 1, and $0 leaves
    // nothing. The two blanks before the caret indent the second line too.
    EXPECT_EQ(editor(), QStringLiteral("  for (i = 0; i < n; i++)\r\n  \t;\r\n"));
    EXPECT_EQ(fields().currentNumber(), 1);
    // The default text of the current field is replaced by what is typed, and the two other places
    // of field 1 change with it.
    QTest::keyClicks(editorBox(), QStringLiteral("j"));
    QTest::keyClick(editorBox(), Qt::Key_Tab);
    QTest::keyClicks(editorBox(), QStringLiteral("10"));
    QTest::keyClick(editorBox(), Qt::Key_Tab);
    EXPECT_EQ(editor(), QStringLiteral("  for (j = 0; j < 10; j++)\r\n  \t;\r\n"));
    EXPECT_FALSE(fields().isActive());
    int line = 0, index = 0;
    editorBox()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 3);
}

TEST_F(InsertAtCursorTest, AddAppendsACodingWithFieldsExpandedWithItsFieldsMarked)
{
    addCoding(QStringLiteral("Custom"), QStringLiteral("header"), "/* $TM_FILENAME: ${1:what} */\r\n", "");
    mainList(QStringLiteral("Custom"))->setCurrentRow(0);
    editorBox()->replaceText(QStringLiteral("int x;"));
    click("MainWindow", "addButton");
    // The editor's text had no line break at its end, yet the coding starts on a line of its own.
    // Unlike an insertion, appending keeps the coding's last line break. $TM_FILENAME comes out
    // empty here.
    EXPECT_EQ(editor(), QStringLiteral("int x;\r\n/* : what */\r\n"));
    EXPECT_EQ(fields().currentNumber(), 1);
    // The default text is selected, so that typing replaces it.
    EXPECT_EQ(selectionText(editorBox()), QStringLiteral("what"));
}

TEST_F(InsertAtCursorTest, EnterOnARowInsertsAndInsertIsDisabledExactlyWhenAddIs)
{
    addCoding(QStringLiteral("Memory"), QStringLiteral("m"), "m();\r\n", "");
    NameList *list = mainList(QStringLiteral("Memory"));
    list->setCurrentRow(0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(editor(), QStringLiteral("m();"));
    EXPECT_TRUE(list->actions().contains(insertItem()));
    // The preview's context menu offers it first, before the box's own entries.
    CodeBox *preview = code("MainWindow", "previewBox");
    emit preview->customContextMenuRequested(QPoint(5, 5));
    auto *menu = windows->mainWindow()->findChild<QMenu *>(QStringLiteral("previewMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().value(0), insertItem());
    EXPECT_GT(menu->actions().size(), 2);
    menu->close();

    EXPECT_TRUE(insertItem()->isEnabled());
    // Qt disables child widgets together with their parent, but an action is no widget and does
    // not follow by itself, so its state is checked separately.
    control("MainWindow", "codingPanel")->setEnabled(false);
    EXPECT_FALSE(control("MainWindow", "addButton")->isEnabled());
    EXPECT_FALSE(insertItem()->isEnabled());
    QTest::keyClick(editorBox(), Qt::Key_Return, Qt::ControlModifier);
    // The signal is emitted by hand, which works whatever the state of the list, so the insertion
    // behind it has to hold back. The text stays "m();" after both attempts.
    emit list->activated(list->currentIndex());
    EXPECT_EQ(editor(), QStringLiteral("m();"));
    control("MainWindow", "codingPanel")->setEnabled(true);
    EXPECT_TRUE(insertItem()->isEnabled());
}

TEST_F(InsertAtCursorTest, CompletionListsTheCataloguesMatchesAndFollowsItsChanges)
{
    addCoding(QStringLiteral("Graphic"), QStringLiteral("Before"), "b", "");
    addCoding(QStringLiteral("Custom"), QStringLiteral("Info"), "i", "");
    addCoding(QStringLiteral("Memory"), QStringLiteral("format"), "f", "");
    addCoding(QStringLiteral("Basic"), QStringLiteral("ForLoop"), "for (${1:i} = 0; $1 < ${2:n}; $1++)\r\n",
              "\r\nCounts a variable up.\r\nSecond line.");
    addCoding(QStringLiteral("Objects"), QStringLiteral("other"), "o", "");
    CodingCatalog &catalog = windows->mainWindow()->catalog();
    // Case is ignored, and names that begin with the word come before names that merely contain
    // it, each group in alphabetical order. For "fo" that gives ForLoop, form, format and then
    // Before, Info, whatever their types; "other" does not match.
    auto choices = [&](const char *word) { return codingChoices(catalog, QString::fromLatin1(word)); };
    // The Include list's built-in names are in the catalogue too.
    EXPECT_EQ(choices("fo"), (std::vector<CodingChoice>{{position("Basic"), QStringLiteral("ForLoop")},
                                                        {position("Include"), QStringLiteral("form")},
                                                        {position("Memory"), QStringLiteral("format")},
                                                        {position("Graphic"), QStringLiteral("Before")},
                                                        {position("Custom"), QStringLiteral("Info")}}));
    // No file is written for this name: the choices come from the catalogue's entries. FOG goes
    // ahead of ForLoop, as "g" sorts before "r" and case does not count.
    catalog.add(position("Objects"), QStringLiteral("FOG"));
    catalog.remove(position("Memory"), 0);
    EXPECT_EQ(choices("fo"), (std::vector<CodingChoice>{{position("Objects"), QStringLiteral("FOG")},
                                                        {position("Basic"), QStringLiteral("ForLoop")},
                                                        {position("Include"), QStringLiteral("form")},
                                                        {position("Graphic"), QStringLiteral("Before")},
                                                        {position("Custom"), QStringLiteral("Info")}}));

    // Ctrl+Space in the editor: the list shows name, type and the description's first line.
    editorBox()->replaceText(QStringLiteral("x = 1;\r\nforl"));
    editorBox()->setCursorPosition(1, 4);
    editorBox()->setFocus();
    auto *completion = windows->mainWindow()->findChild<CodeCompletion *>(QStringLiteral("completion"));
    ASSERT_NE(completion, nullptr);
    QTest::keyClick(editorBox(), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(completion->isShown());
    // The description begins with an empty line, so the first line that has text is the one shown.
    EXPECT_EQ(completion->shownLines(), QStringList{QStringLiteral("ForLoop  Basic    Counts a variable up.")});
    QTest::keyClick(editorBox(), Qt::Key_Tab); // as Enter does (the end-to-end session presses Enter)
    // The typed "forl" is replaced by the expanded coding, not kept in front of it, and the
    // coding's last line break is dropped.
    EXPECT_EQ(editor(), QStringLiteral("x = 1;\r\nfor (i = 0; i < n; i++)"));
    EXPECT_EQ(fields().currentNumber(), 1);

    // Typing on narrows the list; nothing left closes it.
    editorBox()->replaceText(QStringLiteral("fo"));
    editorBox()->setCursorPosition(0, 2);
    QTest::keyClick(editorBox(), Qt::Key_Space, Qt::ControlModifier);
    // These are the five matches for "fo" left after the two changes above. "fog" fits FOG alone
    // and "fogx" fits nothing, but the typed text stays in the editor.
    EXPECT_EQ(completion->shownLines().size(), 5);
    QTest::keyClicks(editorBox(), QStringLiteral("g"));
    EXPECT_EQ(completion->shownLines().size(), 1);
    QTest::keyClicks(editorBox(), QStringLiteral("x"));
    EXPECT_FALSE(completion->isShown());
    EXPECT_EQ(editor(), QStringLiteral("fogx"));
}

} // namespace
