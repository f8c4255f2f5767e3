/*
 * Takes one coding named "Circle" through being added, browsed, appended, removed, packed and
 * installed again, all in one set of windows. The order of the stages matters, since each works on
 * what the earlier ones left in the lists, the files and the windows. Above all, the package has
 * to be saved before the "Graphic" copy is deleted, because the installation under "Memory" reads
 * it back.
 */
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
    windows->form(QStringLiteral("MainWindow"))->show();

    // Add: once without a type, once under "Graphic".
    control<QAction>("MainWindow", "addCodingItem")->trigger();
    EXPECT_TRUE(windows->form(QStringLiteral("AddCodingWindow"))->isVisible());
    control<QLineEdit>("AddCodingWindow", "nameField")->setText(QStringLiteral("Circle"));
    pasteInto("AddCodingWindow", "codeBox", QStringLiteral("void circle(int r)\n{\n\tdraw(r);\n}\n"));
    box("AddCodingWindow", "descriptionBox")->setPlainText(QStringLiteral("Draws a circle = round;\nmade with \u00e9"));
    // The type box has not been touched, and the coding goes to "Custom". The window keeps its
    // boxes after saving, so choosing index 3, "Graphic", and saving again stores the same text a
    // second time.
    click("AddCodingWindow", "saveButton");
    control<QComboBox>("AddCodingWindow", "typeBox")->setCurrentIndex(3);
    click("AddCodingWindow", "saveButton");
    EXPECT_EQ(items(mainList(QStringLiteral("Custom"))), QStringList{QStringLiteral("Circle")});
    EXPECT_EQ(items(mainList(QStringLiteral("Graphic"))), QStringList{QStringLiteral("Circle")});
    const QByteArray code = "void circle(int r)\r\n{\r\n\tdraw(r);\r\n}\r\n";
    EXPECT_EQ(readFile(codePath(QStringLiteral("Graphic"), QStringLiteral("Circle"))), code);
    click("AddCodingWindow", "closeButton");

    // Browse it and append it twice.
    mainList(QStringLiteral("Graphic"))->setCurrentRow(0);
    EXPECT_EQ(boxText("MainWindow", "aboutBox"), QStringLiteral("Draws a circle = round;\r\nmade with \u00e9"));
    click("MainWindow", "addButton");
    click("MainWindow", "addButton");
    // The code ends with a line break and appending adds one more, so an empty line parts the two
    // copies.
    EXPECT_EQ(boxText("MainWindow", "editor"), QString::fromUtf8(code + "\r\n" + code + "\r\n"));

    // Remove the "Custom" one from its list only, then the "Graphic" one with its files, after
    // making a package of it.
    control<QAction>("MainWindow", "removeCodingItem")->trigger();
    auto *typeBox = control<QComboBox>("RemoveCodingWindow", "typeBox");
    auto *list = control<NameList>("RemoveCodingWindow", "nameList");
    typeBox->setCurrentIndex(1);
    list->setCurrentRow(0);
    click("RemoveCodingWindow", "removeButton");
    EXPECT_EQ(mainList(QStringLiteral("Custom"))->count(), 0);
    // The plain remove button takes the entry off the list and leaves the file on disk.
    EXPECT_TRUE(QFileInfo::exists(codePath(QStringLiteral("Custom"), QStringLiteral("Circle"))));

    typeBox->setCurrentIndex(3);
    list->setCurrentRow(0);
    click("RemoveCodingWindow", "makePackageButton");
    const QString package = env.path(QStringLiteral("circle.pcp"));
    // The answer has to be waiting before the click below opens the file dialog.
    dialogs.answerSaveFile(package);
    click("MakePackageWindow", "saveButton");
    click("RemoveCodingWindow", "removeAndDeleteButton");
    EXPECT_EQ(mainList(QStringLiteral("Graphic"))->count(), 0);
    EXPECT_FALSE(QFileInfo::exists(codePath(QStringLiteral("Graphic"), QStringLiteral("Circle"))));
    click("RemoveCodingWindow", "closeButton");

    // Install the package under "Memory".
    control<QAction>("MainWindow", "addCodingItem")->trigger();
    click("AddCodingWindow", "installButton");
    dialogs.answerOpenFile(package);
    click("LoadPackageWindow", "loadButton");
    click("LoadPackageWindow", "addButton");
    // A package carries no type of its own into the add window, so "Memory" is chosen here before
    // saving.
    control<QComboBox>("AddCodingWindow", "typeBox")->setCurrentIndex(5);
    click("AddCodingWindow", "saveButton");
    EXPECT_EQ(items(mainList(QStringLiteral("Memory"))), QStringList{QStringLiteral("Circle")});
    // The code has come back through the package byte for byte, its CR LF line breaks included.
    EXPECT_EQ(readFile(codePath(QStringLiteral("Memory"), QStringLiteral("Circle"))), code);
    // The description was typed without a line break at its end; the file has one.
    EXPECT_EQ(readFile(descriptionPath(QStringLiteral("Memory"), QStringLiteral("Circle"))),
              QByteArray("Draws a circle = round;\r\nmade with \xe9\r\n")); // new text: Windows-1252
    EXPECT_TRUE(dialogs.shown().size() == 2u);                              // the two file dialogs, no message
}

} // namespace
