// The coding catalogue through its own interface: every change is in the settings file when it
// returns, a failed write keeps the change for the next save, and two catalogues on one file (two
// running copies) keep each other's changes.
#include "library/coding_catalog.h"
#include "library/coding_types.h"
#include "platform/errors.h"
#include "platform/name_list_model.h"
#include "storage/ini_file.h"
#include "storage/write_lock.h"
#include "support/test_environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int Basic = 0;
constexpr int Custom = 1;
constexpr int Include = 4;

class CodingCatalogTest : public ::testing::Test {
protected:
    TestEnvironment env;

    std::unique_ptr<CodingCatalog> catalog() const
    {
        auto made = std::make_unique<CodingCatalog>(env.settingsFile(), env.home());
        made->load();
        return made;
    }
    // The list a type has in the settings file as it is now; nothing when it has no section.
    std::optional<QStringList> stored(int position) const
    {
        const IniFile file = IniFile::parseBytes(readFile(env.settingsFile()));
        const QString section = u"PreCodingLists.ListBox%1_Items"_s.arg(position + 1);
        if (!file.hasSection(section))
            return std::nullopt;
        QStringList names;
        const int count = numberValue(file.value(section, u"Count"));
        for (int item = 0; item < count; ++item)
            names.append(unquoteValue(file.value(section, u"Item%1"_s.arg(item)).value_or(QString())));
        return names;
    }
};

TEST_F(CodingCatalogTest, EachChangeIsInTheFileWhenItReturns)
{
    auto lists = catalog();
    EXPECT_EQ(lists->list(Include).count(), 34);
    EXPECT_EQ(lists->homeFolder(), env.home());

    lists->add(Basic, u"beep"_s);
    lists->add(Basic, u"\"quoted\""_s);
    EXPECT_EQ(stored(Basic), QStringList({u"beep"_s, u"\"quoted\""_s}));
    EXPECT_FALSE(stored(Include)); // only a changed list is written

    lists->add(Include, u"mine"_s);
    ASSERT_TRUE(stored(Include));
    EXPECT_EQ(stored(Include)->size(), 35);
    EXPECT_EQ(stored(Include)->constLast(), u"mine"_s);

    lists->remove(Basic, 0);
    EXPECT_EQ(stored(Basic), QStringList({u"\"quoted\""_s}));
    lists->remove(Basic, 0);
    EXPECT_FALSE(stored(Basic)); // an emptied list leaves no section
    lists->remove(Basic, 0);     // nothing there: nothing happens
    EXPECT_FALSE(lists->hasUnsavedChanges());

    // A new run reads what the last one wrote.
    auto next = catalog();
    EXPECT_EQ(next->list(Basic).count(), 0);
    EXPECT_EQ(next->list(Include).text(34), u"mine"_s);
    EXPECT_THROW(next->list(7), Error);
}

TEST_F(CodingCatalogTest, BytesOutsideTheWrittenListsAreKept)
{
    const QByteArray before = "; kept\r\n[Projectdirectory]\r\nDirectoryEdit1_Text=/projects\r\n\r\n"
                              "[PreCodingLists.ListBox3_Items]\r\nCount=1\r\nItem0=keep\r\n";
    writeFile(env.settingsFile(), before);
    auto lists = catalog();
    lists->add(Basic, u"new"_s);
    const QByteArray after = readFile(env.settingsFile());
    EXPECT_TRUE(after.startsWith(before)) << after.constData();
    EXPECT_EQ(stored(Basic), QStringList({u"new"_s}));
}

// Names are read by the text rules (UTF-8 as it is, anything else as Windows-1252, a byte-order
// mark kept, quotes taken off) and go back in the file's own bytes, quoted only where a value would
// otherwise lose its quotes; a name added in this run is written as UTF-8.
TEST_F(CodingCatalogTest, NamesAreReadByTheTextRulesAndWrittenBackAsRead)
{
    writeFile(env.settingsFile(), "[PreCodingLists.ListBox1_Items]\r\nCount=4\r\nItem0=caf\xE9\r\n"
                                  "Item1=na\xC3\xAFve\r\nItem2=\"  spaced \"\r\nItem3=\xEF\xBB\xBFmarked\r\n");
    auto lists = catalog();
    const QStringList read = {u"caf\u00e9"_s, u"na\u00efve"_s, u"  spaced "_s, u"\ufeffmarked"_s};
    for (int row = 0; row < read.size(); ++row)
        EXPECT_EQ(lists->list(Basic).text(row), read.at(row));
    lists->add(Basic, u"\u00e9t\u00e9"_s);
    const QByteArray after = readFile(env.settingsFile());
    for (const QByteArray &line :
         {QByteArray("Item0=caf\xE9\r\n"), QByteArray("Item1=na\xC3\xAFve\r\n"), QByteArray("Item2=  spaced \r\n"),
          QByteArray("Item3=\xEF\xBB\xBFmarked\r\n"), QByteArray("Item4=\xC3\xA9t\xC3\xA9\r\n")})
        EXPECT_TRUE(after.contains(line)) << line.toStdString() << " in " << after.constData();
}

// A write that fails says why and keeps the change; the next save writes it.
TEST_F(CodingCatalogTest, AFailedWriteKeepsTheChangeForTheNextSave)
{
    auto lists = catalog();
    QDir().mkpath(env.settingsFile()); // a folder where the file should be
    try {
        lists->add(Custom, u"kept"_s);
        ADD_FAILURE() << "the write did not fail";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), u"Unable to write to Vantrel.ini"_s);
        EXPECT_FALSE(error.detail().isEmpty());
    }
    EXPECT_EQ(lists->list(Custom).items(), QStringList({u"kept"_s}));
    EXPECT_TRUE(lists->hasUnsavedChanges());

    QDir(env.settingsFile()).removeRecursively();
    lists->save();
    EXPECT_FALSE(lists->hasUnsavedChanges());
    EXPECT_EQ(stored(Custom), QStringList({u"kept"_s}));
}

// A copy that holds the lock (one that stopped, say) keeps this copy's change unwritten without a
// message or a wait that holds up the window; it is written once the lock is free. A close, which
// must write, waits for it at most once and then says so.
TEST_F(CodingCatalogTest, ALockHeldElsewhereKeepsTheChangeUntilItIsFree)
{
    auto lists = catalog();
    {
        const WriteLock elsewhere(env.settingsFile());
        QElapsedTimer took;
        took.start();
        lists->add(Basic, u"waiting"_s);
        EXPECT_LT(took.elapsed(), 1000) << "the window was held up";
        EXPECT_TRUE(lists->hasUnsavedChanges());
        EXPECT_EQ(lists->list(Basic).items(), QStringList({u"waiting"_s}));
        try {
            lists->save(true);
            ADD_FAILURE() << "written under another copy's lock";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), u"Unable to write to Vantrel.ini"_s);
            EXPECT_EQ(error.detail(), WriteLock::heldElsewhereReason());
        }
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lists->hasUnsavedChanges(); }, 5000));
    EXPECT_EQ(stored(Basic), QStringList({u"waiting"_s}));
}

// Two copies on one file: each save applies its own change to what the other wrote, in the order
// the changes happened, and a removal finds its name where the other copy moved it.
TEST_F(CodingCatalogTest, TwoCopiesKeepEachOthersChanges)
{
    writeFile(env.settingsFile(), "[PreCodingLists.ListBox1_Items]\r\nCount=3\r\nItem0=a\r\nItem1=b\r\nItem2=c\r\n");
    auto first = catalog();
    auto second = catalog();

    first->add(Basic, u"fromFirst"_s);
    second->add(Basic, u"fromSecond"_s);
    EXPECT_EQ(stored(Basic), QStringList({u"a"_s, u"b"_s, u"c"_s, u"fromFirst"_s, u"fromSecond"_s}));
    EXPECT_EQ(second->list(Basic).items(), *stored(Basic));

    second->remove(Basic, 0); // "a"
    first->remove(Basic, 1);  // "b" for the first copy, which still lists "a"
    EXPECT_EQ(stored(Basic), QStringList({u"c"_s, u"fromFirst"_s, u"fromSecond"_s}));

    // Closing writes every list, and loses nothing that the other copy wrote.
    second->add(Custom, u"late"_s);
    first->save(true);
    EXPECT_EQ(stored(Custom), QStringList({u"late"_s}));
    EXPECT_EQ(stored(Include)->size(), 34);
}

// Between its own saves a catalogue follows the file: another copy's change shows and is told.
TEST_F(CodingCatalogTest, FollowsChangesThatAnotherCopyWrites)
{
    auto first = catalog();
    auto second = catalog();
    QSignalSpy told(first.get(), &CodingCatalog::listChanged);
    second->add(Basic, u"elsewhere"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->list(Basic).count() == 1; }, 5000));
    EXPECT_EQ(first->list(Basic).text(0), u"elsewhere"_s);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.constFirst().constFirst().toInt(), Basic);

    // The file replaced again, by a rename, is still followed.
    second->add(Basic, u"again"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->list(Basic).count() == 2; }, 5000));
}

} // namespace
