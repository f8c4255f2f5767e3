#include "user_flow.h"

#include "platform/code_box.h"
#include "storage/ini_file.h"
#include "storage/text_holder.h"

#include "platform/name_list.h"
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

class CodingFlow : public UserFlow {
protected:
    IniFile settings() const
    {
        return QFileInfo::exists(env.settingsFile()) ? IniFile::parse(QString::fromUtf8(readFile(env.settingsFile())))
                                                     : IniFile();
    }
    NameList *graphicList() const { return control<NameList>("MainWindow", "graphicList"); }
    // The "Graphic" tab, then a click on the entry.
    void browseGraphic(int row)
    {
        control<QTabWidget>("MainWindow", "typeTabs")->setCurrentIndex(3);
        NameList *list = graphicList();
        ASSERT_TRUE(list->isVisible());
        ASSERT_LT(row, list->count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    QString codeBox(const char *name) const
    {
        return TextBox(control<CodeBox>("MainWindow", name), TextBoxKind::Code).heldText();
    }
    QString plainText(const char *name) const
    {
        return TextBox(control<QPlainTextEdit>("MainWindow", name), TextBoxKind::PlainText).heldText();
    }
};

TEST_F(CodingFlow, AddedCodingGoesIntoTheDocumentAndIsStillListedAfterARestart)
{
    QDir(env.home()).mkpath(QStringLiteral("Source/Graphic"));
    const QString project = setUpProject(QStringLiteral("Demo"));
    QTest::keyClicks(editor(), QStringLiteral("int main();"));
    dialogs.answerModal(saveFileAs(QStringLiteral("main")));
    menu("saveItem");
    ASSERT_TRUE(enabled("makeItem"));

    // A new coding, typed into "Add Pre Coding" and saved under "Graphic".
    menu("addCodingItem");
    typeInto("AddCodingWindow", "nameField", QStringLiteral("Circle"));
    auto *code = control<CodeBox>("AddCodingWindow", "codeBox");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("void circle(int r);"));
    auto *about = control<QPlainTextEdit>("AddCodingWindow", "descriptionBox");
    QTest::keyClicks(about, QStringLiteral("Draws a circle"));
    control<QComboBox>("AddCodingWindow", "typeBox")->setCurrentIndex(3);
    click("AddCodingWindow", "saveButton");
    click("AddCodingWindow", "closeButton");
    EXPECT_FALSE(form("AddCodingWindow")->isVisible());

    // Browsed in the main panel and appended: the document has changed, so "Make" is greyed.
    browseGraphic(0);
    EXPECT_EQ(codeBox("previewBox"), QStringLiteral("void circle(int r);"));
    EXPECT_EQ(plainText("aboutBox"), QStringLiteral("Draws a circle"));
    EXPECT_TRUE(enabled("makeItem")) << "browsing is not an edit";
    click("MainWindow", "addButton");
    EXPECT_EQ(editorText(), QStringLiteral("int main();\r\nvoid circle(int r);\r\n"));
    EXPECT_FALSE(enabled("makeItem"));

    // The next Save writes it to the document's file and makes "Make" usable again.
    menu("saveItem");
    EXPECT_EQ(readFile(project + QStringLiteral("/src/main.c")), QByteArray("int main();\r\nvoid circle(int r);\r\n"));
    EXPECT_TRUE(enabled("makeItem"));
    EXPECT_EQ(make(), QStringList{project});

    // The list is in the settings file as soon as the coding is added, and stays there at Exit.
    EXPECT_EQ(settings().value(u"PreCodingLists.ListBox4_Items", u"Item0"), QStringLiteral("Circle"));
    menu("exitItem");
    EXPECT_FALSE(windows->mainWindow()->isVisible());
    EXPECT_EQ(settings().value(u"PreCodingLists.ListBox4_Items", u"Item0"), QStringLiteral("Circle"));
    EXPECT_EQ(settings().value(u"Projectdirectory", u"DirectoryEdit1_Text"), projects());

    // The next run lists it, shows it from the library, and offers the same projects directory.
    restart();
    EXPECT_EQ(graphicList()->items(), QStringList{QStringLiteral("Circle")});
    EXPECT_EQ(control<NameList>("MainWindow", "includeList")->count(), 34);
    browseGraphic(0);
    EXPECT_EQ(codeBox("previewBox"), QStringLiteral("void circle(int r);"));
    menu("newProjectItem");
    EXPECT_EQ(control<QLineEdit>("NewProjectWindow", "projectsFolderField")->text(), projects());
    EXPECT_TRUE(dialogs.finished());
}

} // namespace
