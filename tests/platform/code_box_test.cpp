#include "platform/code_box.h"
#include "platform/window_layout.h"

#include <Qsci/qscilexercpp.h>

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace vantrel;

namespace {

// Readable QStrings in failures.
std::string shown(const QString &text) { return text.toStdString(); }

class CodeBoxTest : public ::testing::Test {
protected:
    CodeBoxTest()
    {
        box.resize(400, 200);
        box.show();
        box.setFocus();
        QApplication::setActiveWindow(&box);
    }
    CodeBox box{CodeLanguage::C, CodeBoxFeatures{.lineNumbers = true, .find = true}};
};

TEST_F(CodeBoxTest, EveryStyleUsesTheFixedWidthFaceAtTheProgramSize)
{
    for (CodeLanguage language : {CodeLanguage::C, CodeLanguage::Makefile, CodeLanguage::None}) {
        box.setLanguage(language);
        for (int style :
             {0, int(QsciLexerCPP::Comment), int(QsciLexerCPP::Keyword), int(QsciLexerCPP::DoubleQuotedString)}) {
            if (box.lexer() && box.lexer()->description(style).isEmpty())
                continue; // a style this highlighting does not use
            const auto size = box.SendScintilla(QsciScintilla::SCI_STYLEGETSIZE, static_cast<unsigned long>(style));
            EXPECT_EQ(size, ProgramFontPointSize) << "style " << style;
            if (box.lexer()) {
                const QFont face = box.lexer()->font(style);
                EXPECT_TRUE(QFontInfo(face).fixedPitch()) << face.family().toStdString();
                EXPECT_FALSE(face.italic());
            }
        }
    }
}

TEST_F(CodeBoxTest, TextIsHeldExactlyAndACommandsTextCannotBeUndone)
{
    const QString text = QStringLiteral("a\r\nb\rc\nd") + QChar(u'\0') + QStringLiteral("e\u2028f\u00a0\r\n");
    box.replaceText(text);
    EXPECT_EQ(box.heldText(), text);
    EXPECT_FALSE(box.isUndoAvailable());

    box.setReadOnly(true);
    box.replaceText(QStringLiteral("read-only boxes are filled too"));
    box.appendText(QStringLiteral("\r\nx"));
    EXPECT_EQ(box.heldText(), QStringLiteral("read-only boxes are filled too\r\nx"));
    EXPECT_TRUE(box.isReadOnly());
}

TEST_F(CodeBoxTest, TypingBreaksLinesWithCrLfIndentsAndCanBeUndone)
{
    QTest::keyClicks(&box, QStringLiteral("{"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("\tint a;"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("b"));
    EXPECT_EQ(shown(box.heldText()), "{\r\n\tint a;\r\n\tb");

    box.appendText(QStringLiteral("\r\nadded"));
    box.undo();
    EXPECT_EQ(shown(box.heldText()), "{\r\n\tint a;\r\n\tb");
    box.redo();
    EXPECT_EQ(shown(box.heldText()), "{\r\n\tint a;\r\n\tb\r\nadded");
}

// Each way of changing the text sends textChanged once, after the change, and linesChanged when
// the number of lines moved; an edit made outside the box's events is announced by the event loop.
TEST_F(CodeBoxTest, EveryChangeIsAnnouncedOnceAfterItIsMade)
{
    QStringList seen;
    QObject::connect(&box, &CodeBox::textChanged, [&] { seen.append(box.heldText()); });
    QSignalSpy lineCounts(&box, &CodeBox::linesChanged);
    const auto undoOutsideEvents = [&] {
        box.undo();
        EXPECT_TRUE(seen.isEmpty());
        QApplication::processEvents();
    };
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"typed character", [&] { QTest::keyClick(&box, Qt::Key_A); }},
        {"Return", [&] { QTest::keyClick(&box, Qt::Key_Return); }},
        {"Backspace", [&] { QTest::keyClick(&box, Qt::Key_Backspace); }},
        {"Ctrl+Z", [&] { QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier); }},
        {"undo() outside events", undoOutsideEvents},
        {"appendText", [&] { box.appendText(QStringLiteral("x\r\ny")); }},
        {"replaceText", [&] { box.replaceText(QStringLiteral("z")); }},
    };
    for (const auto &[name, change] : cases) {
        seen.clear();
        lineCounts.clear();
        const int linesBefore = box.lines();
        change();
        EXPECT_EQ(seen, QStringList{box.heldText()}) << name;
        EXPECT_EQ(lineCounts.count(), box.lines() != linesBefore ? 1 : 0) << name;
    }
    EXPECT_EQ(shown(box.heldText()), "z");
}

// QScintilla announces an insert or a removal to accessibility clients from its notices sent
// after the change. While a screen reader listens the box asks for them, from the moment the
// reader starts; while none listens it does not, which keeps typing at the end of a large text
// fast. (Whether the announcement then reaches a reader is up to the platform's accessibility
// bridge, which a test cannot switch on.)
TEST_F(CodeBoxTest, EditsAreAnnouncedToAScreenReaderOnlyWhileOneListens)
{
    int noticesAfterChanges = 0;
    QObject::connect(&box, &QsciScintillaBase::SCN_MODIFIED, [&](int, int type) {
        if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))
            ++noticesAfterChanges;
    });
    const auto edit = [&] {
        noticesAfterChanges = 0;
        QTest::keyClick(&box, Qt::Key_B);
        QTest::keyClick(&box, Qt::Key_Backspace);
        box.appendText(QStringLiteral("\u00fc"));
        return noticesAfterChanges;
    };
    box.replaceText(QStringLiteral("\u00e9t\u00e9\r\n"));
    box.SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    EXPECT_EQ(edit(), 0) << "no reader listens";
    QAccessible::setActive(true);
    EXPECT_EQ(edit(), 3) << "a reader has started";
    QAccessible::setActive(false);
    EXPECT_EQ(edit(), 0) << "the reader has gone";
    EXPECT_EQ(shown(box.heldText()), "\u00e9t\u00e9\r\n\u00fc\u00fc\u00fc");
}

// QScintilla describes a box to screen readers with its text, and then counts the characters in
// front of the caret at every move. While no reader listens the box is described plainly; a reader
// that starts gets the text, and loses it again when it goes.
TEST_F(CodeBoxTest, ScreenReadersAreGivenTheTextOnlyWhileOneListens)
{
    QApplication::processEvents();
    const auto describedWithText = [&] {
        QAccessibleInterface *description = QAccessible::queryAccessibleInterface(&box);
        return description && description->textInterface() != nullptr;
    };
    EXPECT_FALSE(describedWithText()) << "no reader listens";
    QsciScintilla bare;
    bare.show();
    QAccessibleInterface *bareDescription = QAccessible::queryAccessibleInterface(&bare);
    EXPECT_TRUE(bareDescription && bareDescription->textInterface()) << "other QScintilla boxes keep theirs";
    QAccessible::setActive(true);
    EXPECT_TRUE(describedWithText()) << "a reader has started";
    QAccessible::setActive(false);
    EXPECT_FALSE(describedWithText()) << "the reader has gone";
}

// A key typed at the end of a text that fills the box paints the line it changed, not the box.
TEST_F(CodeBoxTest, AKeyRepaintsItsLineOnly)
{
    for (CodeLanguage language : {CodeLanguage::C, CodeLanguage::Makefile}) {
        box.setLanguage(language);
        box.replaceText(QStringLiteral("int f(void)\r\n{\r\n    return 0;\r\n}\r\n").repeated(40));
        box.SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
        box.repaint();
        QApplication::processEvents();
        struct PaintedRects : QObject {
            QList<QRect> rects;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    rects.append(static_cast<QPaintEvent *>(event)->rect());
                return false;
            }
        } painted;
        box.viewport()->installEventFilter(&painted);
        for (Qt::Key key : {Qt::Key_A, Qt::Key_BraceLeft, Qt::Key_Backspace, Qt::Key_Backspace}) {
            QTest::keyClick(&box, key);
            QApplication::processEvents();
        }
        box.viewport()->removeEventFilter(&painted);
        ASSERT_FALSE(painted.rects.isEmpty());
        const int lineHeight = int(box.SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0UL));
        for (const QRect &rect : painted.rects)
            EXPECT_LE(rect.height(), 2 * lineHeight) << "language " << int(language);
    }
}

TEST_F(CodeBoxTest, ALongLineScrollsSidewaysInsteadOfWrapping)
{
    box.replaceText(QString(2000, u'x'));
    QApplication::processEvents();
    EXPECT_EQ(box.lines(), 1);
    EXPECT_EQ(box.wrapMode(), QsciScintilla::WrapNone);
    EXPECT_GT(box.SendScintilla(QsciScintilla::SCI_GETSCROLLWIDTH), box.width());
}

TEST_F(CodeBoxTest, CtrlFFindsAndF3FindsTheNextGoingRoundAtTheEnd)
{
    box.replaceText(QStringLiteral("alpha\r\nBeta one\r\nalpha beta\r\n"));
    QTest::keyClick(&box, Qt::Key_F, Qt::ControlModifier);
    QLineEdit *field = box.findField();
    ASSERT_TRUE(field->isVisible());
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("beta"));
    QTest::keyClick(field, Qt::Key_Return);
    int line = -1, index = -1;
    box.getCursorPosition(&line, &index);
    EXPECT_EQ(box.selectedText(), QStringLiteral("Beta")) << "case is ignored";
    EXPECT_EQ(line, 1);

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(box.hasFocus());
    QTest::keyClick(&box, Qt::Key_F3);
    box.getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    QTest::keyClick(&box, Qt::Key_F3);
    box.getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1) << "round from the end";
}

TEST_F(CodeBoxTest, ColoursFollowThePaletteSoADarkThemeStaysReadable)
{
    QPalette dark = box.palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    box.setPalette(dark);
    QsciLexer *lexer = box.lexer();
    ASSERT_NE(lexer, nullptr);
    for (int style :
         {int(QsciLexerCPP::Default), int(QsciLexerCPP::Keyword), int(QsciLexerCPP::Comment),
          int(QsciLexerCPP::DoubleQuotedString), int(QsciLexerCPP::Number), int(QsciLexerCPP::PreProcessor)}) {
        EXPECT_EQ(lexer->paper(style), QColor(0x20, 0x20, 0x20)) << "style " << style;
        EXPECT_GT(lexer->color(style).lightness(), 150) << "style " << style;
    }
}

// Disabled, the box shows the palette's disabled colours and no highlighting; enabled again, its
// highlighting is back.
TEST_F(CodeBoxTest, ADisabledBoxLooksDisabledAndGetsItsColoursBackWhenEnabled)
{
    QPalette colours = box.palette();
    colours.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf0, 0xf0, 0xf0));
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x70, 0x70));
    box.setPalette(colours);
    QsciLexer *lexer = box.lexer();
    ASSERT_NE(lexer, nullptr);
    const int styles[] = {QsciLexerCPP::Default, QsciLexerCPP::Keyword, QsciLexerCPP::Comment};

    box.setEnabled(false);
    for (int style : styles) {
        EXPECT_EQ(lexer->paper(style), QColor(0xf0, 0xf0, 0xf0)) << "style " << style;
        EXPECT_EQ(lexer->color(style), QColor(0x70, 0x70, 0x70)) << "style " << style;
    }
    box.setEnabled(true);
    EXPECT_EQ(lexer->paper(QsciLexerCPP::Keyword), colours.color(QPalette::Active, QPalette::Base));
    EXPECT_NE(lexer->color(QsciLexerCPP::Keyword), lexer->color(QsciLexerCPP::Default));
}

// The hint shows over the box only while there is nothing to read or type there, and is never
// part of its text.
TEST_F(CodeBoxTest, AHintShowsOverTheEmptyDisabledBoxOnly)
{
    const QString hint = QStringLiteral("Start with File, New Project");
    const struct {
        const char *name;
        bool enabled;
        QString text;
        QString hint;
        bool shown;
    } cases[] = {
        {"disabled and empty", false, {}, hint, true},
        {"enabled and empty", true, {}, hint, false},
        {"disabled with text", false, QStringLiteral("int x;"), hint, false},
        {"disabled with a single line break", false, QStringLiteral("\r\n"), hint, false},
        {"no hint set", false, {}, QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        box.setEmptyHint(c.hint);
        box.setEnabled(c.enabled);
        box.replaceText(c.text);
        ASSERT_NE(box.emptyHint(), nullptr);
        EXPECT_EQ(box.emptyHint()->isVisible(), c.shown);
        EXPECT_EQ(box.heldText(), c.text);
        if (c.shown) {
            EXPECT_EQ(box.emptyHint()->text(), c.hint);
            EXPECT_TRUE(box.viewport()->rect().contains(box.emptyHint()->geometry()));
        }
        box.setEnabled(true);
        box.clear();
    }

    // It follows the box: gone when text arrives or the box is enabled, back when both are undone.
    box.setEmptyHint(hint);
    box.setEnabled(false);
    EXPECT_TRUE(box.emptyHint()->isVisible());
    box.appendText(QStringLiteral("x();"));
    EXPECT_FALSE(box.emptyHint()->isVisible());
    box.clear();
    EXPECT_TRUE(box.emptyHint()->isVisible());
    box.setEnabled(true);
    EXPECT_FALSE(box.emptyHint()->isVisible());
    EXPECT_TRUE(box.heldText().isEmpty());
}

} // namespace
