#include "storage/ini_file.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

TEST(IniFile, FindsSectionsAndKeysWithoutRegardToCaseAndSplitsAtTheFirstEquals)
{
    const IniFile file = IniFile::parse(u"; note\r\n[Main]\r\nKey=a=b\r\nIndent=\t  code  \r\n\r\n[main.List]\nCount=2\n");
    EXPECT_EQ(file.value(u"MAIN", u"key"), QStringLiteral("a=b"));
    EXPECT_EQ(file.value(u"main", u"Indent"), QStringLiteral("\t  code  "));
    EXPECT_EQ(file.value(u"Main.list", u"COUNT"), QStringLiteral("2"));
    EXPECT_FALSE(file.value(u"Main", u"missing").has_value());
    EXPECT_FALSE(file.value(u"Other", u"Key").has_value());
}

TEST(IniFile, WritingKeepsWhatItDoesNotChange)
{
    IniFile file = IniFile::parse(u"; kept\r\n[Other]\r\nx=1\r\n[Main]\r\nA=old\r\n[Main.List]\r\nItem0=gone\r\n");
    file.setValue(QStringLiteral("main"), QStringLiteral("a"), QStringLiteral("new"));
    file.setValue(QStringLiteral("Main"), QStringLiteral("B"), QStringLiteral("2"));
    file.eraseSection(u"MAIN.list");
    file.setValue(QStringLiteral("Added"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(file.toText(), QStringLiteral("; kept\r\n\r\n[Other]\r\nx=1\r\n\r\n[Main]\r\nA=new\r\nB=2\r\n\r\n[Added]\r\nk=v\r\n"));
    EXPECT_EQ(IniFile::parse(file.toText()).toText(), file.toText());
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
        EXPECT_EQ(unquoteValue(quoteValue(c.value)), c.value) << c.name;
    }
}

} // namespace
