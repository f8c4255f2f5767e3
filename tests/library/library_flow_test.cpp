#include "library_fixture.h"

#include <QAction>
#include <QFileInfo>

using namespace vantrel;
using namespace vantrel::test;

namespace {

class LibraryFlowTest : public LibraryTest {};

// A coding's whole life, as a user goes through it with the menus and buttons.
TEST_F(LibraryFlowTest, AddBrowseAppendRemovePackageAndInstallUnderAnotherType)
{
    for (const char *type : {"Custom", "Graphic", "Memory"})
        typeFolder(QString::fromLatin1(type));
    windows->form(QStringLiteral("TForm1"))->show();

    // Add: once without a type, once under "Graphic".
    control<QAction>("TForm1", "AddCoding1")->trigger();
    EXPECT_TRUE(windows->form(QStringLiteral("TForm2"))->isVisible());
    control<QLineEdit>("TForm2", "Edit1")->setText(QStringLiteral("Circle"));
    pasteInto("TForm2", "RichEdit1", QStringLiteral("void circle(int r)\n{\n\tdraw(r);\n}\n"));
    box("TForm2", "Memo1")->setPlainText(QStringLiteral("Draws a circle = round;\nmade with \u00e9"));
    click("TForm2", "Button1");
    control<QComboBox>("TForm2", "ComboBox1")->setCurrentIndex(3);
    click("TForm2", "Button1");
    EXPECT_EQ(items(mainList(QStringLiteral("Custom"))), QStringList{QStringLiteral("Circle")});
    EXPECT_EQ(items(mainList(QStringLiteral("Graphic"))), QStringList{QStringLiteral("Circle")});
    const QByteArray code = "void circle(int r)\r\n{\r\n\tdraw(r);\r\n}\r\n";
    EXPECT_EQ(readFile(codePath(QStringLiteral("Graphic"), QStringLiteral("Circle"))), code);
    click("TForm2", "Button2");

    // Browse it and append it twice.
    mainList(QStringLiteral("Graphic"))->setCurrentRow(0);
    EXPECT_EQ(boxText("TForm1", "Memo2"), QStringLiteral("Draws a circle = round;\r\nmade with \u00e9"));
    click("TForm1", "Button1");
    click("TForm1", "Button1");
    EXPECT_EQ(boxText("TForm1", "RichEdit1"), QString::fromUtf8(code + "\r\n" + code + "\r\n"));

    // Remove the "Custom" one from its list only, then the "Graphic" one with its files, after
    // making a package of it.
    control<QAction>("TForm1", "RemoveCoding1")->trigger();
    auto *typeBox = control<QComboBox>("TForm3", "ComboBox1");
    auto *list = control<NameList>("TForm3", "ListBox1");
    typeBox->setCurrentIndex(1);
    list->setCurrentRow(0);
    click("TForm3", "Button1");
    EXPECT_EQ(mainList(QStringLiteral("Custom"))->count(), 0);
    EXPECT_TRUE(QFileInfo::exists(codePath(QStringLiteral("Custom"), QStringLiteral("Circle"))));

    typeBox->setCurrentIndex(3);
    list->setCurrentRow(0);
    click("TForm3", "Button4");
    const QString package = env.path(QStringLiteral("circle.pcp"));
    dialogs.answerSaveFile(package);
    click("TForm10", "Button2");
    click("TForm3", "Button2");
    EXPECT_EQ(mainList(QStringLiteral("Graphic"))->count(), 0);
    EXPECT_FALSE(QFileInfo::exists(codePath(QStringLiteral("Graphic"), QStringLiteral("Circle"))));
    click("TForm3", "Button3");

    // Install the package under "Memory".
    control<QAction>("TForm1", "AddCoding1")->trigger();
    click("TForm2", "Button3");
    dialogs.answerOpenFile(package);
    click("TForm9", "Button3");
    click("TForm9", "Button2");
    control<QComboBox>("TForm2", "ComboBox1")->setCurrentIndex(5);
    click("TForm2", "Button1");
    EXPECT_EQ(items(mainList(QStringLiteral("Memory"))), QStringList{QStringLiteral("Circle")});
    EXPECT_EQ(readFile(codePath(QStringLiteral("Memory"), QStringLiteral("Circle"))), code);
    EXPECT_EQ(readFile(descriptionPath(QStringLiteral("Memory"), QStringLiteral("Circle"))),
              QByteArray("Draws a circle = round;\r\nmade with \xc3\xa9\r\n"));
    EXPECT_TRUE(dialogs.shown().size() == 2u); // the two file dialogs, no message
}

} // namespace
