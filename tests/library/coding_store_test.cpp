/*
 * Checks how a coding's home, type and name become file paths, which names are refused, and how
 * the seven lists tie a position to a list widget and to a section of the settings file. The path
 * and name tests call plain functions with tables of cases. The others change lists through the
 * main window or its catalogue and then look at the widgets or read the settings file from disk;
 * the last one also starts a second window set on the same file.
 */
#include "library_fixture.h"
#include "storage/ini_file.h"
#include "storage/list_section.h"

#include "library/coding_catalog.h"
#include "platform/name_list_model.h"

#include <QLabel>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Nothing is normalised on the way: the home / gives //Source, and blanks around a name stay in
// the file name.
TEST(CodingPaths, JoinHomeTypeAndNameByPlainConcatenation)
{
    struct Case {
        const char *name;
        QString home, type, coding, code;
    };
    const Case cases[] = {
        {"nominal", QStringLiteral("/home/u"), QStringLiteral("Memory"), QStringLiteral("x"),
         QStringLiteral("/home/u/Source/Memory/x.SrcCde")},
        {"root home doubles the separator", QStringLiteral("/"), QStringLiteral("Basic"), QStringLiteral("a"),
         QStringLiteral("//Source/Basic/a.SrcCde")},
        {"nothing trimmed", QStringLiteral("/h"), QStringLiteral("Custom"), QStringLiteral(" spaced "),
         QStringLiteral("/h/Source/Custom/ spaced .SrcCde")},
        {"type text as typed", QStringLiteral("/h"), QStringLiteral("my types"), QStringLiteral("b"),
         QStringLiteral("/h/Source/my types/b.SrcCde")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(codeFilePath(c.home, c.type, c.coding), c.code) << c.name;
        // The description's path is the code's path with an i at the end: x.SrcCde and x.SrcCdei.
        EXPECT_EQ(descriptionFilePath(c.home, c.type, c.coding), c.code + QLatin1Char('i')) << c.name;
    }
}

// A name is refused when codingNameProblem returns a text, and accepted when it returns an empty
// one. Three dots pass because only one or two dots stand for a folder.
TEST(CodingNames, RefusesWhatCouldLeaveTheTypeFolder)
{
    struct Case {
        const char *name;
        QString coding;
        bool refused;
    };
    const Case cases[] = {
        {"nominal", QStringLiteral("beep"), false},
        {"nominal: blanks, dots and letters", QStringLiteral(" my.coding-2 \u00e9"), false},
        {"nominal: dots beyond two", QStringLiteral("..."), false},
        {"robustness: empty", QString(), true},
        {"robustness: dot", QStringLiteral("."), true},
        {"robustness: dot dot", QStringLiteral(".."), true},
        {"robustness: slash", QStringLiteral("../x"), true},
        {"robustness: backslash", QStringLiteral("a\\b"), true},
        {"robustness: tab", QStringLiteral("a\tb"), true},
        {"robustness: line break", QStringLiteral("a\nb"), true},
        {"robustness: DEL", QStringLiteral("a\u007fb"), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!codingNameProblem(c.coding).isEmpty(), c.refused) << c.name;
}

class CodingStoreTest : public LibraryTest {};

// Each type's list is written under the key of its place in the settings file, "ListBox1_Items"
// for Basic to "ListBox7_Items" for Objects, as files already written have them.
TEST_F(CodingStoreTest, EachListIsWrittenUnderTheKeyOfItsPlace)
{
    windows->mainWindow()->show();
    // Each type gets a name of its own, so a list written under another type's key would show up
    // as the wrong name.
    for (int position = 0; position < CodingTypeCount; ++position)
        windows->mainWindow()->catalog().add(position, QStringLiteral("only in ") + codingTypeName(position));
    const IniFile settings = IniFile::read(env.settingsFile());
    for (int position = 0; position < CodingTypeCount; ++position) {
        const std::optional<QStringList> names =
            readList(settings, QStringLiteral("PreCodingLists.ListBox%1_Items").arg(position + 1));
        ASSERT_TRUE(names) << position;
        // The added name is looked for at the end because a list can start with built-in names, as
        // Include does.
        EXPECT_EQ(names->last(), QStringLiteral("only in ") + codingTypeName(position));
        EXPECT_EQ(names->count(QStringLiteral("only in ") + codingTypeName(position)), 1) << position;
    }
}

TEST_F(CodingStoreTest, ListsByPositionAndHomeFolder)
{
    // Compares the widgets themselves: the list found by position must be the same object as the
    // one found by type name.
    for (int position = 0; position < CodingTypeCount; ++position)
        EXPECT_EQ(windows->mainWindow()->codingList(position), mainList(codingTypeName(position)));
    // The valid positions are 0 to 6, so -1 and 7 are the nearest ones outside on either side.
    EXPECT_THROW(windows->mainWindow()->codingList(-1), Error);
    EXPECT_THROW(windows->mainWindow()->codingList(7), Error);
    EXPECT_EQ(windows->mainWindow()->homeFolder(), env.home());

    NameList *list = mainList(QStringLiteral("Basic"));
    // The name a is there twice, so selecting row 2 shows that the selection goes by row and not
    // by the first matching text.
    list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")});
    EXPECT_EQ(list->selectedRow(), -1);
    dialogs.answerMessage(); // selecting shows the coding, whose files are missing
    list->setCurrentRow(2);
    EXPECT_EQ(list->selectedRow(), 2);
    EXPECT_EQ(entryAt(list, 2), QStringLiteral("a"));
    // Three entries fill rows 0 to 2, so row 3 is the first one past the end. The error is caught
    // by hand because its message is checked too.
    try {
        entryAt(list, 3);
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("List index out of bounds"));
    }
}

TEST_F(CodingStoreTest, ChangedListsAreInTheSettingsFileAtOnce)
{
    QWidget *main = windows->form(QStringLiteral("MainWindow"));
    main->show();
    CodingCatalog &catalog = windows->mainWindow()->catalog();
    catalog.add(5, QStringLiteral("\"quoted\""));
    // Removing row 0 moves the rest up, so the loop takes the first name until the count, read
    // anew each time, is 0.
    while (catalog.list(4).count() > 0)
        catalog.remove(4, 0);
    EXPECT_EQ(items(mainList(QStringLiteral("Memory"))), QStringList{QStringLiteral("\"quoted\"")});
    EXPECT_EQ(mainList(QStringLiteral("Include"))->count(), 0);

    const QByteArray settings = readFile(env.settingsFile());
    // The name has quotes of its own, so it is written inside a second pair. Reading takes one
    // pair off, which brings back "quoted" with its quotes.
    EXPECT_TRUE(settings.contains("[PreCodingLists.ListBox6_Items]\r\nCount=1\r\nItem0=\"\"quoted\"\"\r\n"))
        << settings.constData();
    // An emptied list has no section at all, not one with Count=0. The next run therefore finds
    // nothing stored for Include, and the built-in names come back.
    EXPECT_FALSE(settings.contains("ListBox5_Items"));

    // The next run reads them back; the emptied Include list shows its built-in names again.
    windows.reset();
    // The old window set is destroyed by the reset before this one is made; the assignment alone
    // would build the new set while the old one still existed.
    windows = std::make_unique<WindowSet>(dialogs, shell);
    windows->form(QStringLiteral("MainWindow"))->show();
    EXPECT_EQ(items(mainList(QStringLiteral("Memory"))), QStringList{QStringLiteral("\"quoted\"")});
    EXPECT_EQ(items(mainList(QStringLiteral("Include"))), builtInIncludeNames());
}

} // namespace
