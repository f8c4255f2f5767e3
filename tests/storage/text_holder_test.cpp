#include "storage/text_holder.h"

#include "platform/code_box.h"
#include "platform/errors.h"
#include "support/test_environment.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

struct SplitCase {
    const char *name;
    QString text;
    QStringList lines;
};

TEST(SplitLines, CutsAtEveryKindOfBreak)
{
    const SplitCase cases[] = {
        {"nominal: CR LF", QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {"final break adds no line", QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        {"empty line kept", QStringLiteral("a\r\n\r\n"), {QStringLiteral("a"), QString()}},
        {"lone CR and lone LF",
         QStringLiteral("a\rb\nc"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"LF then CR is two breaks", QStringLiteral("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"ends at NUL",
         QStringLiteral("a\r\nb") + QChar(u'\0') + QStringLiteral("c\r\n"),
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"empty text", QString(), {}},
    };
    for (const SplitCase &c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << c.name;
        // The UTF-8 form cuts the same lines.
        const QByteArray utf8 = c.text.toUtf8();
        QStringList fromUtf8;
        for (QByteArrayView line : splitUtf8Lines(utf8))
            fromUtf8.append(QString::fromUtf8(line));
        EXPECT_EQ(fromUtf8, c.lines) << c.name;
    }
}

enum class Widget { PlainText, Code };

// The rules of a box of code lines hold for both widgets behind a box: the plain-text box and the
// code box.
class TextBoxTest : public ::testing::TestWithParam<Widget> {
protected:
    TestEnvironment env;
    QPlainTextEdit edit;
    CodeBox code{CodeLanguage::C};
    TextBox lines = GetParam() == Widget::Code ? TextBox(&code, TextBoxKind::Code) : TextBox(&edit, TextBoxKind::Code);
    QPlainTextEdit plainEdit;
    TextBox plain{&plainEdit, TextBoxKind::PlainText};
};

TEST_P(TextBoxTest, WholeTextAndLinesFollowTheLineRules)
{
    EXPECT_EQ(lines.text(), QString());
    EXPECT_TRUE(lines.lines().isEmpty());

    lines.setText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(lines.lines(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(lines.text(), QStringLiteral("a\r\nb\r\n"));

    lines.setText(QStringLiteral("a\r\n\r\n"));
    EXPECT_EQ(lines.lines(), QStringList({QStringLiteral("a"), QString()}));

    plain.setText(QStringLiteral("x\ry\nz"));
    EXPECT_EQ(plain.text(), QStringLiteral("x\r\ny\r\nz"));
}

TEST_P(TextBoxTest, AddingStartsANewLineAndEndsWithABreak)
{
    lines.add(QStringLiteral("s"));
    EXPECT_EQ(lines.heldText(), QStringLiteral("s\r\n"));

    lines.clear();
    lines.setText(QStringLiteral("a"));
    lines.clear();
    plain.setText(QStringLiteral("a"));
    plain.add(QStringLiteral("x\r\ny"));
    EXPECT_EQ(plain.heldText(), QStringLiteral("a\r\nx\r\ny"));

    // A whole text added to a box ending with a break leaves one empty line after the block.
    plain.setText(QStringLiteral("a\r\n"));
    plain.add(QStringLiteral("b\r\n"));
    EXPECT_EQ(plain.heldText(), QStringLiteral("a\r\nb\r\n\r\n"));
}

TEST_P(TextBoxTest, SaveWritesTheTextExactlyAndLoadMakesBreaksCrLf)
{
    plain.setText(QStringLiteral("a\r\nb"));
    plain.save(env.path(QStringLiteral("plain.txt")));
    EXPECT_EQ(readFile(env.path(QStringLiteral("plain.txt"))), QByteArray("a\r\nb"));

    // Inside the box every break is CR LF; the file keeps its own.
    const QByteArray mixed("int x;\n\tif (a)\rb;\n\xc2\xa0z\n");
    writeFile(env.path(QStringLiteral("lf.c")), mixed);
    lines.load(env.path(QStringLiteral("lf.c")));
    EXPECT_EQ(lines.heldText(), QStringLiteral("int x;\r\n\tif (a)\r\nb;\r\n\u00a0z\r\n"));
    lines.save(env.path(QStringLiteral("out.c")));
    EXPECT_EQ(readFile(env.path(QStringLiteral("out.c"))), mixed);
}

TEST_P(TextBoxTest, FailedLoadAndSaveKeepBoxAndFile)
{
    lines.setText(QStringLiteral("kept"));
    try {
        lines.load(env.path(QStringLiteral("missing.c")));
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Cannot open file ") + env.path(QStringLiteral("missing.c")));
        EXPECT_EQ(error.detail(), QStringLiteral("No such file or directory"));
    }
    EXPECT_EQ(lines.text(), QStringLiteral("kept\r\n"));

    // A parent that is a regular file fails for root too; a folder as the target likewise. The
    // system's reason comes with the message.
    writeFile(env.path(QStringLiteral("plain")), "x");
    QDir().mkpath(env.path(QStringLiteral("folder")));
    const struct {
        QString path;
        QString reason;
    } unwritable[] = {
        {env.path(QStringLiteral("plain/out.c")), QStringLiteral("Not a directory")},
        {env.path(QStringLiteral("gone/out.c")), QStringLiteral("No such file or directory")},
        {env.path(QStringLiteral("folder")), QStringLiteral("Is a directory")},
    };
    for (const auto &c : unwritable) {
        try {
            lines.save(c.path);
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Cannot create file ") + c.path);
            EXPECT_EQ(error.detail(), c.reason);
        }
    }
}

TEST_P(TextBoxTest, FormattedBoxShowsRtfAsPlainTextAndOtherFilesAsTheyAre)
{
    TextBox formatted(&edit, TextBoxKind::RtfDescription);
    writeFile(
        env.path(QStringLiteral("d.rtf")),
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0 Plays a \\b tone\\b0 .\\par "
        "caf\\'e9\\tab \\u8364?\\par}");
    formatted.load(env.path(QStringLiteral("d.rtf")));
    EXPECT_EQ(formatted.lines(),
              QStringList({QStringLiteral("Plays a tone."), QString::fromUtf8("caf\xc3\xa9\t\xe2\x82\xac")}));

    writeFile(env.path(QStringLiteral("d.txt")), "just text\r\n");
    formatted.load(env.path(QStringLiteral("d.txt")));
    EXPECT_EQ(formatted.text(), QStringLiteral("just text\r\n"));

    // Text taken out of an RTF file in Windows-1252 is new plain text: saved as UTF-8, never refused
    // for a character Windows-1252 cannot hold.
    writeFile(env.path(QStringLiteral("w.rtf")), "{\\rtf1 caf\xE9 \\u8594?}");
    formatted.load(env.path(QStringLiteral("w.rtf")));
    formatted.save(env.path(QStringLiteral("w.txt")));
    EXPECT_EQ(readFile(env.path(QStringLiteral("w.txt"))), QByteArray("caf\xC3\xA9 \xE2\x86\x92"));
}

// Opening and saving a file without an edit writes the bytes it had, in every kind of box; a file
// that is not UTF-8 is read as Windows-1252 and written back so.
TEST_P(TextBoxTest, EveryBoxSavesAFileItOpenedByteForByte)
{
    const struct {
        const char *name;
        QByteArray file;
        QByteArray saved;
    } cases[] = {
        {"nominal: lines with CR LF", "int x;\r\nint y;", "int x;\r\nint y;"},
        {"byte-order mark", "\xEF\xBB\xBFint x;\r\n", "\xEF\xBB\xBFint x;\r\n"},
        {"line separator U+2028",
         "a\xE2\x80\xA8"
         "b\r\n",
         "a\xE2\x80\xA8"
         "b\r\n"},
        {"paragraph separator U+2029",
         "a\xE2\x80\xA9"
         "b",
         "a\xE2\x80\xA9"
         "b"},
        {"noncharacters U+FDD0 and U+FDD1", "\xEF\xB7\x90x\xEF\xB7\x91\r\n\xEF\xB7\x90",
         "\xEF\xB7\x90x\xEF\xB7\x91\r\n\xEF\xB7\x90"},
        {"a character beyond 16 bits before a separator", "\xF0\x9F\x98\x80\xE2\x80\xA9\xF0\x9F\x90\x80",
         "\xF0\x9F\x98\x80\xE2\x80\xA9\xF0\x9F\x90\x80"},
        {"no-break space and tab", "\xC2\xA0\tx\r\n\r\n", "\xC2\xA0\tx\r\n\r\n"},
        {"invalid UTF-8 read as Windows-1252", "caf\xE9 \x80", "caf\xE9 \x80"},
        {"LF only", "a\n\nb\n", "a\n\nb\n"},
        {"CR only", "a\r\rb", "a\r\rb"},
        {"mixed breaks", "a\n\r\r\nb\r", "a\n\r\r\nb\r"},
        {"UTF-16 without mark, LF", QByteArray("a\0\n\0b\0", 6), QByteArray("a\0\n\0b\0", 6)},
        {"UTF-16 with mark, CR", QByteArray("\xFE\xFF\0a\0\r", 6), QByteArray("\xFE\xFF\0a\0\r", 6)},
    };
    const QString in = env.path(QStringLiteral("in.txt"));
    const QString out = env.path(QStringLiteral("out.txt"));
    for (const TextBoxKind kind : {TextBoxKind::Code, TextBoxKind::RtfDescription, TextBoxKind::PlainText}) {
        for (const auto &c : cases) {
            QPlainTextEdit box;
            writeFile(in, c.file);
            TextBox(&box, kind).load(in);
            box.grab(); // laid out and drawn as the user sees it
            TextBox(&box, kind).save(out);
            EXPECT_EQ(readFile(out), c.saved) << c.name << ", box kind " << int(kind);
        }
    }
    // The lines of a box hold those characters too, and give them back.
    writeFile(in, "a\xE2\x80\xA9"
                  "b\r\nc\xEF\xB7\x90");
    lines.load(in);
    EXPECT_EQ(lines.lines(), QStringList({QStringLiteral("a\u2029b"), QStringLiteral("c\uFDD0")}));
    lines.assignLines(lines.lines());
    EXPECT_EQ(lines.lines(), QStringList({QStringLiteral("a\u2029b"), QStringLiteral("c\uFDD0")}));
}

// A file goes back in the encoding it was read in, byte for byte, its byte-order mark not part of the
// text; text that encoding cannot hold is refused without a question to ask, and new text is UTF-8.
TEST_P(TextBoxTest, AFileIsSavedInTheEncodingItWasReadIn)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
    } files[] = {
        {"Windows-1252", "caf\xe9 \x80\r\n\xc3\xa9\r\n", QStringLiteral("caf\u00e9 \u20ac\r\n\u00c3\u00a9\r\n")},
        {"UTF-16 little-endian",
         QByteArray("\xff\xfe"
                    "c\0\xe9\0\xac\x20\r\0\n\0",
                    12),
         QStringLiteral("c\u00e9\u20ac\r\n")},
        {"UTF-16 big-endian", QByteArray("\xfe\xff\0c\0\xe9\xd8\x3d\xde\x00\0\r\0\n", 14),
         QStringLiteral("c\u00e9\U0001f600\r\n")},
        {"UTF-8", "caf\xc3\xa9\r\n", QStringLiteral("caf\u00e9\r\n")},
    };
    const QString in = env.path(QStringLiteral("in.c"));
    const QString out = env.path(QStringLiteral("out.c"));
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        writeFile(in, f.bytes);
        lines.load(in);
        EXPECT_EQ(lines.heldText(), f.text);
        lines.save(out);
        EXPECT_EQ(readFile(out), f.bytes);
    }

    writeFile(in, "caf\xe9\r\n");
    lines.load(in);
    lines.add(QStringLiteral("\u2192"));
    writeFile(out, "old");
    EXPECT_THROW(lines.save(out), Error);
    EXPECT_EQ(readFile(out), QByteArray("old"));
    // New text is the kit's code page where every character fits, else UTF-8 with no one to ask.
    lines.setText(QStringLiteral("caf\u00e9"));
    lines.save(out);
    EXPECT_EQ(readFile(out), QByteArray("caf\xe9\r\n"));
    lines.setText(QStringLiteral("caf\u00e9 \u2192"));
    lines.save(out);
    EXPECT_EQ(readFile(out), QByteArray("caf\xc3\xa9 \xe2\x86\x92\r\n"));
}

// A file that starts with a UTF-16 byte-order mark but is not whole UTF-16 is refused, box and file
// unchanged: read as Windows-1252, its save (a CR before the lone LF) would turn it into whole
// UTF-16, and the next read would show another text.
TEST_P(TextBoxTest, AFileThatIsHalfUtf16IsRefused)
{
    const QString in = env.path(QStringLiteral("half.c"));
    for (const QByteArray &bytes : {QByteArray("\xff\xfe/\0*\0 \0\xac\x20 \n\0", 13), QByteArray("\xfe\xff\0a\0", 5),
                                    QByteArray("\xff\xfe\x00\xdc", 4)}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        writeFile(in, bytes);
        lines.setText(QStringLiteral("kept"));
        const QString held = lines.heldText();
        EXPECT_THROW(lines.load(in), Error);
        EXPECT_EQ(lines.heldText(), held);
        EXPECT_EQ(readFile(in), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Widgets, TextBoxTest, ::testing::Values(Widget::PlainText, Widget::Code),
                         [](const ::testing::TestParamInfo<Widget> &param) {
                             return std::string(param.param == Widget::Code ? "CodeBox" : "PlainTextBox");
                         });

// A code box hands over every character it was given: NUL, line and paragraph separators, and a
// line of a megabyte.
TEST(CodeBoxText, LoadsAndSavesByteForByte)
{
    TestEnvironment env;
    CodeBox code(CodeLanguage::C);
    TextBox box(&code, TextBoxKind::Code);
    const QByteArray cases[] = {
        QByteArray("int a;\r\n\0b\xe2\x80\xa8"
                   "c\xe2\x80\xa9"
                   "d\xc2\xa0\r\n",
                   22),
        QByteArray(1024 * 1024, 'x') + "\xc3\xa9",
    };
    for (const QByteArray &bytes : cases) {
        writeFile(env.path(QStringLiteral("in.c")), bytes);
        box.load(env.path(QStringLiteral("in.c")));
        box.save(env.path(QStringLiteral("out.c")));
        EXPECT_EQ(readFile(env.path(QStringLiteral("out.c"))), bytes) << bytes.size();
    }
}

// ASCII as UTF-16 of either byte order.
QByteArray utf16(QByteArrayView ascii, bool bigEndian)
{
    QByteArray bytes;
    for (const char c : ascii) {
        bytes.append(bigEndian ? '\0' : c);
        bytes.append(bigEndian ? c : '\0');
    }
    return bytes;
}

// Every kind of file opened in a code box as the user has it: saved with no edit it keeps every byte;
// with a line typed at the very start (Ctrl+Home) only that line is new, written in the file's
// encoding with the file's kind of break, after the byte-order mark, which the box does not hold.
TEST(CodeBoxText, ALineTypedAtTheStartIsTheOnlyChangeOfTheFile)
{
    const struct {
        const char *name;
        QByteArray file;
        QByteArray typed;
    } files[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBFint a;\r\n", "\xEF\xBB\xBFint z;\r\nint a;\r\n"},
        {"UTF-16 LE with mark", "\xFF\xFE" + utf16("int a;\r\n", false),
         "\xFF\xFE" + utf16("int z;\r\nint a;\r\n", false)},
        {"UTF-16 BE with mark", "\xFE\xFF" + utf16("int a;\n", true), "\xFE\xFF" + utf16("int z;\nint a;\n", true)},
        {"UTF-16 LE without mark", utf16("int a;\r\n", false), utf16("int z;\r\nint a;\r\n", false)},
        {"UTF-16 BE without mark, LF", utf16("int a;\n", true), utf16("int z;\nint a;\n", true)},
        {"LF only", "int a;\n\nint b;\n", "int z;\nint a;\n\nint b;\n"},
        {"CR only", "int a;\rint b;", "int z;\rint a;\rint b;"},
        {"mixed", "int a;\nint b;\r\nint c;\r", "int z;\r\nint a;\nint b;\r\nint c;\r"},
        {"Windows-1252, LF", "char *s = \"caf\xE9\";\n", "int z;\nchar *s = \"caf\xE9\";\n"},
        {"NUL bytes, mixed breaks",
         QByteArray("\x7f"
                    "ELF\x01\0\0\n\0\r\x02\r\n\0",
                    14),
         QByteArray("int z;\r\n\x7f"
                    "ELF\x01\0\0\n\0\r\x02\r\n\0",
                    22)},
    };
    TestEnvironment env;
    const QString in = env.path(QStringLiteral("in.c"));
    const QString out = env.path(QStringLiteral("out.c"));
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        CodeBox code(CodeLanguage::C);
        TextBox box(&code, TextBoxKind::Code);
        code.show();
        code.setFocus();
        writeFile(in, f.file);
        box.load(in);
        box.save(out);
        EXPECT_EQ(readFile(out), f.file) << "saved with no edit";

        QTest::keyClick(&code, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&code, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(&code, QStringLiteral("int z;"));
        QTest::keyClick(&code, Qt::Key_Return);
        box.save(out);
        EXPECT_EQ(readFile(out), f.typed) << "saved with a line typed";
    }
}

// Made UTF-8 at the user's word, a file of mixed breaks still keeps them, and is asked about once.
TEST(CodeBoxText, AFileOfMixedBreaksMadeUtf8KeepsItsBreaks)
{
    TestEnvironment env;
    ScriptedDialogs dialogs;
    CodeBox code(CodeLanguage::C);
    TextBox box(&code, TextBoxKind::Code);
    const QString path = env.path(QStringLiteral("latin.c"));
    writeFile(path, "caf\xe9\n\r");
    box.load(path);
    code.insertAt(QStringLiteral("\u2192"), 0, 0);
    dialogs.answerMessage(Answer::Yes);
    box.save(path, &dialogs);
    EXPECT_EQ(readFile(path), QByteArray("\xe2\x86\x92"
                                         "caf\xc3\xa9\n\r"));
    code.insertAt(QStringLiteral("x\r\n"), 0, 0);
    box.save(path, &dialogs);
    EXPECT_EQ(readFile(path), QByteArray("x\r\n\xe2\x86\x92"
                                         "caf\xc3\xa9\n\r"));
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace
