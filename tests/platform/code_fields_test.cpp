/*
 * Drives a C code box with real key presses after inserting text that carries numbered fields, and
 * checks the text, selection, marks and session state that result. The fixture holds one loop
 * snippet that three tests insert. Insertion with fields starts a session, Tab and Shift+Tab move
 * through it, and reaching the final place, Escape or a caret outside the insertion ends it.
 * Places are absolute document positions, so they shift as fields grow.
 */
#include "platform/code_box.h"
#include "platform/code_fields.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Gives a test its own shown box and the snippet. Field places in the snippet are pairs of offset
// and length, counted from the start of the snippet and not of the document.
class CodeFieldsTest : public ::testing::Test {
protected:
    CodeFieldsTest()
    {
        box.resize(400, 200);
        box.show();
        box.setFocus();
        QApplication::setActiveWindow(&box);
    }
    FieldSession &session() { return FieldSession::of(&box); }
    QString selected() { return selectionText(&box); }
    long caret() const { return box.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS); }

    CodeBox box{CodeLanguage::C};
    // "for (${1:i} = 0; $1 < ${2:n}; $1++) {\r\n\t$0\r\n}" expanded.
    const FieldedText loop{QStringLiteral("for (i = 0; i < n; i++) {\r\n\t\r\n}"),
                           {{1, {{5, 1}, {12, 1}, {19, 1}}}, {2, {{16, 1}}}, {0, {{28, 0}}}}};
};

TEST_F(CodeFieldsTest, TabAndShiftTabMoveBetweenFieldsAndTypingFillsAFieldAndItsMirrors)
{
    box.replaceText(QStringLiteral("x\r\n"));
    // Position 3 is just behind "x\r\n", so snippet offsets move by 3. Field 2, at offset 16 with
    // length 1, is therefore marked from 19 to 20.
    box.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 3UL);
    insertFieldedText(&box, loop);
    EXPECT_TRUE(session().isActive());
    EXPECT_EQ(session().currentNumber(), 1);
    EXPECT_EQ(selected(), QStringLiteral("i"));
    // The other fields are marked: field 2.
    EXPECT_EQ(fieldMarks(&box), (std::vector<std::pair<long, long>>{{19, 20}}));

    QTest::keyClicks(&box, QStringLiteral("k"));
    EXPECT_EQ(box.heldText(), QStringLiteral("x\r\nfor (k = 0; k < n; k++) {\r\n\t\r\n}"));
    QTest::keyClick(&box, Qt::Key_Tab);
    EXPECT_EQ(session().currentNumber(), 2);
    EXPECT_EQ(selected(), QStringLiteral("n"));
    QTest::keyClicks(&box, QStringLiteral("len"));
    QTest::keyClick(&box, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(session().currentNumber(), 1);
    EXPECT_EQ(selected(), QStringLiteral("k"));
    // Backspace empties the selected field and its mirrors, yet the field must survive with no
    // length so that "row" still fills the three places.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QStringLiteral("row"));
    EXPECT_EQ(box.heldText(), QStringLiteral("x\r\nfor (row = 0; row < len; row++) {\r\n\t\r\n}"));
    // The pairs here are start and end. The second place starts at 12 + 3 for the line before + 2
    // for the longer first "row" = 17; the third also moves by the longer "len".
    EXPECT_EQ(session().places(1), (std::vector<std::pair<long, long>>{{8, 11}, {17, 20}, {28, 31}}));

    // Tab past the last field goes to the final place and ends field mode.
    QTest::keyClick(&box, Qt::Key_Tab);
    EXPECT_EQ(session().currentNumber(), 2);
    QTest::keyClick(&box, Qt::Key_Tab);
    EXPECT_FALSE(session().isActive());
    // The text is ASCII, so a string index equals a Scintilla byte position, and the final place
    // lies right behind the tab.
    EXPECT_EQ(caret(), long(box.heldText().indexOf(u'\t') + 1));
    EXPECT_TRUE(fieldMarks(&box).empty());
    // Tab is a tab again.
    QTest::keyClick(&box, Qt::Key_Tab);
    EXPECT_EQ(box.heldText(), QStringLiteral("x\r\nfor (row = 0; row < len; row++) {\r\n\t\t\r\n}"));
}

TEST_F(CodeFieldsTest, EscapeOrTheCaretLeavingEndsFieldMode)
{
    insertFieldedText(&box, loop);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(session().isActive());
    EXPECT_EQ(box.heldText(), loop.text);

    box.replaceText(QStringLiteral("first\r\n"));
    box.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    insertFieldedText(&box, loop);
    EXPECT_TRUE(session().isActive());
    // The snippet starts at 7, behind "first\r\n", so the document's start lies outside it. Events
    // are processed before the check so that the session can react to the moved caret.
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(session().isActive());
}

TEST_F(CodeFieldsTest, AnInsertionReplacesTheSelectionAsOneUndoStep)
{
    box.replaceText(QStringLiteral("a(old);"));
    // The arguments are caret, then anchor: positions 2 to 5 hold "old".
    box.SendScintilla(QsciScintillaBase::SCI_SETSELECTION, 5UL, 2L);
    insertFieldedText(&box, loop);
    EXPECT_EQ(box.heldText(), QStringLiteral("a(for (i = 0; i < n; i++) {\r\n\t\r\n});"));
    // A single undo must bring back "old" as well as remove the snippet, so deletion and insertion
    // belong to one step.
    box.undo();
    EXPECT_EQ(box.heldText(), QStringLiteral("a(old);"));
    QApplication::processEvents();
    EXPECT_FALSE(session().isActive());

    // Without fields: the caret at the end, no field mode.
    box.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 2UL);
    // Four characters put in at position 2 leave the caret at 6.
    insertFieldedText(&box, {QStringLiteral("x\r\ny"), {}});
    EXPECT_EQ(box.heldText(), QStringLiteral("a(x\r\nyold);"));
    EXPECT_EQ(caret(), 6);
    EXPECT_FALSE(session().isActive());
}

} // namespace
