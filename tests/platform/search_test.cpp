/*
 * Checks Go to Line, Find and Replace on a code box by key presses and clicks, along with the two
 * functions that read a place and replace matches. The fixture's box asks its questions through
 * scripted dialogs, so an answer must be queued before the key that opens the dialog. The search
 * bar is used only after Ctrl+F or Ctrl+H has opened it. Places typed by the user count from 1,
 * while the box reports lines and columns from 0.
 */
#include "platform/code_box.h"
#include "platform/go_to_line.h"
#include "platform/search_bar.h"
#include "platform/text_search.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Go to Line, Find and Replace on a box with find, as the main editor and "Edit a file" have it.
class SearchTest : public ::testing::Test {
protected:
    SearchTest()
    {
        box.resize(400, 300);
        box.show();
        box.setFocus();
        QApplication::setActiveWindow(&box);
    }
    // Fails a test that leaves a queued answer unused, which is how a dialog that never opened
    // comes to light.
    ~SearchTest() override { EXPECT_TRUE(dialogs.finished()); }

    int caretLine() const
    {
        int line = -1, index = -1;
        box.getCursorPosition(&line, &index);
        return line;
    }
    int caretIndex() const
    {
        int line = -1, index = -1;
        box.getCursorPosition(&line, &index);
        return index;
    }
    // Answers the next Go to Line with a text; OK when the dialog allows it, else Cancel.
    void answerGoToLine(const QString &typed, bool *okAllowed = nullptr)
    {
        // The text is copied into the callable, since it runs later, when the dialog opens. The
        // pointer isn't copied that way: the caller's bool must still exist then.
        dialogs.answerModal([typed, okAllowed](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("lineField"))->setText(typed);
            // Read after the text is set, because the button's state follows the field.
            const bool allowed = dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->isEnabled();
            if (okAllowed)
                *okAllowed = allowed;
            // accept() would close the dialog even with OK disabled, so the button's state decides
            // here as it would for a user.
            if (allowed)
                dialog->accept();
            else
                dialog->reject();
        });
    }
    template <class T>
    T *barControl(const char *name) const
    {
        // Looks a control up by object name and type; the result is null when either doesn't fit.
        // Call it only once the bar has been opened.
        return box.searchBar()->findChild<T *>(QString::fromLatin1(name));
    }

    // Declared before the box, which holds a pointer to it, so it is made first and destroyed
    // last.
    ScriptedDialogs dialogs;
    CodeBox box{CodeLanguage::C, CodeBoxFeatures{.lineNumbers = true, .find = true, .dialogs = &dialogs}};
};

TEST(LinePlace, ALineNumberOrLineAndColumnIsReadAndAnythingElseRefused)
{
    // A missing column means column 1, and spaces around the numbers are allowed. Zero, signs, a
    // missing part, a third part and a number too large for a 32-bit int give no place at all, not
    // a corrected one.
    const struct {
        const char *text;
        std::optional<LinePlace> place;
    } cases[] = {
        {"12", LinePlace{12, 1}}, {" 7 ", LinePlace{7, 1}}, {"3:5", LinePlace{3, 5}},      {"3 : 5", LinePlace{3, 5}},
        {"", std::nullopt},       {"0", std::nullopt},      {"-2", std::nullopt},          {"+2", std::nullopt},
        {"x", std::nullopt},      {"3:", std::nullopt},     {":4", std::nullopt},          {"3:0", std::nullopt},
        {"1.5", std::nullopt},    {"3:4:5", std::nullopt},  {"99999999999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readLinePlace(QString::fromLatin1(c.text)), c.place) << c.text;
}

TEST_F(SearchTest, CtrlGAndCtrlLGoToALineOrAPlaceShownInTheUpperThird)
{
    QString text;
    // The last line also ends in a line break, so the box has 101 lines, the last one empty.
    for (int line = 1; line <= 100; ++line)
        text += QStringLiteral("line %1\r\n").arg(line);
    box.replaceText(text);

    answerGoToLine(QStringLiteral("60"));
    QTest::keyClick(&box, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dialogs.shown().back().caption, QStringLiteral("Go to Line"));
    EXPECT_EQ(caretLine(), 59);
    EXPECT_EQ(caretIndex(), 0);
    const long shown = box.SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    // Whole-number division: with 15 lines on screen, the first visible line would be 59 - 5 = 54,
    // which leaves the target a third of the way down.
    EXPECT_EQ(box.firstVisibleLine(), 59 - shown / 3);

    // Ctrl+L as Geany has it, and not the component's "cut line".
    answerGoToLine(QStringLiteral("5:3"));
    QTest::keyClick(&box, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(caretLine(), 4);
    EXPECT_EQ(caretIndex(), 2);
    EXPECT_EQ(box.heldText(), text);

    // Past the end: the last line; past a line's end: its end.
    answerGoToLine(QStringLiteral("7:99"));
    QTest::keyClick(&box, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(caretLine(), 6);
    EXPECT_EQ(caretIndex(), 6);
    answerGoToLine(QStringLiteral("500"));
    QTest::keyClick(&box, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(caretLine(), 100);

    // Not a place: OK stays disabled and the caret where it was.
    bool okAllowed = true;
    // The flag starts as true, so finding it false afterwards shows that the dialog really ran and
    // refused "ten".
    answerGoToLine(QStringLiteral("ten"), &okAllowed);
    QTest::keyClick(&box, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(okAllowed);
    EXPECT_EQ(caretLine(), 100);

    // Disabled with the box, as the main editor is before a file is open.
    box.setEnabled(false);
    // The actions follow the box's enabled state, so their shortcuts can't open a dialog or the
    // bar on a disabled box.
    for (QAction *action : box.searchActions())
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
}

TEST(ReplaceAll, EachOptionMatchesWhatItSays)
{
    // An absent count means the expression couldn't be read, unlike 0, which means a valid search
    // found nothing; the text is unchanged in both. For "a*" in "baac", the matches are the empty
    // one before b, "aa", and the empty one at the end, which gives "-b-c-" and 3. No further
    // empty match is taken between "aa" and c, and the search must move on after an empty match or
    // it would never end.
    const struct {
        const char *name;
        QString text, find, replacement;
        SearchOptions options;
        QString expected;
        std::optional<int> count;
    } cases[] = {
        {"any case",
         QStringLiteral("Foo foo FOO"),
         QStringLiteral("foo"),
         QStringLiteral("bar"),
         {},
         QStringLiteral("bar bar bar"),
         3},
        {"match case",
         QStringLiteral("Foo foo FOO"),
         QStringLiteral("foo"),
         QStringLiteral("bar"),
         {.matchCase = true},
         QStringLiteral("Foo bar FOO"),
         1},
        {"whole word",
         QStringLiteral("int i; i++; if (i)"),
         QStringLiteral("i"),
         QStringLiteral("n"),
         {.wholeWord = true},
         QStringLiteral("int n; n++; if (n)"),
         3},
        {"regular expression with groups",
         QStringLiteral("a1 b22 c"),
         QStringLiteral("([a-z])([0-9]+)"),
         QStringLiteral("\\2\\1"),
         {.regularExpression = true},
         QStringLiteral("1a 22b c"),
         2},
        {"a regular expression's characters taken as they are without it",
         QStringLiteral("a.b axb"),
         QStringLiteral("a.b"),
         QStringLiteral("X"),
         {},
         QStringLiteral("X axb"),
         1},
        {"an empty match ends",
         QStringLiteral("baac"),
         QStringLiteral("a*"),
         QStringLiteral("-"),
         {.regularExpression = true},
         QStringLiteral("-b-c-"),
         3},
        {"none", QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("y"), {}, QStringLiteral("abc"), 0},
        {"not a valid expression",
         QStringLiteral("a(b"),
         QStringLiteral("("),
         QStringLiteral("y"),
         {.regularExpression = true},
         QStringLiteral("a(b"),
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each case keeps text, selection and undo history from carrying over.
        CodeBox box(CodeLanguage::C);
        box.replaceText(c.text);
        EXPECT_EQ(replaceAllMatches(box, c.find, c.replacement, c.options), c.count);
        EXPECT_EQ(box.heldText(), c.expected);
    }
}

TEST_F(SearchTest, CtrlHReplacesAllAsOneUndoStepAndSaysHowMany)
{
    const QString text = QStringLiteral("int count;\r\ncount = count + 1;\r\n");
    box.replaceText(text);
    // Put in as an edit of its own before the replacement, so the undo below can show that it
    // takes back the replacement and nothing earlier.
    box.insertAt(QStringLiteral("// typed\r\n"), 0, 0);
    QTest::keyClick(&box, Qt::Key_H, Qt::ControlModifier);
    ASSERT_NE(box.searchBar(), nullptr);
    ASSERT_TRUE(box.findField()->isVisible());
    EXPECT_TRUE(box.findField()->hasFocus());
    auto *replaceField = barControl<QLineEdit>("ReplaceField");
    EXPECT_TRUE(replaceField->isVisible());
    EXPECT_GE(box.viewport()->geometry().bottom(), 0);
    // Opening the bar must shrink the text area instead of covering it, so the viewport ends at or
    // above the bar's top.
    EXPECT_LE(box.viewport()->geometry().bottom(), box.searchBar()->geometry().top()) << "the bar hides no text";
    QTest::keyClicks(box.findField(), QStringLiteral("count"));
    QTest::keyClick(box.findField(), Qt::Key_Tab);
    EXPECT_TRUE(replaceField->hasFocus()) << "Tab goes on to the replace field";
    QTest::keyClicks(replaceField, QStringLiteral("total"));
    QTest::mouseClick(barControl<QPushButton>("ReplaceAllButton"), Qt::LeftButton);

    EXPECT_EQ(box.heldText(), QStringLiteral("// typed\r\nint total;\r\ntotal = total + 1;\r\n"));
    EXPECT_EQ(barControl<QLabel>("SearchStatus")->text(), QStringLiteral("3 replaced"));

    // Three replacements go back with one undo, while the comment line inserted earlier stays.
    box.undo();
    EXPECT_EQ(box.heldText(), QStringLiteral("// typed\r\n") + text) << "one undo step, the typing before kept";

    // Replace: the match selected is replaced, and the next one found.
    box.setCursorPosition(0, 0);
    QTest::keyClick(box.findField(), Qt::Key_Return);
    EXPECT_EQ(caretLine(), 1);
    QTest::keyClick(replaceField, Qt::Key_Return);
    EXPECT_EQ(box.heldText(), QStringLiteral("// typed\r\nint total;\r\ncount = count + 1;\r\n"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("count"));
    EXPECT_EQ(caretLine(), 2);

    // Escape closes the bar from the replace field too and hands the focus back to the text.
    QTest::keyClick(replaceField, Qt::Key_Escape);
    EXPECT_FALSE(box.searchBar()->isVisible());
    EXPECT_TRUE(box.hasFocus());
}

TEST_F(SearchTest, ShiftF3FindsBackwardsAndALoneMatchIsFoundAgain)
{
    box.replaceText(QStringLiteral("one two\r\none three\r\n"));
    QTest::keyClick(&box, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(box.findField(), QStringLiteral("one"));
    QTest::keyClick(box.findField(), Qt::Key_Return);
    EXPECT_EQ(caretLine(), 0);
    QTest::keyClick(&box, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(caretLine(), 1) << "round from the end";
    QTest::keyClick(&box, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(caretLine(), 0);

    box.findField()->setText(QStringLiteral("three"));
    QTest::keyClick(box.findField(), Qt::Key_Return);
    // The second search starts from the only match and comes round to it again. That must count as
    // found and leave the status empty.
    QTest::keyClick(box.findField(), Qt::Key_Return);
    EXPECT_EQ(box.selectedText(), QStringLiteral("three"));
    EXPECT_TRUE(barControl<QLabel>("SearchStatus")->text().isEmpty()) << "found, not \"Not found\"";
}

TEST_F(SearchTest, ReplaceAllInASelectionChangesOnlyIt)
{
    box.replaceText(QStringLiteral("x = 1;\r\nx = 2;\r\nx = 3;\r\nx = 4;\r\n"));
    box.setSelection(1, 0, 3, 0);
    // A selection across lines is where Replace All works.
    QTest::keyClick(&box, Qt::Key_H, Qt::ControlModifier);
    // Opening the bar ticks the box by itself because the selection spans lines.
    EXPECT_TRUE(barControl<QCheckBox>("InSelectionBox")->isChecked());
    // Typing in the two fields must not lose the range, since the replacement is limited to it
    // only later, at the click.
    QTest::keyClicks(box.findField(), QStringLiteral("x"));
    QTest::keyClicks(barControl<QLineEdit>("ReplaceField"), QStringLiteral("y"));
    QTest::mouseClick(barControl<QPushButton>("ReplaceAllButton"), Qt::LeftButton);
    EXPECT_EQ(box.heldText(), QStringLiteral("x = 1;\r\ny = 2;\r\ny = 3;\r\nx = 4;\r\n"));
    EXPECT_EQ(barControl<QLabel>("SearchStatus")->text(), QStringLiteral("2 replaced"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("y = 2;\r\ny = 3;\r\n")) << "the range stays selected";
}

} // namespace
