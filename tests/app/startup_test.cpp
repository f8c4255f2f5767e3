/*
 * Checks the state in which the program's windows come up: captions, sizes, menus, shortcuts,
 * window types and the set-up of their text boxes. The tests work on the window set held by the
 * base fixture, where form() finds a window by its object name and makes it if need be, and
 * control() finds a widget or action inside one. Since asking for a window makes it, the test of
 * what exists at start-up looks at Qt's own list of top-level widgets instead. Tests that read
 * visibility, native window handles or default buttons show the window first, as Qt settles these
 * when a window is shown.
 */
#include "app/main_window.h"
#include "app/window_set.h"
#include "library/add_coding_window.h"
#include "library/coding_types.h"
#include "platform/code_box.h"
#include "support/window_set_test.h"

#include <Qsci/qscilexer.h>

#include "platform/name_list.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The program's windows, the main window first.
const char *const WindowNames[] = {"MainWindow",        "AddCodingWindow",  "RemoveCodingWindow", "ProgramInfoWindow",
                                   "NewProjectWindow",  "SaveFileWindow",   "EditFileWindow",     "OpenProjectWindow",
                                   "LoadPackageWindow", "MakePackageWindow"};

class StartupTest : public WindowSetTest {
protected:
    // The template argument is the class the test expects the control to have, as in
    // main<QAction>("makeItem"), so the caller can use that class's methods without a cast.
    template <class T>
    T *main(const char *name) const
    {
        return windows->control<T>(QStringLiteral("MainWindow"), QString::fromLatin1(name));
    }
};

TEST_F(StartupTest, TenWindowsWithTheirCaptionsAndOnlyTheMainWindowShown)
{
    // Entry n is the caption of WindowNames[n]. The two arrays are matched by index alone, so a
    // window added to or moved in one must be added or moved at the same place in the other.
    const char *captions[] = {"Vantrel!!!",
                              "Add Pre Coding",
                              "Remove Pre Coding/Make Package",
                              "Setup root.inf",
                              "Setup a new project",
                              "Save File",
                              "Edit a file",
                              "OpenFile",
                              "Load Precoding Package",
                              "Make a Coding Package"};
    windows->mainWindow()->show();
    // Asking for the nine other windows makes them here, so this also checks that making a window
    // does not show it. Index 0 is the main window, shown just above.
    for (int n = 0; n < 10; ++n) {
        QWidget *form = windows->form(QString::fromLatin1(WindowNames[n]));
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(captions[n]));
        EXPECT_EQ(form->isVisible(), n == 0) << WindowNames[n];
    }
    // The client area spans the main window from edge to edge, so its width and the window's own
    // width are both 816.
    EXPECT_EQ(windows->control<QWidget>(QStringLiteral("MainWindow"), QStringLiteral("ClientArea"))->size(),
              QSize(816, 528));
    EXPECT_EQ(windows->mainWindow()->width(), 816);
}

// Start-up makes the main window alone; another window is made when first asked for, once, and a
// window that asks for another while it works finds it made on the spot.
TEST_F(StartupTest, OnlyTheMainWindowIsMadeAtStartTheOthersWhenFirstAskedFor)
{
    // Lists the windows that exist, hidden ones included, without making one as form() would. The
    // name ending leaves out other top-level widgets that Qt may hold, and the names are sorted
    // because Qt promises no order for them.
    const auto madeWindows = [] {
        QStringList names;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName().endsWith(QLatin1String("Window")))
                names.append(widget->objectName());
        names.sort();
        return names;
    };
    windows->mainWindow()->show();
    EXPECT_EQ(madeWindows(), QStringList{QStringLiteral("MainWindow")});

    // The window is asked for twice by name and once by type, and the pointers are compared: a
    // second window of the same kind would have another address even if it looked the same.
    QWidget *first = windows->form(QStringLiteral("AddCodingWindow"));
    EXPECT_EQ(windows->form(QStringLiteral("AddCodingWindow")), first);
    EXPECT_EQ(&windows->window<AddCodingWindow>(), first);
    // "Install From Package" in the add window shows the load window, not made until now.
    first->show();
    windows->control<QPushButton>(QStringLiteral("AddCodingWindow"), QStringLiteral("installButton"))->click();
    // Visibility is what shows that the click worked. form() would make a load window that was not
    // there yet, but a window made that way stays hidden.
    EXPECT_TRUE(windows->form(QStringLiteral("LoadPackageWindow"))->isVisible());
    EXPECT_EQ(madeWindows(), (QStringList{QStringLiteral("AddCodingWindow"), QStringLiteral("LoadPackageWindow"),
                                          QStringLiteral("MainWindow")}));
}

TEST_F(StartupTest, MainWindowCannotBeResizedOrMaximised)
{
    QWidget *window = windows->mainWindow();
    window->show();
    // Taken after show(), when the layout has given the window its final size. With minimum and
    // maximum both equal to it, Qt clamps the later resize to 900 by 700 back to this size.
    const QSize size = window->size();
    EXPECT_EQ(window->minimumSize(), size);
    EXPECT_EQ(window->maximumSize(), size);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    window->resize(900, 700);
    EXPECT_EQ(window->size(), size);
}

TEST_F(StartupTest, MainWindowStartsOnCybikoWithEditorDisabledAndHomeCaptured)
{
    EXPECT_EQ(windows->mainWindow()->homeFolder(), env.home());
    EXPECT_FALSE(main<CodeBox>("editor")->isEnabled());
    windows->mainWindow()->show();
    // The empty editor says where to begin, over its text area, not in its text.
    ASSERT_NE(main<CodeBox>("editor")->emptyHint(), nullptr);
    EXPECT_TRUE(main<CodeBox>("editor")->emptyHint()->isVisible());
    EXPECT_EQ(main<CodeBox>("editor")->emptyHint()->text(),
              QStringLiteral("Start with File, New Project or File, Open a Project"));
    EXPECT_TRUE(main<CodeBox>("editor")->isEmpty());
    EXPECT_FALSE(main<QAction>("openCFileItem")->isEnabled());
    EXPECT_FALSE(main<QAction>("makeItem")->isEnabled());
    auto *tabs = main<QTabWidget>("typeTabs");
    ASSERT_EQ(tabs->count(), 7);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Cybiko"));
    // The tabs and the coding lists share one index, 0 to 6. Index 4 alone starts with entries,
    // the 34 built-in ones, and the last of them, at index 33, is read from the list widget below.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tabs->tabText(i), codingTypeNames().at(i));
        EXPECT_EQ(windows->mainWindow()->codingList(i)->count(), i == 4 ? 34 : 0);
    }
    EXPECT_EQ(main<NameList>("includeList")->text(33), QStringLiteral("vibrator"));

    // The working folder changing later does not move the library's root.
    QDir(env.root()).mkpath(QStringLiteral("elsewhere"));
    QDir::setCurrent(env.path(QStringLiteral("elsewhere")));
    EXPECT_EQ(windows->mainWindow()->homeFolder(), env.home());
}

// The menus are walked in the order of their actions and flattened into one list of items, with
// "-" for a separator. Nothing marks where one menu ends, so "E&xit" of the File menu is followed
// directly by "&makefile" of the Edit menu. An item that has a shortcut is noted a second time
// with its keys, so changing such an item's caption means changing both expected strings.
TEST_F(StartupTest, MenusHaveTheirItemsInOrderWithMnemonicsAndTheUsualShortcuts)
{
    auto *bar = main<QMenuBar>("menuBar");
    QStringList menus;
    QStringList items;
    QStringList shortcuts;
    for (QAction *menuAction : bar->actions()) {
        menus << menuAction->text();
        for (QAction *item : menuAction->menu()->actions()) {
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
            // toString() gives the portable form of the keys, such as "Ctrl+Shift+S", which does
            // not depend on the language of the desktop.
            if (!item->shortcut().isEmpty())
                shortcuts << item->text() + QLatin1Char('=') + item->shortcut().toString();
        }
    }
    // The captions as the user reads them; "&" marks the letter that opens the menu or item.
    EXPECT_EQ(menus.join(u'|'), QStringLiteral("&File|&Edit|&Search|&Pre Coding|&Build|&Help"));
    EXPECT_EQ(items.join(u'|'),
              QStringLiteral("&New Project|-|New &C File|-|Open a &Project|&Open a C File|&Recent Projects|"
                             "Recent &Files|-|&Save|Save &As|-|&Make|-|E&xit|&makefile|&filer.list|&Pre Coding|"
                             "&Find...|Find &Next|Find &Previous|&Replace...|-|&Go to Line...|"
                             "&Add Coding / Install From Package|&Remove Coding / Make Package|&Find Coding...|"
                             "&Build Project|&Stop Build|&Next Error|&Previous Error|-|Build &Command...|&User Guide|"
                             "&About Vantrel"));
    EXPECT_EQ(shortcuts.join(u'|'),
              QStringLiteral("New &C File=Ctrl+N|&Open a C File=Ctrl+O|&Save=Ctrl+S|Save &As=Ctrl+Shift+S|E&xit=Ctrl+Q|"
                             "&Find...=Ctrl+F|Find &Next=F3|Find &Previous=Shift+F3|&Replace...=Ctrl+H|"
                             "&Go to Line...=Ctrl+G|&Find Coding...=Ctrl+Shift+F|&Build Project=F9|"
                             "&Stop Build=Ctrl+Pause|&Next Error=F4|&Previous Error=Shift+F4|&User Guide=F1"));
}

TEST_F(StartupTest, EveryWindowWearsTheProgramIconAndTheDescribedOnTopWindowsStayAboveTheMainWindowOnly)
{
    windows->mainWindow()->show();
    // A window without an icon gives a null pixmap at whatever size is asked for; 32 is just a
    // size to draw it at. The loop also makes the windows that the checks below go on to show.
    for (const char *name : WindowNames)
        EXPECT_FALSE(form(name)->windowIcon().pixmap(32).isNull()) << name;
    // Above the main window, not above every application: transient for it.
    for (const char *n : {"AddCodingWindow", "RemoveCodingWindow", "ProgramInfoWindow", "NewProjectWindow",
                          "LoadPackageWindow", "MakePackageWindow"}) {
        // The variable hides the fixture's form() from its own initialiser on, so the call needs
        // "this->".
        QWidget *form = this->form(n);
        form->show();
        EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint) << n;
        // A widget has no native window handle until it is first shown. The assertion ends the
        // test here, before the next line would use a null handle.
        ASSERT_TRUE(form->windowHandle()) << n;
        EXPECT_EQ(form->windowHandle()->transientParent(), windows->mainWindow()->windowHandle()) << n;
        // Only a dialog window's transient parent reaches the window manager.
        EXPECT_EQ(form->windowType(), Qt::Dialog) << n;
        form->hide();
    }
    // The project file editor and "OpenFile" are windows of their own.
    for (const char *n : {"EditFileWindow", "OpenProjectWindow"}) {
        QWidget *form = this->form(n);
        form->show();
        EXPECT_EQ(form->windowHandle()->transientParent(), nullptr) << n;
        // Without a transient parent and with the plain window type, nothing ties these two to the
        // main window, so it can be brought in front of them.
        EXPECT_EQ(form->windowType(), Qt::Window) << n;
        form->hide();
    }
}

TEST_F(StartupTest, NoWindowHasADefaultButtonForEnterToPress)
{
    for (const char *n : WindowNames) {
        if (QLatin1String(n) == QLatin1String("MainWindow"))
            continue;
        QWidget *form = this->form(n);
        // A QDialog without a default button picks one of its auto-default buttons while it is
        // being shown. Looking before show() would miss a button chosen that way.
        form->show();
        for (const QPushButton *button : form->findChildren<QPushButton *>())
            EXPECT_FALSE(button->isDefault()) << n << ' ' << button->text().toStdString();
        form->hide();
    }
    // Enter after typing a coding's name saves nothing.
    windows->form(QStringLiteral("AddCodingWindow"))->show();
    auto *name = windows->control<QLineEdit>(QStringLiteral("AddCodingWindow"), QStringLiteral("nameField"));
    name->setText(QStringLiteral("Circle"));
    // In a dialog, Return in a line edit goes on to the default button if there is one. A button
    // pressed that way could save the coding "Circle", and the custom list would then hold one
    // entry instead of none.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(main<NameList>("customList")->count(), 0);
}

// The boxes that hold C or a project file are code boxes with the highlighting of what they hold;
// description boxes and the root.inf box stay plain-text boxes.
TEST_F(StartupTest, EachCodeBoxHighlightsWhatItHolds)
{
    // The lexer column is the language name that QScintilla's lexer reports for itself. The line
    // number column also says whether the box has Find, which is checked from the same value
    // below.
    const struct {
        const char *form;
        const char *box;
        const char *lexer; // null: no highlighting
        bool lineNumbers;
        bool readOnly;
        bool enabled;
    } codeBoxes[] = {
        {"MainWindow", "editor", "cpp", true, false, false},
        {"MainWindow", "previewBox", "cpp", false, true, true},
        {"AddCodingWindow", "codeBox", "cpp", false, false, true},
        {"RemoveCodingWindow", "codeBox", "cpp", false, true, true},
        {"LoadPackageWindow", "codeBox", "cpp", false, false, false},
        {"MakePackageWindow", "codeBox", "cpp", false, false, false},
        {"ProgramInfoWindow", "makefileBox", "makefile", false, false, true},
        {"EditFileWindow", "textBox", nullptr, true, false, true},
    };
    for (const auto &expected : codeBoxes) {
        SCOPED_TRACE(std::string(expected.form) + "." + expected.box);
        auto *box = windows->control<CodeBox>(QString::fromLatin1(expected.form), QString::fromLatin1(expected.box));
        // A box that lost its highlighting is compared as "none", so the row fails with a readable
        // message instead of calling through a null lexer.
        if (expected.lexer)
            EXPECT_STREQ(box->lexer() ? box->lexer()->lexer() : "none", expected.lexer);
        else
            EXPECT_EQ(box->lexer(), nullptr);
        // Margin 0 holds the line numbers, and a width of 0 hides it. Margin 1 has a width by
        // default in QScintilla, so 0 there means that the box has closed it.
        EXPECT_EQ(box->marginWidth(0) > 0, expected.lineNumbers);
        EXPECT_EQ(box->marginWidth(1), 0);
        EXPECT_EQ(box->isReadOnly(), expected.readOnly);
        EXPECT_EQ(box->isEnabled(), expected.enabled);
        EXPECT_EQ(box->wrapMode(), QsciScintilla::WrapNone);
        // Lines typed into the boxes end in CR LF, whatever the line ending of the machine.
        EXPECT_EQ(box->eolMode(), QsciScintilla::EolWindows);
        EXPECT_EQ(box->hasFind(), expected.lineNumbers) << "Find goes with the line numbers";
    }
    const std::pair<const char *, const char *> plainBoxes[] = {
        {"MainWindow", "aboutBox"},
        {"AddCodingWindow", "descriptionBox"},
        {"RemoveCodingWindow", "descriptionBox"},
        {"LoadPackageWindow", "descriptionBox"},
        {"MakePackageWindow", "descriptionBox"},
        {"ProgramInfoWindow", "rootInfBox"},
        {"NewProjectWindow", "makeFileBox"},
    };
    // The type in the lookup is the real check: a code box is a Scintilla widget and no
    // QPlainTextEdit, so a box changed into one would not be found under its name.
    for (const auto &[form, name] : plainBoxes)
        EXPECT_NE(windows->control<QPlainTextEdit>(QString::fromLatin1(form), QString::fromLatin1(name)), nullptr);
}

} // namespace
