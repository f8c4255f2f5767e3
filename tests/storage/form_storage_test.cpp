/*
 * Checks how TFormStorage keeps a window's placement and chosen control properties in an ini file.
 * Some tests fill the controls, call SaveStoredState and look at the file; others write the file
 * byte by byte, call RestoreStoredState and look at the controls. Section Main holds the placement
 * and single values such as Edit1_Text, while a list has a section of its own, such as
 * Main.ListBox1_Items, with Count and Item0 onwards. The file is the only link between a save and
 * a restore, so a test can save from one window and restore into another.
 */
#include "storage/form_storage.h"

#include "platform/form.h"
#include "platform/forms.h"
#include "storage/ini_file.h"
#include "storage/text_holder.h"
#include "support/test_environment.h"

#include "platform/name_list.h"
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// A window with one control of each stored kind.
class StoredWindow : public Form {
public:
    explicit StoredWindow(Forms &forms)
        : Form(forms, {QStringLiteral("TStored"), QStringLiteral("Stored"), QSize(200, 100), FormBorder::Dialog, false})
    {
        // The object names tie the controls to StoredProps and to the file: "ListBox1.Items" is
        // kept under ListBox1_Items. Renaming one here breaks the link to its entry.
        list->setObjectName(QStringLiteral("ListBox1"));
        lines->setObjectName(QStringLiteral("RichEdit1"));
        edit->setObjectName(QStringLiteral("Edit1"));
        storage.IniSection = QStringLiteral("Main");
        // Blanks around the parts of an entry do not count, so the second one still finds
        // RichEdit1. The last names a control the window does not have and must be passed over
        // without an error.
        storage.StoredProps = {QStringLiteral("ListBox1.Items"), QStringLiteral(" RichEdit1 . Lines "),
                               QStringLiteral("Edit1.Text"), QStringLiteral("Nothing.Text")};
        // Storage that is not active still saves and restores when called directly, which is how
        // the tests drive it.
        storage.setActive(false);
    }
    NameList *list = new NameList(this);
    QPlainTextEdit *lines = new QPlainTextEdit(this);
    QLineEdit *edit = new QLineEdit(this);
    // A member by value, declared last: it is destroyed before the base class deletes the child
    // controls it works on.
    TFormStorage storage{this, forms().dialogs()};
};

class FormStorageTest : public ::testing::Test {
protected:
    // The order of these members matters: forms is built on dialogs and shell, window on forms,
    // and file on env. They are destroyed in reverse, so the window goes before what it refers to.
    TestEnvironment env;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    Forms forms{dialogs, shell};
    StoredWindow window{forms};
    QString file = env.path(QStringLiteral("state.ini"));

    void SetUp() override { window.storage.IniFileName = file; }
    // Decoding as UTF-8 turns other bytes into replacement characters, so a test that cares about
    // the exact bytes reads the file itself.
    IniFile written() const { return IniFile::parse(QString::fromUtf8(readFile(file))); }
};

TEST_F(FormStorageTest, SaveWritesPlacementTextAndListsThatReadBackUnchanged)
{
    // Each item has something a careless ini reader would lose or misread: outer quotes, an equals
    // sign, leading blanks.
    window.list->addItems({QStringLiteral("\"quoted\""), QStringLiteral("a=b"), QStringLiteral("  indented")});
    window.lines->setPlainText(QStringLiteral("\tint x;\n[x]"));
    window.edit->setText(QStringLiteral("  name  "));
    window.storage.SaveStoredState();

    const IniFile ini = written();
    const QSize screen = window.screen()->geometry().size();
    const QString suffix = QStringLiteral("(%1x%2)").arg(screen.width()).arg(screen.height());
    EXPECT_EQ(ini.value(u"Main", u"FormVersion"), QStringLiteral("0"));
    EXPECT_EQ(ini.value(u"Main", u"Visible"), QStringLiteral("0"));
    // The position is written under two keys with the same value, one plain and one with the
    // screen size, such as NormPos(1920x1080).
    EXPECT_EQ(ini.value(u"Main", QString(QStringLiteral("NormPos") + suffix)), ini.value(u"Main", u"NormPos"));
    // The text of a line edit is stored without its outer blanks, unlike a list item, which keeps
    // them.
    EXPECT_EQ(ini.value(u"Main", u"Edit1_Text"), QStringLiteral("name"));
    EXPECT_EQ(ini.value(u"Main.ListBox1_Items", u"Count"), QStringLiteral("3"));
    // Reading takes off one pair of quotes, so an item that has its own is written with a second
    // pair around it.
    EXPECT_EQ(ini.value(u"Main.ListBox1_Items", u"Item0"), QStringLiteral("\"\"quoted\"\""));
    EXPECT_EQ(ini.value(u"Main.RichEdit1_Lines", u"Item0"), QStringLiteral("\tint x;"));
    EXPECT_FALSE(ini.hasSection(u"Main.Nothing_Text"));

    // A second window starts with empty controls, so whatever it shows after the restore came from
    // the file.
    StoredWindow other(forms);
    other.storage.IniFileName = file;
    other.storage.RestoreStoredState();
    EXPECT_EQ(other.list->count(), 3);
    EXPECT_EQ(other.list->text(0), QStringLiteral("\"quoted\""));
    EXPECT_EQ(other.list->text(2), QStringLiteral("  indented"));
    // Each stored line comes back with a line end, so the text gains one after its last line.
    EXPECT_EQ(other.lines->toPlainText(), QStringLiteral("\tint x;\n[x]\n"));
    EXPECT_EQ(other.edit->text(), QStringLiteral("name"));
}

// A list box's items are read by the text rules (UTF-8 as it is, anything else as Windows-1252, a
// byte-order mark kept, quotes taken off) and saved again as UTF-8, quoted only where a value
// would otherwise lose its quotes.
// A name written by a Windows installation goes back in its own bytes; a name added since is UTF-8.
TEST_F(FormStorageTest, ListItemsAreReadByTheTextRulesAndSavedAsTheyWereRead)
{
    // The encoding is settled for each value, not for the file: a lone E9 is not valid UTF-8 and
    // is read as Windows-1252, while C3 AF in the next line is valid and gives one letter.
    writeFile(file, "[Main.ListBox1_Items]\r\nCount=4\r\nItem0=caf\xE9\r\nItem1=na\xC3\xAFve\r\n"
                    "Item2=\"  spaced \"\r\nItem3=\xEF\xBB\xBFmarked\r\n");
    window.storage.RestoreStoredState();
    EXPECT_EQ(window.list->items(), (QStringList{u"caf\u00e9"_s, u"na\u00efve"_s, u"  spaced "_s, u"\ufeffmarked"_s}));

    window.list->addItem(u"\u00e9t\u00e9"_s);
    window.storage.SaveStoredState();
    const QByteArray saved = readFile(file);
    // The same letter is saved in two ways: Item0 keeps its single byte E9, while the new Item4
    // has C3 A9. Item2 loses the quotes it was read with, since its blanks survive without them.
    for (const QByteArray &line : {QByteArray("Item0=caf\xE9\r\n"), QByteArray("Item1=na\xC3\xAFve\r\n"),
                                   QByteArray("Item2=  spaced \r\n"), QByteArray("Item3=\xEF\xBB\xBFmarked\r\n"),
                                   QByteArray("Item4=\xC3\xA9t\xC3\xA9\r\n")})
        EXPECT_TRUE(saved.contains(line)) << line.toStdString();
}

// A list holds at most the items its section really has: "Count" sizes nothing, so a hostile number
// costs no more than the file's own size.
TEST_F(FormStorageTest, ListCountRulesAndMissingKeys)
{
    const QString kept = QStringLiteral("kept");
    const QString one = QStringLiteral("one");
    // Count must be a number from 1 to 2147483647, or the list stays as it was. Below that it is
    // only an upper bound: a Count of 3 with Item0 alone gives one item, and the huge item number
    // gives three entries, not two thousand million. An item key has to be written just as Save
    // writes it, so Item00 and Item+1 are no items.
    const struct {
        const char *name;
        const char *section;
        QStringList expected;
    } cases[] = {
        {"zero keeps the list", "Count=0\r\nItem0=one\r\n", {kept}},
        {"negative keeps the list", "Count=-1\r\nItem0=one\r\n", {kept}},
        {"not a number keeps the list", "Count=abc\r\nItem0=one\r\n", {kept}},
        {"missing count keeps the list", "Item0=one\r\n", {kept}},
        {"beyond an int keeps the list", "Count=2147483648\r\nItem0=one\r\n", {kept}},
        {"blanks around the count", "Count= 1 \r\nItem0=one\r\n", {one}},
        {"largest int, one item", "Count=2147483647\r\nItem0=one\r\n", {one}},
        {"ten million, one item", "Count=10000000\r\nItem0=one\r\n", {one}},
        {"items missing at the end are not made up", "Count=3\r\nItem0=one\r\n", {one}},
        {"a missing item among present ones reads empty",
         "Count=3\r\nItem0=one\r\nItem1=\r\nItem2=three\r\n",
         {one, QString(), QStringLiteral("three")}},
        {"items at and beyond the count are left out", "Count=1\r\nItem0=one\r\nItem1=two\r\n", {one}},
        {"a huge item number sizes nothing",
         "Count=2147483647\r\nItem0=one\r\nItem2147483646=far\r\n",
         {one, QString(), QString()}},
        {"keys not written by us are passed over",
         "Count=2\r\nItem00=x\r\nItem+1=y\r\nItem0=one\r\n=\r\nno equals\r\n",
         {one}},
        {"a line without \"=\" is no item", "Count=2\r\nItem0\r\nItem1=b\r\n", {QString(), QStringLiteral("b")}},
        {"items out of order find their places",
         "Count=3\r\nItem2=c\r\nItem0=a\r\nItem1=b\r\n",
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"the first of two equal keys counts, in order or not",
         "Count=3\r\nItem0=a\r\nItem1=b\r\nItem0=x\r\nItem2=c\r\nItem1=y\r\nItem2=z\r\n",
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"an item in order after one out of order",
         "Count=2\r\nItem1=b\r\nItem0=a\r\nItem1=z\r\n",
         {QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const auto &c : cases) {
        writeFile(file, QByteArray("[Main]\r\n[Main.ListBox1_Items]\r\n") + c.section);
        window.list->clear();
        // An item already in the list tells a list left alone from one replaced by nothing.
        window.list->addItem(kept);
        window.edit->setText(QStringLiteral(" own text "));
        window.storage.RestoreStoredState();
        EXPECT_EQ(window.list->items(), c.expected) << c.name;
        // The file has no Edit1_Text, so the control keeps its own text, but that too loses its
        // outer blanks.
        EXPECT_EQ(window.edit->text(), QStringLiteral("own text")) << c.name;
    }
}

TEST_F(FormStorageTest, AHundredThousandItemsUnderAHostileCountLoadAsTheyAre)
{
    QByteArray section = "[Main.ListBox1_Items]\r\nCount=2147483647\r\n";
    // Enough items to make a slow lookup felt: searching the section from its start for each one
    // would take about five thousand million key comparisons.
    for (int i = 0; i < 100000; ++i)
        section += "Item" + QByteArray::number(i) + "=n" + QByteArray::number(i) + "\r\n";
    writeFile(file, section);
    window.storage.RestoreStoredState();
    // An assertion, so that a shorter list ends the test before item 99999 is asked for.
    ASSERT_EQ(window.list->count(), 100000);
    EXPECT_EQ(window.list->text(99999), QStringLiteral("n99999"));
}

TEST_F(FormStorageTest, SavingReplacesListsAndKeepsOtherSections)
{
    // The old list is longer than the new one, so Item1 to Item3 would stay behind if Save only
    // wrote over the keys it needs. Foreign and Mine belong to nobody here and must survive.
    writeFile(file, "[Foreign]\r\nkeep=1\r\n[Main]\r\nEdit1_Text=old\r\nMine=2\r\n"
                    "[Main.ListBox1_Items]\r\nCount=4\r\nItem0=a\r\nItem1=b\r\nItem2=c\r\nItem3=d\r\n"
                    "[Main.RichEdit1_Lines]\r\nCount=1\r\nItem0=x\r\n");
    window.list->addItem(QStringLiteral("only"));
    window.storage.SaveStoredState();
    window.storage.SaveStoredState(); // twice: still one copy of every entry
    const QString text = QString::fromUtf8(readFile(file));
    const IniFile ini = IniFile::parse(text);
    EXPECT_EQ(ini.value(u"Foreign", u"keep"), QStringLiteral("1"));
    EXPECT_EQ(ini.value(u"Main", u"Mine"), QStringLiteral("2"));
    EXPECT_EQ(ini.value(u"Main.ListBox1_Items", u"Count"), QStringLiteral("1"));
    EXPECT_FALSE(ini.value(u"Main.ListBox1_Items", u"Item1").has_value());
    EXPECT_FALSE(ini.hasSection(u"Main.RichEdit1_Lines")); // an empty box leaves no section
    // Counted in the raw text, because looking up a key gives one value even if the entry is there
    // twice.
    EXPECT_EQ(text.count(QStringLiteral("FormVersion=")), 1);
}

TEST_F(FormStorageTest, UnwritableFileRaisesUnableToWriteAndLeavesItWhole)
{
    // A regular file stands where the path needs a folder. That fails for root as well, which a
    // folder without write permission would not.
    writeFile(env.path(QStringLiteral("plain")), "x");
    window.storage.IniFileName = env.path(QStringLiteral("plain/state.ini"));
    try {
        window.storage.SaveStoredState();
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unable to write to ") + window.storage.IniFileName);
    }
    EXPECT_FALSE(window.storage.saved());
}

TEST_F(FormStorageTest, VersionBelowOursRestoresNothing)
{
    // Save writes version 0, so -1 counts as older and the stored text is not taken over. The
    // restore still counts as done.
    writeFile(file, "[Main]\r\nFormVersion=-1\r\nEdit1_Text=new\r\n");
    window.edit->setText(QStringLiteral("old"));
    window.storage.RestoreStoredState();
    EXPECT_EQ(window.edit->text(), QStringLiteral("old"));
    EXPECT_TRUE(window.storage.restored());
}

TEST_F(FormStorageTest, PlacementMovesOnlyAtEqualDensityAndStopsCentring)
{
    const QSize screen = window.screen()->geometry().size();
    const int ppi = qRound(window.screen()->logicalDotsPerInch());
    const QByteArray suffix = QStringLiteral("(%1x%2)").arg(screen.width()).arg(screen.height()).toUtf8();
    const QSize size = window.size();
    window.storage.Options = PlacementOptions(fpState) | fpPosition;

    // The stored density is one off the screen's, so the position is ignored: the window stays
    // where it was moved to and still centres when shown.
    writeFile(file,
              "[Main]\r\nPixelsPerInch=" + QByteArray::number(ppi + 1) + "\r\nNormPos" + suffix + "=10,20,500,400\r\n");
    window.move(3, 4);
    window.storage.RestoreStoredState();
    EXPECT_EQ(window.pos(), QPoint(3, 4));
    EXPECT_TRUE(window.centresOnShow());

    // With equal density the first two numbers become the position, and the window no longer
    // centres itself on showing. ShowCmd 3 maximises it.
    writeFile(file, "[Main]\r\nShowCmd=3\r\nPixelsPerInch=" + QByteArray::number(ppi) + "\r\nNormPos" + suffix +
                        "=10,20,500,400\r\n");
    window.storage.RestoreStoredState();
    EXPECT_EQ(window.pos(), QPoint(10, 20));
    EXPECT_EQ(window.size(), size); // a dialog keeps its own size
    EXPECT_FALSE(window.centresOnShow());
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized));

    // A ShowCmd that is not known gives a normal window. The step before left it maximised, so the
    // change can be seen.
    writeFile(file, "[Main]\r\nShowCmd=42\r\n");
    window.storage.RestoreStoredState();
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
}

TEST_F(FormStorageTest, ARestoredPlaceKeepsTheWindowWhollyOnTheScreen)
{
    const QRect area = window.screen()->availableGeometry();
    const int ppi = qRound(window.screen()->logicalDotsPerInch());
    window.storage.Options = PlacementOptions(fpPosition);
    // Places beyond the screen on either side, and numbers at the ends of the int range:
    // 2147483647 less -2147483648 does not fit in an int, so plain subtraction would overflow.
    const char *places[] = {"100000,100000,100500,100400", "-2147483648,-2147483648,2147483647,2147483647",
                            "-50,-60,400,300", "2147483000,5,2147483647,300"};
    for (const char *place : places) {
        writeFile(file, "[Main]\r\nPixelsPerInch=" + QByteArray::number(ppi) + "\r\nNormPos=" + place + "\r\n");
        window.storage.RestoreStoredState();
        // pos() includes the window frame but size() does not, so the frame is added to check the
        // whole outline and not just the inside.
        const QRect outer(window.pos(), window.size() + WindowFrame);
        EXPECT_TRUE(area.contains(outer)) << place << " put the window at " << outer.x() << "," << outer.y();
    }
}

} // namespace
