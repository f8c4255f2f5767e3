/*
 * Checks a line edit that filters typed characters against a set of allowed ones. Key presses pass
 * through the filter, while pasting by Shift+Insert or by call and setText go round it. Ctrl
 * shortcuts count as typed control characters, so they are dropped until the filter is turned off.
 * A last test covers alignment, which depends on the focus and not on the filter.
 */
#include "platform/filtered_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Holds no space, punctuation or accented letter, and the tests rely on those being refused.
const QString LettersAndDigits = QStringLiteral("qazxswedcvfrtgbnhyujmkiolpQAZXSWEDCVFRTGBNHYUJMKIOLP1234567890");

class FilteredEditTest : public ::testing::Test {
protected:
    FilteredEditTest()
    {
        edit.setValidChars(LettersAndDigits);
        edit.show();
        edit.setFocus();
    }
    FilteredEdit edit;
};

TEST_F(FilteredEditTest, TypedCharactersOutsideTheSetAreDroppedAndBackspaceStillDeletes)
{
    QTest::keyClicks(&edit, QStringLiteral("my prog!1"));
    EXPECT_EQ(edit.text(), QStringLiteral("myprog1"));

    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("myprog"));
    // Return and Escape carry control characters as their text, as Backspace does, but they
    // neither add to the text nor change it.
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Escape);
    QTest::keyClicks(&edit, QStringLiteral("-_."));
    // The event is sent with its text spelled out. The character is a letter, yet it is refused,
    // because only membership in the set counts.
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_Eacute, QStringLiteral("\u00e9"), Qt::NoModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("myprog"));
}

TEST_F(FilteredEditTest, EditingKeysThatTypeNothingWork)
{
    // Step by step: "abcd" loses its first letter to give "bcd", x goes in behind b to give
    // "bxcd", and Delete before the last letter leaves "bxc".
    QTest::keyClicks(&edit, QStringLiteral("abcd"));
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClick(&edit, Qt::Key_X);
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("bxc"));
}

TEST_F(FilteredEditTest, CtrlShortcutsAreControlCharactersAndDoNothing)
{
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    // With everything selected, a working cut would empty the field and a working copy would
    // replace "pasted" on the clipboard, so either would show.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("pasted"));
    // End drops the selection and puts the caret last, where a working paste would append "pasted"
    // and a working undo would take typed letters away.
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

TEST_F(FilteredEditTest, PastedAndProgramSetTextIsNotFiltered)
{
    QApplication::clipboard()->setText(QStringLiteral("a b!"));
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("a b!"));
    edit.clear();
    edit.paste(); // what the context menu's Paste does
    EXPECT_EQ(edit.text(), QStringLiteral("a b!"));
    edit.setText(QStringLiteral("x y"));
    EXPECT_EQ(edit.text(), QStringLiteral("x y"));
}

TEST_F(FilteredEditTest, WithTheFilterOffEverythingIsTyped)
{
    // Turning the filter off also brings the Ctrl shortcuts back, as the paste of "+" below shows.
    edit.setValidateChars(false);
    QTest::keyClicks(&edit, QStringLiteral("my prog!1"));
    EXPECT_EQ(edit.text(), QStringLiteral("my prog!1"));
    QApplication::clipboard()->setText(QStringLiteral("+"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("my prog!1+"));
}

TEST_F(FilteredEditTest, AlignmentAppliesOnlyWithoutTheFocus)
{
    // A second window is needed to take the focus away from the field.
    QLineEdit other;
    other.show();
    edit.setTextAlignment(Qt::AlignRight);
    edit.activateWindow();
    edit.setFocus();
    QApplication::processEvents();
    if (!edit.hasFocus())
        GTEST_SKIP() << "the platform gives no focus";
    // The alignment is tested by bit, since the value can hold a vertical flag too.
    EXPECT_TRUE(edit.alignment() & Qt::AlignLeft);
    other.activateWindow();
    other.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
}

} // namespace
