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
    NameList *graphicList() const { return control<NameList>("TForm1", "ListBox4"); }
    // The "Graphic" tab, then a click on the entry.
    void browseGraphic(int row)
    {
        control<QTabWidget>("TForm1", "TabbedNotebook1")->setCurrentIndex(3);
        NameList *list = graphicList();
        ASSERT_TRUE(list->isVisible());
        ASSERT_LT(row, list->count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    QString codeBox(const char *name) const
    {
        return TextBox(control<CodeBox>("TForm1", name), TextBoxKind::RichPlain).heldText();
    }
    QString memo(const char *name) const
    {
        return TextBox(control<QPlainTextEdit>("TForm1", name), TextBoxKind::Memo).heldText();
    }
};

TEST_F(CodingFlow, AddedCodingGoesIntoTheDocumentAndIsStillListedAfterARestart)
{
    QDir(env.home()).mkpath(QStringLiteral("Source/Graphic"));
    const QString project = setUpProject(QStringLiteral("Demo"));
    QTest::keyClicks(editor(), QStringLiteral("int main();"));
    dialogs.answerModal(saveFileAs(QStringLiteral("main")));
    menu("Save1");
    ASSERT_TRUE(enabled("Make1"));

    // A new coding, typed into "Add Pre Coding" and saved under "Graphic".
    menu("AddCoding1");
    typeInto("TForm2", "Edit1", QStringLiteral("Circle"));
    auto *code = control<CodeBox>("TForm2", "RichEdit1");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("void circle(int r);"));
    auto *about = control<QPlainTextEdit>("TForm2", "Memo1");
    QTest::keyClicks(about, QStringLiteral("Draws a circle"));
    control<QComboBox>("TForm2", "ComboBox1")->setCurrentIndex(3);
    click("TForm2", "Button1");
    click("TForm2", "Button2");
    EXPECT_FALSE(form("TForm2")->isVisible());

    // Browsed in the main panel and appended: the document has changed, so "Make" is greyed.
    browseGraphic(0);
    EXPECT_EQ(codeBox("Memo1"), QStringLiteral("void circle(int r);"));
    EXPECT_EQ(memo("Memo2"), QStringLiteral("Draws a circle"));
    EXPECT_TRUE(enabled("Make1")) << "browsing is not an edit";
    click("TForm1", "Button1");
    EXPECT_EQ(editorText(), QStringLiteral("int main();\r\nvoid circle(int r);\r\n"));
    EXPECT_FALSE(enabled("Make1"));

    // The next Save writes it to the document's file and makes "Make" usable again.
    menu("Save1");
    EXPECT_EQ(readFile(project + QStringLiteral("/src/main.c")), QByteArray("int main();\r\nvoid circle(int r);\r\n"));
    EXPECT_TRUE(enabled("Make1"));
    EXPECT_EQ(make(), QStringList{project});

    // The list is in the settings file as soon as the coding is added, and stays there at Exit.
    EXPECT_EQ(settings().value(u"PreCodingLists.ListBox4_Items", u"Item0"), QStringLiteral("Circle"));
    menu("Exit1");
    EXPECT_FALSE(windows->mainWindow()->isVisible());
    EXPECT_EQ(settings().value(u"PreCodingLists.ListBox4_Items", u"Item0"), QStringLiteral("Circle"));
    EXPECT_EQ(settings().value(u"Projectdirectory", u"DirectoryEdit1_Text"), projects());

    // The next run lists it, shows it from the library, and offers the same projects directory.
    restart();
    EXPECT_EQ(graphicList()->items(), QStringList{QStringLiteral("Circle")});
    EXPECT_EQ(control<NameList>("TForm1", "ListBox5")->count(), 34);
    browseGraphic(0);
    EXPECT_EQ(codeBox("Memo1"), QStringLiteral("void circle(int r);"));
    menu("New1");
    EXPECT_EQ(control<QLineEdit>("TForm5", "DirectoryEdit1")->text(), projects());
    EXPECT_TRUE(dialogs.finished());
}

} // namespace
