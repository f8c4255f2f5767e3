/*
 * Checks that INI text can be parsed, queried, edited and written back without disturbing what an
 * edit does not name. Text enters through parse or parseBytes, value looks keys up, and toText or
 * toBytes gives the result back. The edits in between work on the same object in sequence, so the
 * expected output is the sum of all of them. Output is compared whole, which makes a lost blank
 * line or a changed line break fail as surely as a wrong value.
 */
#include "storage/ini_file.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

TEST(IniFile, FindsSectionsAndKeysWithoutRegardToCaseAndSplitsAtTheFirstEquals)
{
    const IniFile file =
        IniFile::parse(u"; note\r\n[Main]\r\nKey=a=b\r\nIndent=\t  code  \r\n\r\n[main.List]\nCount=2\n");
    EXPECT_EQ(file.value(u"MAIN", u"key"), QStringLiteral("a=b"));
    EXPECT_EQ(file.value(u"main", u"Indent"), QStringLiteral("\t  code  "));
    EXPECT_EQ(file.value(u"Main.list", u"COUNT"), QStringLiteral("2"));
    // An absent key and an absent section both give an empty optional, which callers can tell from
    // a key stored with an empty value.
    EXPECT_FALSE(file.value(u"Main", u"missing").has_value());
    EXPECT_FALSE(file.value(u"Other", u"Key").has_value());
}

TEST(IniFile, WritingKeepsWhatItDoesNotChange)
{
    IniFile file = IniFile::parse(u"; kept\r\n[Other]\r\nx=1\r\n[Main]\r\nA=old\r\n[Main.List]\r\nItem0=gone\r\n");
    // The key is matched without regard to case but keeps the spelling of the file: setting "a"
    // turns A=old into A=new.
    file.setValue(QStringLiteral("main"), QStringLiteral("a"), QStringLiteral("new"));
    file.setValue(QStringLiteral("Main"), QStringLiteral("B"), QStringLiteral("2"));
    // Only the section with this whole name goes; [Main] stays although its name is the beginning
    // of this one.
    file.eraseSection(u"MAIN.list");
    file.setValue(QStringLiteral("Added"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(file.value(u"main", u"A"), QStringLiteral("new"));
    EXPECT_EQ(file.toText(),
              QStringLiteral("; kept\r\n[Other]\r\nx=1\r\n[Main]\r\nA=new\r\nB=2\r\n\r\n[Added]\r\nk=v\r\n"));
    EXPECT_EQ(IniFile::parse(file.toText()).toText(), file.toText());
}

// What a save does to a file it did not write: every byte outside the sections it writes stays,
// and its own sections are rewritten where they stand.
TEST(IniFile, SavingLeavesEveryOtherByteAsItWas)
{
    const QByteArray before = "\xEF\xBB\xBF; made by hand\n\n"
                              "[Main]\r\n  Keep = spaced  \r\nA=old\r\nodd line\r\n==abc\r\n\r\n\r\n"
                              "[Main.List]\nItem0=gone\nItem1=gone too\n\n"
                              "[Other]\rx=1\r\r"
                              "[main.list]\r\nItem5=also gone\r\n"
                              "[Other]\r\ny=2\r\n\t\r\n"
                              "[Empty]\r\n"
                              "[Gone]\r\nz=3\r\n"
                              "tail without a break";
    IniFile file = IniFile::parseBytes(before);
    EXPECT_EQ(file.toBytes(), before) << "an unchanged file is written back byte for byte";

    file.setValue(QStringLiteral("MAIN"), QStringLiteral("a"), QStringLiteral("new"));
    // A new key goes after the section's last line that is not blank, here ==abc, so the two blank
    // lines still separate it from the next header.
    file.setValue(QStringLiteral("Main"), QStringLiteral("Added"), QStringLiteral("1"));
    // The first [Main.List] keeps its header, its LF and the blank line after it; only its entries
    // are exchanged. The later [main.list] is removed whole, since a repeated section reads as one
    // and its Item5 would otherwise reappear in the list.
    file.replaceSectionLines(QStringLiteral("Main.List"), "Count=1\r\nItem0=only\r\n");
    // The erased section reaches to the end of the file, so the last line without a break goes
    // with it.
    file.eraseSection(u"gone");
    file.setValue(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(file.toBytes(),
              QByteArray("\xEF\xBB\xBF; made by hand\n\n"
                         "[Main]\r\n  Keep = spaced  \r\nA=new\r\nodd line\r\n==abc\r\nAdded=1\r\n\r\n\r\n"
                         "[Main.List]\nCount=1\r\nItem0=only\r\n\n"
                         "[Other]\rx=1\r\r"
                         "[Other]\r\ny=2\r\n\t\r\n"
                         "[Empty]\r\n"
                         "\r\n[New]\r\nk=v\r\n"));

    const IniFile read = IniFile::parseBytes(file.toBytes());
    // Blanks around the key are dropped, but the value is everything after the equals sign, its
    // leading and trailing blanks included.
    EXPECT_EQ(read.value(u"main", u"keep"), QStringLiteral(" spaced  "));
    EXPECT_EQ(read.value(u"Other", u"y"), QStringLiteral("2")) << "a repeated section reads as one";
    EXPECT_EQ(read.value(u"Main.List", u"Item0"), QStringLiteral("only"));
    EXPECT_FALSE(read.value(u"Main.List", u"Item5").has_value());
}

TEST(IniFile, ReadsOddFilesWithoutLosingTheirBytes)
{
    const struct {
        const char *name;
        // Bytes with a NUL inside need their length given, 5 + 7 + 2 = 14 here, because a plain
        // literal would end at the first NUL.
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"no sections", "just words\r\nand more"},
        {"NUL bytes", QByteArray("[A]\r\nk=a\0b\r\n\0\0", 14)},
        {"invalid UTF-8", "[A]\r\nk=caf\xe9\r\n\xff\xfe"},
        {"unclosed header", "[A\r\nk=1"},
        {"keys without =", "[A]\r\nk\r\n=\r\n= =\r\n"},
    };
    for (const auto &c : cases) {
        IniFile file = IniFile::parseBytes(c.bytes);
        EXPECT_EQ(file.toBytes(), c.bytes) << c.name;
        file.setValue(QStringLiteral("Z"), QStringLiteral("k"), QStringLiteral("v"));
        EXPECT_TRUE(file.toBytes().startsWith(c.bytes)) << c.name;
        // Several cases end without a line break. The new header must still start a line of its
        // own, or [Z] would be joined to "and more" and not be found.
        EXPECT_EQ(IniFile::parseBytes(file.toBytes()).value(u"Z", u"k"), QStringLiteral("v")) << c.name;
    }
    EXPECT_EQ(IniFile::parseBytes("[A]\r\nk=caf\xe9\r\n").value(u"A", u"k"), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(IniFile::parseBytes("[A\r\nk=1").value(u"A", u"k"), QStringLiteral("1"));
}

TEST(IniFile, QuotesRoundTripEveryValue)
{
    const struct {
        const char *name;
        QString value;
        QString written;
    } cases[] = {
        {"nominal: plain", QStringLiteral("beep"), QStringLiteral("beep")},
        {"double quotes at both ends", QStringLiteral("\"loud\""), QStringLiteral("\"\"loud\"\"")},
        {"apostrophes at both ends", QStringLiteral("'a'"), QStringLiteral("\"'a'\"")},
        {"a single double quote", QStringLiteral("\""), QStringLiteral("\"\"\"")},
        {"quote at one end only", QStringLiteral("\"a"), QStringLiteral("\"a")},
        {"mixed quotes", QStringLiteral("\"a'"), QStringLiteral("\"a'")},
        {"empty", QString(), QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(quoteValue(c.value), c.written) << c.name;
        // A value whose two ends are the same quote gets one more pair of double quotes, and
        // reading takes one pair off: 'a' is stored as "'a'" and comes back with its apostrophes.
        // A lone double quote counts as both ends.
        EXPECT_EQ(unquoteValue(quoteValue(c.value)), c.value) << c.name;
    }
}

} // namespace
