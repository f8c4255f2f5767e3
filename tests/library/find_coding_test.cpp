/*
 * Drives the find window through the main window's menu item, the query field and the result tree,
 * then checks what the main window shows for the chosen result. The fixture lists two codings and
 * shows the main window before a test begins; a test then opens the window, fills the tree with
 * search() and presses Enter in the tree or in the query field. Searching runs in the background,
 * so rows are read after searching() has turned false. Some tests change files, the catalogue or a
 * main list between these steps, which shows which of them a search or a jump goes by.
 */
#include "library_fixture.h"

#include "library/find_coding_window.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::Literals::StringLiterals;

namespace {

class FindCodingTest : public LibraryTest {
protected:
    FindCodingTest()
    {
        addCoding(u"Basic"_s, u"Draw Line"_s, "void drawLine(void);\r\n", "Draws a line");
        addCoding(u"Graphic"_s, u"sprite"_s, "blit();\r\n", "Moves along a line");
        windows->form(u"MainWindow"_s)->show();
    }

    QAction *menuItem() const { return windows->form(u"MainWindow"_s)->findChild<QAction *>(u"findCodingItem"_s); }
    FindCodingWindow *open() const
    {
        menuItem()->trigger();
        return windows->form(u"MainWindow"_s)->findChild<FindCodingWindow *>();
    }
    QLineEdit *query(FindCodingWindow *window) const { return window->findChild<QLineEdit *>(u"Query"_s); }
    QTreeWidget *results(FindCodingWindow *window) const { return window->findChild<QTreeWidget *>(u"Results"_s); }

    // Types a query in place of the last and waits for its results, each as "type/name: found in".
    QStringList search(FindCodingWindow *window, const QString &text) const
    {
        // Typed keys are added to the text already there, so the last query has to go first.
        query(window)->clear();
        QTest::keyClicks(query(window), text);
        // Waiting runs the event loop, which lets the search finish. After 10 seconds the test is
        // marked as failed, but the rows are still read as they stand.
        EXPECT_TRUE(QTest::qWaitFor([window] { return !window->searching(); }, 10000));
        QStringList rows;
        for (int i = 0; i < results(window)->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = results(window)->topLevelItem(i);
            rows.append(item->text(0) + u'/' + item->text(1) + u": "_s + item->text(2));
        }
        return rows;
    }
    QTabWidget *tabs() const { return control<QTabWidget>("MainWindow", "typeTabs"); }
};

TEST_F(FindCodingTest, MenuItemOpensANonModalWindowOverTheMainWindow)
{
    const QList<QAction *> items = windows->form(u"MainWindow"_s)->findChild<QMenu *>(u"preCodingMenu"_s)->actions();
    ASSERT_EQ(items.constLast(), menuItem());
    EXPECT_EQ(menuItem()->text(), u"&Find Coding..."_s);
    EXPECT_EQ(menuItem()->shortcut(), QKeySequence(u"Ctrl+Shift+F"_s));

    FindCodingWindow *window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), u"Find Coding"_s);
    EXPECT_FALSE(window->isModal());
    // The transient parent is what keeps the window above the main one on the desktop. Window
    // handles exist once a window has been shown, so this check has to follow open().
    EXPECT_EQ(window->windowHandle()->transientParent(), windows->form(u"MainWindow"_s)->windowHandle());
    EXPECT_EQ(open(), window); // one window, shown again

    QTest::keyClick(query(window), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FindCodingTest, EnterOnAResultShowsThatCodingInTheMainWindowAndKeepsTheWindowOpen)
{
    FindCodingWindow *window = open();
    // Case does not matter. "Draw Line" has the word in its name, its code and its description,
    // yet gives a single row, marked as found by name; sprite has it in the description alone, so
    // its row quotes that line.
    EXPECT_EQ(search(window, u"LINE"_s),
              (QStringList{u"Basic/Draw Line: name"_s, u"Graphic/sprite: Moves along a line"_s}));

    results(window)->setFocus();
    results(window)->setCurrentItem(results(window)->topLevelItem(1));
    QTest::keyClick(results(window), Qt::Key_Return);
    EXPECT_EQ(tabs()->currentIndex(), 3);
    EXPECT_EQ(mainList(u"Graphic"_s)->selectedRow(), 0);
    EXPECT_EQ(boxText("MainWindow", "previewBox"), u"blit();\r\n"_s);
    EXPECT_EQ(boxText("MainWindow", "aboutBox"), u"Moves along a line"_s);
    EXPECT_TRUE(window->isVisible());

    // Enter in the query field goes to the current result; an entry already selected is shown
    // again, as it is on disk now.
    writeFile(codePath(u"Graphic"_s, u"sprite"_s), "blit(2);\r\n");
    QTest::keyClick(query(window), Qt::Key_Return);
    EXPECT_EQ(boxText("MainWindow", "previewBox"), u"blit(2);\r\n"_s);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(FindCodingTest, TheNextSearchSeesCodingsAddedAndFilesDeleted)
{
    FindCodingWindow *window = open();
    EXPECT_EQ(search(window, u"circle"_s), QStringList());

    typeFolder(u"Custom"_s);
    control<QLineEdit>("AddCodingWindow", "nameField")->setText(u"Hoop"_s);
    pasteInto("AddCodingWindow", "codeBox", u"draw_circle(r);"_s);
    box("AddCodingWindow", "descriptionBox")->setPlainText(u"A circle"_s);
    // No type is chosen, so the coding is saved under "Custom", as the next result shows.
    click("AddCodingWindow", "saveButton");
    EXPECT_EQ(search(window, u"circle"_s), QStringList{u"Custom/Hoop: A circle"_s});
    // The words are looked for one by one: "circle r)" stands nowhere as a whole, but "circle" and
    // "r)" are both in draw_circle(r); and the row still quotes the description.
    EXPECT_EQ(search(window, u"circle r)"_s), QStringList{u"Custom/Hoop: A circle"_s});

    QFile::remove(codePath(u"Custom"_s, u"Hoop"_s));
    QFile::remove(descriptionPath(u"Custom"_s, u"Hoop"_s));
    // Deleting the files leaves the catalogue entry alone. The text is gone, so "circle" finds
    // nothing, while the name is still listed and "hoop" finds it.
    EXPECT_EQ(search(window, u"circle"_s), QStringList());
    EXPECT_EQ(search(window, u"hoop"_s), QStringList{u"Custom/Hoop: name"_s});

    // Going there reports the missing file as a click in the list does.
    dialogs.answerMessage();
    QTest::keyClick(query(window), Qt::Key_Return);
    expectReport(u"Cannot open file "_s + codePath(u"Custom"_s, u"Hoop"_s));
    // The jump has switched to the "Custom" tab even though the file could not be opened.
    EXPECT_EQ(tabs()->currentIndex(), 1);
}

TEST_F(FindCodingTest, AResultWhoseEntryMovedIsFoundByNameAndAGoneOneIsNotShown)
{
    FindCodingWindow *window = open();
    EXPECT_EQ(search(window, u"line"_s).size(), 2);
    NameList *basic = mainList(u"Basic"_s);
    basic->setItems(QStringList{u"first"_s} + basic->items());
    // No row was picked, so Enter takes the first result. Its coding stood at row 0 during the
    // search and is at row 1 now, so a remembered row would select "first" instead.
    QTest::keyClick(query(window), Qt::Key_Return);
    EXPECT_EQ(mainList(u"Basic"_s)->selectedRow(), 1);
    EXPECT_EQ(boxText("MainWindow", "previewBox"), u"void drawLine(void);\r\n"_s);

    removeEntryAt(mainList(u"Graphic"_s), 0);
    results(window)->setCurrentItem(results(window)->topLevelItem(1));
    QTest::keyClick(results(window), Qt::Key_Return);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    // Going to the removed entry leaves the "Basic" tab in front. The tree is counted when no
    // search is running, and by then the stale row has gone.
    EXPECT_TRUE(QTest::qWaitFor([window] { return !window->searching(); }, 10000));
    EXPECT_EQ(results(window)->topLevelItemCount(), 1);
}

} // namespace
