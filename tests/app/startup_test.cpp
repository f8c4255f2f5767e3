#include "app/main_window.h"
#include "app/window_set.h"
#include "library/coding_types.h"
#include "support/window_set_test.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

class StartupTest : public WindowSetTest {
protected:
    template <class T>
    T *main(const char *name) const { return windows->control<T>(QStringLiteral("TForm1"), QString::fromLatin1(name)); }
};

TEST_F(StartupTest, TenWindowsWithTheirCaptionsAndOnlyTheMainWindowShown)
{
    const char *captions[] = {"Vantrel!!!", "Add Pre Coding", "Remove Pre Coding/Make Package", "Setup root.inf",
                              "Setup a new project", "Save File", "Edit a file", "OpenFile",
                              "Load Precoding Package", "Make a Coding Package"};
    windows->mainWindow()->show();
    for (int n = 1; n <= 10; ++n) {
        QWidget *form = windows->form(QStringLiteral("TForm%1").arg(n));
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(captions[n - 1]));
        EXPECT_EQ(form->isVisible(), n == 1) << n;
    }
    EXPECT_EQ(windows->control<QWidget>(QStringLiteral("TForm1"), QStringLiteral("ClientArea"))->size(), QSize(816, 528));
    EXPECT_EQ(windows->mainWindow()->width(), 816);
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
    EXPECT_FALSE(main<QPlainTextEdit>("RichEdit1")->isEnabled());
    EXPECT_FALSE(main<QAction>("OpenaCFile1")->isEnabled());
    EXPECT_FALSE(main<QAction>("Make1")->isEnabled());
    auto *tabs = main<QTabWidget>("TabbedNotebook1");
    ASSERT_EQ(tabs->count(), 7);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Cybiko"));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tabs->tabText(i), codingTypeNames().at(i));
        auto *list = windows->control<QListWidget>(QStringLiteral("TForm1"), QStringLiteral("ListBox%1").arg(i + 1));
        EXPECT_EQ(list->count(), i == 4 ? 34 : 0);
    }
    EXPECT_EQ(main<QListWidget>("ListBox5")->item(33)->text(), QStringLiteral("vibrator"));

    // The working folder changing later does not move the library's root.
    QDir(env.root()).mkpath(QStringLiteral("elsewhere"));
    QDir::setCurrent(env.path(QStringLiteral("elsewhere")));
    EXPECT_EQ(main<QLabel>("Label1")->text(), env.home());
}

TEST_F(StartupTest, MenusHaveTheirItemsInOrder)
{
    auto *bar = main<QMenuBar>("RxMainMenu1");
    QStringList menus;
    QStringList items;
    for (QAction *menuAction : bar->actions()) {
        menus << menuAction->menu()->objectName() + QLatin1Char('=') + menuAction->text();
        for (QAction *item : menuAction->menu()->actions())
            items << item->objectName() + QLatin1Char('=') + (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    EXPECT_EQ(menus.join(u'|'), QStringLiteral("File1=File|Edit1=Edit|PreCoding1=Pre Coding"));
    EXPECT_EQ(items.join(u'|'),
              QStringLiteral("New1=New Project|N7=-|NewCFile1=New C File|N8=-|OpenaProjectItem1=Open a Project|"
                             "OpenaCFile1=Open a C File|N1=-|Save1=Save|SaveAs1=Save As|N2=-|Make1=Make|N6=-|Exit1=Exit|"
                             "Makefile1=makefile|filerlist1=filer.list|PreCoding2=Pre Coding|"
                             "AddCoding1=Add Coding / Install From Package|RemoveCoding1=Remove Coding / Make Package|"
                             "FindCoding1=Find Coding..."));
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
    EXPECT_EQ(main<QListWidget>("ListBox2")->count(), 0);
}

} // namespace
