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

class StartupTest : public WindowSetTest {
protected:
    template <class T>
    T *main(const char *name) const
    {
        return windows->control<T>(QStringLiteral("TForm1"), QString::fromLatin1(name));
    }
};

TEST_F(StartupTest, TenWindowsWithTheirCaptionsAndOnlyTheMainWindowShown)
{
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
    for (int n = 1; n <= 10; ++n) {
        QWidget *form = windows->form(QStringLiteral("TForm%1").arg(n));
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(captions[n - 1]));
        EXPECT_EQ(form->isVisible(), n == 1) << n;
    }
    EXPECT_EQ(windows->control<QWidget>(QStringLiteral("TForm1"), QStringLiteral("ClientArea"))->size(),
              QSize(816, 528));
    EXPECT_EQ(windows->mainWindow()->width(), 816);
}

// Start-up makes the main window alone; another window is made when first asked for, once, and a
// window that asks for another while it works finds it made on the spot.
TEST_F(StartupTest, OnlyTheMainWindowIsMadeAtStartTheOthersWhenFirstAskedFor)
{
    const auto madeWindows = [] {
        QStringList names;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName().startsWith(QLatin1String("TForm")))
                names.append(widget->objectName());
        names.sort();
        return names;
    };
    windows->mainWindow()->show();
    EXPECT_EQ(madeWindows(), QStringList{QStringLiteral("TForm1")});

    QWidget *first = windows->form(QStringLiteral("TForm2"));
    EXPECT_EQ(windows->form(QStringLiteral("TForm2")), first);
    EXPECT_EQ(&windows->window<TForm2>(), first);
    // "Install From Package" in the add window shows the load window, not made until now.
    first->show();
    windows->control<QPushButton>(QStringLiteral("TForm2"), QStringLiteral("Button3"))->click();
    EXPECT_TRUE(windows->form(QStringLiteral("TForm9"))->isVisible());
    EXPECT_EQ(madeWindows(),
              (QStringList{QStringLiteral("TForm1"), QStringLiteral("TForm2"), QStringLiteral("TForm9")}));
}

TEST_F(StartupTest, MainWindowCannotBeResizedOrMaximised)
{
    QWidget *window = windows->mainWindow();
    window->show();
    const QSize size = window->size();
    EXPECT_EQ(window->minimumSize(), size);
    EXPECT_EQ(window->maximumSize(), size);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    window->resize(900, 700);
    EXPECT_EQ(window->size(), size);
}

TEST_F(StartupTest, MainWindowStartsOnCybikoWithEditorDisabledAndHomeCaptured)
{
    EXPECT_EQ(main<QLabel>("Label1")->text(), env.home());
    EXPECT_FALSE(main<CodeBox>("RichEdit1")->isEnabled());
    windows->mainWindow()->show();
    // The empty editor says where to begin, over its text area, not in its text.
    ASSERT_NE(main<CodeBox>("RichEdit1")->emptyHint(), nullptr);
    EXPECT_TRUE(main<CodeBox>("RichEdit1")->emptyHint()->isVisible());
    EXPECT_EQ(main<CodeBox>("RichEdit1")->emptyHint()->text(),
              QStringLiteral("Start with File, New Project or File, Open a Project"));
    EXPECT_TRUE(main<CodeBox>("RichEdit1")->isEmpty());
    EXPECT_FALSE(main<QAction>("OpenaCFile1")->isEnabled());
    EXPECT_FALSE(main<QAction>("Make1")->isEnabled());
    auto *tabs = main<QTabWidget>("TabbedNotebook1");
    ASSERT_EQ(tabs->count(), 7);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Cybiko"));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tabs->tabText(i), codingTypeNames().at(i));
        auto *list = windows->control<NameList>(QStringLiteral("TForm1"), QStringLiteral("ListBox%1").arg(i + 1));
        EXPECT_EQ(list->count(), i == 4 ? 34 : 0);
    }
    EXPECT_EQ(main<NameList>("ListBox5")->text(33), QStringLiteral("vibrator"));

    // The working folder changing later does not move the library's root.
    QDir(env.root()).mkpath(QStringLiteral("elsewhere"));
    QDir::setCurrent(env.path(QStringLiteral("elsewhere")));
    EXPECT_EQ(main<QLabel>("Label1")->text(), env.home());
}

TEST_F(StartupTest, MenusHaveTheirItemsInOrderWithMnemonicsAndTheUsualShortcuts)
{
    auto *bar = main<QMenuBar>("RxMainMenu1");
    QStringList menus;
    QStringList items;
    QStringList shortcuts;
    for (QAction *menuAction : bar->actions()) {
        menus << menuAction->menu()->objectName() + QLatin1Char('=') + menuAction->text();
        for (QAction *item : menuAction->menu()->actions()) {
            items << item->objectName() + QLatin1Char('=') + (item->isSeparator() ? QStringLiteral("-") : item->text());
            if (!item->shortcut().isEmpty())
                shortcuts << item->objectName() + QLatin1Char('=') + item->shortcut().toString();
        }
    }
    // The captions as the user reads them; "&" marks the letter that opens the menu or item.
    EXPECT_EQ(menus.join(u'|'),
              QStringLiteral("File1=&File|Edit1=&Edit|PreCoding1=&Pre Coding|buildMenu=&Build|Help1=&Help"));
    EXPECT_EQ(items.join(u'|'),
              QStringLiteral("New1=&New Project|N7=-|NewCFile1=New &C File|N8=-|OpenaProjectItem1=Open a &Project|"
                             "OpenaCFile1=&Open a C File|N1=-|Save1=&Save|SaveAs1=Save &As|N2=-|Make1=&Make|N6=-|"
                             "Exit1=E&xit|Makefile1=&makefile|filerlist1=&filer.list|PreCoding2=&Pre Coding|"
                             "AddCoding1=&Add Coding / Install From Package|"
                             "RemoveCoding1=&Remove Coding / Make Package|FindCoding1=&Find Coding...|"
                             "buildProjectItem=&Build Project|stopBuildItem=&Stop Build|nextErrorItem=&Next Error|"
                             "previousErrorItem=&Previous Error|buildSeparator=-|buildCommandItem=Build &Command...|"
                             "UserGuide1=&User Guide|AboutVantrel1=&About Vantrel"));
    EXPECT_EQ(shortcuts.join(u'|'),
              QStringLiteral("NewCFile1=Ctrl+N|OpenaCFile1=Ctrl+O|Save1=Ctrl+S|SaveAs1=Ctrl+Shift+S|Exit1=Ctrl+Q|"
                             "FindCoding1=Ctrl+Shift+F|buildProjectItem=F9|stopBuildItem=Ctrl+Pause|nextErrorItem=F4|"
                             "previousErrorItem=Shift+F4|UserGuide1=F1"));
}

TEST_F(StartupTest, EveryWindowWearsTheProgramIconAndTheDescribedOnTopWindowsStayAboveTheMainWindowOnly)
{
    windows->mainWindow()->show();
    for (int n = 1; n <= 10; ++n) {
        QWidget *form = windows->form(QStringLiteral("TForm%1").arg(n));
        EXPECT_FALSE(form->windowIcon().pixmap(32).isNull()) << n;
    }
    // Above the main window, not above every application: transient for it.
    for (int n : {2, 3, 4, 5, 9, 10}) {
        QWidget *form = windows->form(QStringLiteral("TForm%1").arg(n));
        form->show();
        EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint) << n;
        ASSERT_TRUE(form->windowHandle()) << n;
        EXPECT_EQ(form->windowHandle()->transientParent(), windows->mainWindow()->windowHandle()) << n;
        // Only a dialog window's transient parent reaches the window manager.
        EXPECT_EQ(form->windowType(), Qt::Dialog) << n;
        form->hide();
    }
    // The project file editor and "OpenFile" are windows of their own.
    for (int n : {7, 8}) {
        QWidget *form = windows->form(QStringLiteral("TForm%1").arg(n));
        form->show();
        EXPECT_EQ(form->windowHandle()->transientParent(), nullptr) << n;
        EXPECT_EQ(form->windowType(), Qt::Window) << n;
        form->hide();
    }
}

TEST_F(StartupTest, NoWindowHasADefaultButtonForEnterToPress)
{
    for (int n = 2; n <= 10; ++n) {
        QWidget *form = windows->form(QStringLiteral("TForm%1").arg(n));
        form->show();
        for (const QPushButton *button : form->findChildren<QPushButton *>())
            EXPECT_FALSE(button->isDefault()) << n << ' ' << button->text().toStdString();
        form->hide();
    }
    // Enter after typing a coding's name saves nothing.
    windows->form(QStringLiteral("TForm2"))->show();
    auto *name = windows->control<QLineEdit>(QStringLiteral("TForm2"), QStringLiteral("Edit1"));
    name->setText(QStringLiteral("Circle"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(main<NameList>("ListBox2")->count(), 0);
}

// The boxes that hold C or a project file are code boxes with the highlighting of what they hold;
// description boxes and the root.inf box stay plain-text boxes.
TEST_F(StartupTest, EachCodeBoxHighlightsWhatItHolds)
{
    const struct {
        const char *form;
        const char *box;
        const char *lexer; // null: no highlighting
        bool lineNumbers;
        bool readOnly;
        bool enabled;
    } codeBoxes[] = {
        {"TForm1", "RichEdit1", "cpp", true, false, false},      {"TForm1", "Memo1", "cpp", false, true, true},
        {"TForm2", "RichEdit1", "cpp", false, false, true},      {"TForm3", "RichEdit1", "cpp", false, true, true},
        {"TForm9", "RichEdit1", "cpp", false, false, false},     {"TForm10", "RichEdit1", "cpp", false, false, false},
        {"TForm4", "RichEdit2", "makefile", false, false, true}, {"TForm7", "RichEdit1", nullptr, true, false, true},
    };
    for (const auto &expected : codeBoxes) {
        SCOPED_TRACE(std::string(expected.form) + "." + expected.box);
        auto *box = windows->control<CodeBox>(QString::fromLatin1(expected.form), QString::fromLatin1(expected.box));
        if (expected.lexer)
            EXPECT_STREQ(box->lexer() ? box->lexer()->lexer() : "none", expected.lexer);
        else
            EXPECT_EQ(box->lexer(), nullptr);
        EXPECT_EQ(box->marginWidth(0) > 0, expected.lineNumbers);
        EXPECT_EQ(box->marginWidth(1), 0);
        EXPECT_EQ(box->isReadOnly(), expected.readOnly);
        EXPECT_EQ(box->isEnabled(), expected.enabled);
        EXPECT_EQ(box->wrapMode(), QsciScintilla::WrapNone);
        EXPECT_EQ(box->eolMode(), QsciScintilla::EolWindows);
        EXPECT_EQ(box->hasFind(), expected.lineNumbers) << "Find goes with the line numbers";
    }
    const std::pair<const char *, const char *> plainBoxes[] = {
        {"TForm1", "Memo2"},      {"TForm2", "Memo1"},     {"TForm3", "RichEdit2"}, {"TForm9", "RichEdit2"},
        {"TForm10", "RichEdit2"}, {"TForm4", "RichEdit1"}, {"TForm5", "RichEdit1"},
    };
    for (const auto &[form, name] : plainBoxes)
        EXPECT_NE(windows->control<QPlainTextEdit>(QString::fromLatin1(form), QString::fromLatin1(name)), nullptr);
}

} // namespace
