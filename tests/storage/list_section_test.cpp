// A stored list section read and written: "Count" entries, missing ones empty, but a hostile number
// costs no more than the section's own size; a written list replaces its section alone.
#include "storage/ini_file.h"
#include "storage/list_section.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Must stay the same name as the header spelled out in listIn and in the writing test, or the
// reads would find no section.
const QString Section = QStringLiteral("Main.ListBox1_Items");

// Puts the given lines under the list's header and reads them back. An empty optional means that
// there is no list, which differs from a list of empty entries.
std::optional<QStringList> listIn(const QByteArray &section)
{
    return readList(IniFile::parseBytes("[Main]\r\n[Main.ListBox1_Items]\r\n" + section), Section);
}

TEST(ListSection, CountRulesAndMissingKeys)
{
    const QString one = QStringLiteral("one");
    const std::optional<QStringList> none;
    // The result has as many entries as Count says, but no more than the section's bytes divided
    // by 8, the length of "Item0=" with CR LF. With the huge item number the section has 23 + 18 +
    // 11 + 20 = 72 bytes, so nine entries come back whatever Count claims.
    const struct {
        const char *name;
        const char *section;
        std::optional<QStringList> expected;
    } cases[] = {
        {"zero is no list", "Count=0\r\nItem0=one\r\n", none},
        {"negative is no list", "Count=-1\r\nItem0=one\r\n", none},
        {"not a number is no list", "Count=abc\r\nItem0=one\r\n", none},
        {"missing count is no list", "Item0=one\r\n", none},
        {"beyond an int is no list", "Count=2147483648\r\nItem0=one\r\n", none},
        {"blanks around the count", "Count= 1 \r\nItem0=one\r\n", QStringList{one}},
        // "[Main.ListBox1_Items]" and its two lines: 23 + 20 + 12 bytes hold six entries at most.
        {"largest int, one item: no more entries than the section's bytes hold", "Count=2147483647\r\nItem0=one\r\n",
         QStringList{one, {}, {}, {}, {}, {}}},
        {"ten million, one item", "Count=10000000\r\nItem0=one\r\n", QStringList{one, {}, {}, {}, {}, {}}},
        {"items missing at the end read empty", "Count=3\r\nItem0=one\r\n", QStringList{one, {}, {}}},
        {"a missing item among present ones reads empty", "Count=3\r\nItem0=one\r\nItem1=\r\nItem2=three\r\n",
         QStringList{one, QString(), QStringLiteral("three")}},
        {"items at and beyond the count are left out", "Count=1\r\nItem0=one\r\nItem1=two\r\n", QStringList{one}},
        {"a huge item number sizes nothing", "Count=2147483647\r\nItem0=one\r\nItem2147483646=far\r\n",
         QStringList{one, {}, {}, {}, {}, {}, {}, {}, {}}},
        {"keys not written by us are passed over", "Count=2\r\nItem00=x\r\nItem+1=y\r\nItem0=one\r\n=\r\nno equals\r\n",
         QStringList{one, {}}},
        {"a line without \"=\" is no item", "Count=2\r\nItem0\r\nItem1=b\r\n",
         QStringList{QString(), QStringLiteral("b")}},
        {"items out of order find their places", "Count=3\r\nItem2=c\r\nItem0=a\r\nItem1=b\r\n",
         QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"the first of two equal keys counts, in order or not",
         "Count=3\r\nItem0=a\r\nItem1=b\r\nItem0=x\r\nItem2=c\r\nItem1=y\r\nItem2=z\r\n",
         QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"an item in order after one out of order", "Count=2\r\nItem1=b\r\nItem0=a\r\nItem1=z\r\n",
         QStringList{QStringLiteral("a"), QStringLiteral("b")}},
    };
    // A null and an empty QString compare equal, so these cases do not tell a missing item from
    // one written as "Item1=".
    for (const auto &c : cases)
        EXPECT_EQ(listIn(c.section), c.expected) << c.name;
}

TEST(ListSection, AHundredThousandItemsUnderAHostileCountReadAsTheyAreWithinTheSectionsSize)
{
    // The count is far above the 100000 items that follow, so the size of the result has to come
    // from the bytes present.
    QByteArray section = "Count=2147483647\r\n";
    for (int i = 0; i < 100000; ++i)
        section += "Item" + QByteArray::number(i) + "=n" + QByteArray::number(i) + "\r\n";
    const std::optional<QStringList> items = listIn(section);
    // Stops the test here when there is no list, because the lines below dereference the optional.
    ASSERT_TRUE(items);
    // The items as written, then empty entries up to what the section's bytes could hold.
    ASSERT_GE(items->size(), 100000);
    // The 23 bytes are the header line that listIn adds. The whole section is 1777821 bytes, which
    // allows 222227 entries at most.
    EXPECT_LE(items->size(), (section.size() + 23) / 8);
    EXPECT_EQ(items->at(99999), QStringLiteral("n99999"));
    // Holds only if the list was filled up beyond the written items; at exactly 100000 entries the
    // last would be "n99999".
    EXPECT_EQ(items->constLast(), QString());
}

TEST(ListSection, AWrittenListReplacesItsSectionAndAnEmptyOneLeavesNone)
{
    IniFile file = IniFile::parseBytes("[Foreign]\r\nkeep=1\r\n[Main.ListBox1_Items]\r\nCount=4\r\nItem0=a\r\n"
                                       "Item1=b\r\nItem2=c\r\nItem3=d\r\n[After]\r\nx=1\r\n");
    // Going from four items to one must take Item1 to Item3 out as well as lower the count, and
    // the section must stay between its two neighbours.
    writeList(file, Section, QStringList{QStringLiteral("only")});
    EXPECT_EQ(file.toBytes(), QByteArray("[Foreign]\r\nkeep=1\r\n[Main.ListBox1_Items]\r\nCount=1\r\nItem0=only\r\n"
                                         "[After]\r\nx=1\r\n"));
    // An empty list removes the header too. That agrees with reading, where a count of zero is no
    // list.
    writeList(file, Section, QStringList());
    EXPECT_EQ(file.toBytes(), QByteArray("[Foreign]\r\nkeep=1\r\n[After]\r\nx=1\r\n"));
}

} // namespace
