/*
 * Drives the window for adding a coding through its own controls and checks what a save leaves
 * behind: a code file, a description file, an entry in the main window's list and the messages
 * shown. A test fills the fields with enter(), queues an answer for each message it expects, and
 * then calls save(). The type folder has to exist before a save can succeed, so tests that expect
 * success call typeFolder() first. The type box decides both the list and the folder, and the two
 * can differ.
 */
#include "library_fixture.h"

#include <QFileInfo>
#include <QGroupBox>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Adds shortcuts for this window to the shared library fixture. The controls are looked up again
// at each call, so no pointer to them is kept between steps.
class AddCodingTest : public LibraryTest {
protected:
    QComboBox *typeBox() const { return control<QComboBox>("AddCodingWindow", "typeBox"); }
    // Fills the three fields without saving and leaves the type box alone. The code goes in as a
    // paste, while the other two texts are set directly.
    void enter(const QString &name, const QString &code, const QString &description) const
    {
        control<QLineEdit>("AddCodingWindow", "nameField")->setText(name);
        pasteInto("AddCodingWindow", "codeBox", code);
        box("AddCodingWindow", "descriptionBox")->setPlainText(description);
    }
    void save() const { click("AddCodingWindow", "saveButton"); }
    QStringList customFolderFiles() const { return QDir(typeFolder(QStringLiteral("Custom"))).entryList(QDir::Files); }
};

// The type box shows the text "Custom" while its index is -1. A save in this state goes to Custom,
// as the next test shows.
TEST_F(AddCodingTest, LayoutStartsWithCustomShownAndNothingChosen)
{
    EXPECT_EQ(control<QGroupBox>("AddCodingWindow", "frame")->title(),
              QStringLiteral("Name of Coding") + QString(34, u' ') +
                  QStringLiteral("NOTE: DO NOT USE THE SAME NAME TWICE"));
    EXPECT_EQ(typeBox()->currentIndex(), -1);
    EXPECT_EQ(typeBox()->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(typeBox()->count(), 7);
    EXPECT_EQ(control<QPushButton>("AddCodingWindow", "saveButton")->text(), QStringLiteral("&Save"));
    // "Install" sits in its own group, the code box within its group under the group's title.
    auto *install = control<QPushButton>("AddCodingWindow", "installButton");
    // The cast gives null if the button's parent is not a group box; the ASSERT then ends the test
    // before the pointer is used.
    auto *installGroup = qobject_cast<QGroupBox *>(install->parentWidget());
    ASSERT_NE(installGroup, nullptr);
    EXPECT_EQ(installGroup->title(), QStringLiteral("Install from package"));
    // A child's geometry counts from its parent's corner, as the parent's rect() does, so the two
    // can be compared directly.
    EXPECT_TRUE(installGroup->rect().contains(install->geometry()));
    auto *codeBox = code("AddCodingWindow", "codeBox");
    auto *codeGroup = qobject_cast<QGroupBox *>(codeBox->parentWidget());
    ASSERT_NE(codeGroup, nullptr);
    EXPECT_EQ(codeGroup->title(), QStringLiteral("Add Your Coding Here"));
    EXPECT_TRUE(codeGroup->rect().contains(codeBox->geometry()));
    // The box must begin lower than one line of text, or it would cover the group's title.
    EXPECT_GT(codeBox->y(), codeGroup->fontMetrics().height());
    EXPECT_EQ(windows->form(QStringLiteral("AddCodingWindow"))->size(), QSize(427, 393));
}

// The chosen position picks the list and the shown text picks the folder. With nothing chosen,
// both are Custom whatever the text says.
TEST_F(AddCodingTest, EachKindOfTypeChoiceGivesListAndFolder)
{
    struct Case {
        const char *name;
        int position;      // -1: nothing chosen
        QString shownText; // empty: the chosen entry's own text
        QString list, folder;
    };
    // In the last case position 0 with the text "Basics" puts the files in the folder Basics and
    // the entry in the list Basic.
    const Case cases[] = {
        {"nothing chosen: Custom", -1, QString(), QStringLiteral("Custom"), QStringLiteral("Custom")},
        {"nothing chosen, other text: still Custom", -1, QStringLiteral("Graphic"), QStringLiteral("Custom"),
         QStringLiteral("Custom")},
        {"chosen entry", 3, QString(), QStringLiteral("Graphic"), QStringLiteral("Graphic")},
        {"chosen entry, text changed: the text is the folder", 0, QStringLiteral("Basics"), QStringLiteral("Basic"),
         QStringLiteral("Basics")},
    };
    int number = 0;
    for (const Case &c : cases) {
        typeFolder(c.folder);
        // The index is set before the text, because choosing an entry in an editable box replaces
        // its text. For -1 with no text given, the name at position 1, "Custom", is put back.
        typeBox()->setCurrentIndex(c.position);
        typeBox()->setEditText(c.shownText.isEmpty() ? codingTypeName(c.position < 0 ? 1 : c.position) : c.shownText);
        // The first two cases both save into Custom, so the number keeps their names apart and no
        // question about replacing comes up.
        const QString name = QStringLiteral("Circle %1").arg(++number);
        enter(name, QStringLiteral("circle();\n\tdraw();"), QStringLiteral("Draws\na circle"));
        save();
        // A new entry is expected at the end of its list.
        EXPECT_EQ(items(mainList(c.list)).constLast(), name) << c.name;
        // Line feeds are written as carriage return and line feed, while the tab and the missing
        // final line break stay as entered.
        EXPECT_EQ(readFile(codePath(c.folder, name)), QByteArray("circle();\r\n\tdraw();")) << c.name;
        EXPECT_EQ(readFile(descriptionPath(c.folder, name)), QByteArray("Draws\r\na circle")) << c.name;
    }
    // Exactly the first two cases end in this list; the text "Graphic" in the second did not send
    // it elsewhere.
    EXPECT_EQ(items(mainList(QStringLiteral("Custom"))).size(), 2);
    // Saving leaves the fields and the type box as they were and shows nothing.
    EXPECT_EQ(control<QLineEdit>("AddCodingWindow", "nameField")->text(), QStringLiteral("Circle 4"));
    EXPECT_EQ(typeBox()->currentText(), QStringLiteral("Basics"));
    EXPECT_TRUE(dialogs.shown().empty());
}

// The names cover an empty one, the two dot folders, both kinds of slash and a control character.
TEST_F(AddCodingTest, UnsafeNamesAreRefusedWithNothingChanged)
{
    // Both folders exist, so an empty folder afterwards shows a refusal and not a failed write.
    // Seen from Custom, "../x/evil" would lead into the folder x.
    typeFolder(QStringLiteral("Custom"));
    typeFolder(QStringLiteral("x"));
    const QString names[] = {QString(),
                             QStringLiteral("."),
                             QStringLiteral(".."),
                             QStringLiteral("../x/evil"),
                             QStringLiteral("a\\b"),
                             QStringLiteral("tab\there")};
    for (const QString &name : names) {
        dialogs.clearShown();
        // The answer is queued before the save that brings up the message.
        dialogs.answerMessage();
        enter(name, QStringLiteral("code"), QStringLiteral("about"));
        save();
        // The expected text comes from the same function that judges names, so this checks that
        // the problem is reported, not how it is worded.
        expectReport(codingNameProblem(name));
    }
    EXPECT_TRUE(mainList(QStringLiteral("Custom"))->count() == 0);
    EXPECT_TRUE(customFolderFiles().isEmpty());
    EXPECT_TRUE(QDir(typeFolder(QStringLiteral("x"))).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(env.home() + QStringLiteral("/Source/..SrcCde")));
}

// Nothing is chosen in the type box, so each save goes to Custom.
TEST_F(AddCodingTest, AnExistingCodingIsReplacedOnlyWhenTheUserAgrees)
{
    typeFolder(QStringLiteral("Custom"));
    enter(QStringLiteral("beep"), QStringLiteral("first"), QStringLiteral("one"));
    save();

    enter(QStringLiteral("beep"), QStringLiteral("second"), QStringLiteral("two"));
    dialogs.answerMessage(Answer::No);
    save();
    // A count of 1 also shows that the first save, when no such coding existed, asked nothing.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().back().text,
              QStringLiteral("A coding named \"beep\" already exists in \"Custom\". Replace it?"));
    EXPECT_EQ(dialogs.shown().back().buttons, MessageButtons::YesNo);
    EXPECT_EQ(readFile(codePath(QStringLiteral("Custom"), QStringLiteral("beep"))), QByteArray("first"));

    dialogs.answerMessage(Answer::Yes);
    save();
    EXPECT_EQ(readFile(codePath(QStringLiteral("Custom"), QStringLiteral("beep"))), QByteArray("second"));
    EXPECT_EQ(readFile(descriptionPath(QStringLiteral("Custom"), QStringLiteral("beep"))), QByteArray("two"));
    // Replacing rewrites both files but adds no second entry.
    EXPECT_EQ(items(mainList(QStringLiteral("Custom"))), QStringList{QStringLiteral("beep")});

    // A code file that no entry names is asked about too; agreeing lists it once.
    writeFile(codePath(QStringLiteral("Custom"), QStringLiteral("orphan")), "old");
    // The question depends on the file being there, not only on the list, so a file without an
    // entry is not overwritten unasked.
    enter(QStringLiteral("orphan"), QStringLiteral("new"), QString());
    dialogs.answerMessage(Answer::Yes);
    save();
    EXPECT_EQ(items(mainList(QStringLiteral("Custom"))),
              QStringList({QStringLiteral("beep"), QStringLiteral("orphan")}));
    EXPECT_EQ(readFile(codePath(QStringLiteral("Custom"), QStringLiteral("orphan"))), QByteArray("new"));
}

// An entry is added only once both files are written, so a failure at either step leaves the list
// as it was.
TEST_F(AddCodingTest, AFailedWriteIsReportedAndAddsNoEntry)
{
    // No type folder: the code file cannot be written.
    enter(QStringLiteral("lost"), QStringLiteral("code"), QStringLiteral("about"));
    // Position 5 is Memory, and choosing it also sets the text that names the folder.
    typeBox()->setCurrentIndex(5);
    dialogs.answerMessage();
    save();
    expectReport(QStringLiteral("Cannot create file ") + codePath(QStringLiteral("Memory"), QStringLiteral("lost")));
    EXPECT_EQ(mainList(QStringLiteral("Memory"))->count(), 0);

    // The description's place is taken by a folder: the code is written, the entry still not added.
    QDir().mkpath(descriptionPath(QStringLiteral("Memory"), QStringLiteral("lost")));
    // The fields still hold "lost". Making the folder at the description's path also made the
    // Memory folder above it, so this time the code file can be written.
    dialogs.answerMessage();
    save();
    // The report names the description's path and not the code's, which shows that the save got
    // past the first file.
    expectReport(QStringLiteral("Cannot create file ") +
                 descriptionPath(QStringLiteral("Memory"), QStringLiteral("lost")));
    EXPECT_EQ(mainList(QStringLiteral("Memory"))->count(), 0);
}

// Closing only hides the window: the same form is shown again and still holds the typed name.
TEST_F(AddCodingTest, CloseHidesKeepingFieldsAndInstallShowsTheLoadWindow)
{
    QWidget *form = windows->form(QStringLiteral("AddCodingWindow"));
    form->show();
    enter(QStringLiteral("kept"), QStringLiteral("code"), QString());
    click("AddCodingWindow", "closeButton");
    EXPECT_FALSE(form->isVisible());
    form->show();
    EXPECT_EQ(control<QLineEdit>("AddCodingWindow", "nameField")->text(), QStringLiteral("kept"));

    click("AddCodingWindow", "installButton");
    EXPECT_TRUE(windows->form(QStringLiteral("LoadPackageWindow"))->isVisible());
    // The load window opens beside this one and does not replace it.
    EXPECT_TRUE(form->isVisible());
}

} // namespace
