/*
 * Drives the Save File dialog by triggering the Save As item and checks its layout, the path it
 * writes, its focus, and what cancelling, a failed write or an existing file lead to. Tests that
 * show it this way queue the user's actions with answerModal, and answers to message boxes with
 * answerMessage, before the trigger, because the dialog is worked while the trigger runs. Results
 * are then read from the disk, the main window's title, the document's flags and the Make item.
 */
#include "editor_fixture.h"

#include <QFileInfo>
#include <QLabel>

#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Gives each test the same starting text, so a file the dialog wrote is known by its bytes "int
// x;". Tests that save again first switch to "int y;", which tells the later write from the
// earlier one.
class SaveFile : public EditorTest {
protected:
    SaveFile() { editor()->replaceText(QStringLiteral("int x;")); }

    template <class T>
    T *field(const char *name) const
    {
        // Callers use the result at once without a null check, so the names passed here have to
        // follow the object names in the window.
        return control<T>("SaveFileWindow", name);
    }
};

TEST_F(SaveFile, ControlsSitAtTheirPlaces)
{
    QDialog *dialog = saveFileDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save File"));
    EXPECT_EQ(dialog->size(), QSize(175, 90));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    dialog->show(); // above the main window only
    // windowHandle() is null until the native window has been created, so the handles can be
    // compared only after show().
    EXPECT_EQ(dialog->windowHandle()->transientParent(), mainWindow()->windowHandle());
    dialog->hide();
    EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(field<QLabel>("questionLabel")->text(), QStringLiteral("What do you want to call this C File?"));
    // geometry() is relative to the parent widget, so comparing it with dialog->rect() holds only
    // while the controls are direct children of the dialog.
    const QRect question = field<QLabel>("questionLabel")->geometry();
    const QRect name = field<QLineEdit>("nameField")->geometry();
    EXPECT_GE(question.width(), field<QLabel>("questionLabel")->sizeHint().width()) << "shown whole";
    EXPECT_LE(question.bottom(), name.top());
    EXPECT_TRUE(dialog->rect().contains(question));
    EXPECT_TRUE(dialog->rect().contains(name));
    EXPECT_EQ(field<QLineEdit>("nameField")->text(), QString());
    const struct {
        const char *name;
        const char *caption;
    } buttons[] = {{"saveButton", "Save"}, {"cancelButton", "Cancel"}};
    for (const auto &b : buttons) {
        auto *button = field<QPushButton>(b.name);
        EXPECT_EQ(button->text(), QLatin1String(b.caption));
        // Below the name, inside the window, its caption shown whole.
        EXPECT_GT(button->geometry().top(), name.bottom()) << b.name;
        EXPECT_TRUE(dialog->rect().contains(button->geometry())) << b.name;
        // The caption is measured in the button's own font, so the check follows the font in use
        // instead of a fixed pixel count.
        EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(button->text())) << b.name;
        // Enter does not press either of them.
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << b.name;
    }
    // Side by side in one row, Save first, alike in size, apart and centred under the name.
    const QRect save = field<QPushButton>("saveButton")->geometry();
    const QRect cancel = field<QPushButton>("cancelButton")->geometry();
    EXPECT_EQ(save.top(), cancel.top());
    EXPECT_EQ(save.size(), cancel.size());
    EXPECT_LT(save.right(), cancel.left());
    // Left and right margins may differ by one pixel, since an odd remainder cannot be halved. In
    // a width of 175, buttons and gap taking 150 leave 25: margins of 12 and 13, with
    // cancel.right() at 161 and rect().right() at 174.
    EXPECT_LE(std::abs((save.left() - dialog->rect().left()) - (dialog->rect().right() - cancel.right())), 1);
    // The focus chain also holds widgets that take no focus, so this asks for direct neighbours:
    // nothing may be created or reordered between the name, Save and Cancel.
    EXPECT_EQ(field<QLineEdit>("nameField")->nextInFocusChain(), field<QPushButton>("saveButton"));
    EXPECT_EQ(field<QPushButton>("saveButton")->nextInFocusChain(), field<QPushButton>("cancelButton"));
}

TEST_F(SaveFile, PathIsTheFolderTheNameAndDotCJoinedAsTheyAre)
{
    // The typed text is neither trimmed nor checked for an extension: "main.c" gives "/main.c.c",
    // and an empty name gives "/.c".
    const struct {
        const char *name;
        QString saveDir;
        QString typed;
        QString written;
    } cases[] = {
        {"project src", projectSrc(), QStringLiteral("main"), projectSrc() + QStringLiteral("/main.c")},
        {"extension typed", projectSrc(), QStringLiteral("main.c"), projectSrc() + QStringLiteral("/main.c.c")},
        {"empty name", projectSrc(), QString(), projectSrc() + QStringLiteral("/.c")},
        {"blanks kept", projectSrc(), QStringLiteral(" my file "), projectSrc() + QStringLiteral("/ my file .c")},
        {"no project: the working folder", QString(), QStringLiteral("main"), env.home() + QStringLiteral("/main.c")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openProject().setSaveFolder(c.saveDir);
        // The cases share one document, and the save of the case before left it named. Without
        // this reset hasName() below would be true whether or not this save set it.
        document().setNamed(false);
        document().setSaved(false);
        dialogs.answerModal(typeAndSave(c.typed));
        item("saveAsItem")->trigger();
        EXPECT_EQ(readFile(c.written), QByteArray("int x;"));
        EXPECT_EQ(mainWindow()->windowTitle(), c.written);
        EXPECT_TRUE(document().hasName());
        EXPECT_TRUE(item("makeItem")->isEnabled());
        EXPECT_FALSE(saveFileDialog()->isVisible());
    }
    // An empty save folder joined directly to "/main.c" would name a file in the root folder; the
    // last case must have used the working folder instead.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/main.c")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SaveFile, EachShowingStartsInTheNameFieldWhereEnterSavesAndEscapeCancels)
{
    auto nameField = [](QDialog *dialog) { return dialog->findChild<QLineEdit *>(QStringLiteral("nameField")); };
    // First showing: the user tabs to Save and presses it, leaving the focus on the button.
    dialogs.answerModal([&](QDialog *dialog) {
        EXPECT_EQ(dialog->focusWidget(), nameField(dialog));
        QTest::keyClicks(nameField(dialog), QStringLiteral("main"));
        auto *save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
        save->setFocus();
        QTest::mouseClick(save, Qt::LeftButton);
    });
    item("saveAsItem")->trigger();
    // Second showing: typing replaces the name offered; Enter saves.
    editor()->replaceText(QStringLiteral("int y;"));
    dialogs.answerModal([&](QDialog *dialog) {
        EXPECT_EQ(dialog->focusWidget(), nameField(dialog));
        // The whole old name has to be selected, or the keys typed next would be added to "main"
        // instead of replacing it.
        EXPECT_EQ(nameField(dialog)->selectedText(), QStringLiteral("main"));
        QTest::keyClicks(nameField(dialog), QStringLiteral("other"));
        QTest::keyClick(nameField(dialog), Qt::Key_Return);
    });
    item("saveAsItem")->trigger();
    EXPECT_EQ(readFile(projectSrc() + QStringLiteral("/other.c")), QByteArray("int y;"));
    EXPECT_EQ(mainWindow()->windowTitle(), projectSrc() + QStringLiteral("/other.c"));
    // Third showing: Escape cancels.
    item("makeItem")->setEnabled(false);
    dialogs.answerModal([&](QDialog *dialog) {
        QTest::keyClicks(nameField(dialog), QStringLiteral("never"));
        QTest::keyClick(nameField(dialog), Qt::Key_Escape);
        // Escape takes effect before keyClick returns, so the dialog is already hidden inside the
        // handler.
        EXPECT_FALSE(dialog->isVisible());
    });
    item("saveAsItem")->trigger();
    EXPECT_FALSE(QFileInfo::exists(projectSrc() + QStringLiteral("/never.c")));
    // The earlier saves could have left Make enabled, so it was switched off before this showing;
    // finding it still off shows that cancelling does not enable it.
    EXPECT_FALSE(item("makeItem")->isEnabled());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SaveFile, CancelAndTheTitleBarChangeNothing)
{
    // The second ending calls close(), the same path a click on the title bar's close button
    // takes.
    const std::function<void(QDialog *)> endings[] = {clickCancel(), [](QDialog *dialog) { dialog->close(); }};
    for (const auto &ending : endings) {
        // The handler holds ending by reference, so it has to run within this round of the loop.
        // The name is filled in first, so that a save made by mistake would leave never.c behind.
        dialogs.answerModal([&](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("nameField"))->setText(QStringLiteral("never"));
            ending(dialog);
        });
        item("saveAsItem")->trigger();
        EXPECT_FALSE(QFileInfo::exists(projectSrc() + QStringLiteral("/never.c")));
        EXPECT_EQ(mainWindow()->windowTitle(), QStringLiteral("Vantrel!!!"));
        EXPECT_FALSE(document().hasName());
        EXPECT_FALSE(item("makeItem")->isEnabled());
    }
}

TEST_F(SaveFile, AFailedWriteLeavesTheDialogOpenWithEverythingAsItWas)
{
    const QString blocker = env.path(QStringLiteral("blocker"));
    // A plain file stands where the folder should be, so creating blocker/main.c fails whatever
    // rights the user running the test has.
    writeFile(blocker, "a file, not a folder");
    openProject().setSaveFolder(blocker);
    dialogs.answerModal([&](QDialog *dialog) {
        typeAndSave(QStringLiteral("main"))(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("nameField"))->text(), QStringLiteral("main"));
        EXPECT_EQ(mainWindow()->windowTitle(), QStringLiteral("Vantrel!!!"));
        EXPECT_FALSE(item("makeItem")->isEnabled());

        // The user mends the folder and saves again, still in the same showing.
        openProject().setSaveFolder(projectSrc());
        // The name is not typed again: the field still holds "main", so this click writes main.c
        // into the mended folder.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
    });
    // One answer is queued for the one failure; the second save in the same showing must raise no
    // message, which the count below confirms.
    dialogs.answerMessage();
    item("saveAsItem")->trigger();
    // Stops the test here if no message came, since the next line reads the first entry.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], QStringLiteral("Cannot create file %1/main.c.").arg(blocker));
    EXPECT_EQ(readFile(blocker), QByteArray("a file, not a folder"));
    EXPECT_EQ(readFile(projectSrc() + QStringLiteral("/main.c")), QByteArray("int x;"));
    EXPECT_TRUE(document().hasName());
}

// The window shows no folder, so a name already taken in it is asked about: No keeps the window open
// with the name selected, Yes replaces the file. The document's own file is saved without a question.
TEST_F(SaveFile, AnotherFileOfTheNameIsReplacedOnlyWhenTheUserAgrees)
{
    const QString main = projectSrc() + QStringLiteral("/main.c");
    // These bytes differ from the editor's text, so reading the file back shows whether it was
    // replaced.
    writeFile(main, "901 bytes of work");
    const QString question = main + QStringLiteral(" already exists. Replace it?");

    dialogs.answerModal([&](QDialog *dialog) {
        typeAndSave(QStringLiteral("main"))(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(field<QLineEdit>("nameField")->selectedText(), QStringLiteral("main"));
        // Answering No leaves the dialog open, so the handler has to end the showing itself.
        clickCancel()(dialog);
    });
    dialogs.answerMessage(Answer::No);
    item("saveAsItem")->trigger();
    EXPECT_EQ(readFile(main), QByteArray("901 bytes of work"));
    // Exactly one message must have been shown, which also makes sure that back() below has an
    // entry to read.
    ASSERT_EQ(dialogs.messages(), QStringList{question});
    EXPECT_EQ(dialogs.shown().back().caption, QStringLiteral("Confimation"));
    EXPECT_EQ(dialogs.shown().back().buttons, MessageButtons::YesNo);
    EXPECT_FALSE(document().hasName());

    dialogs.answerModal(typeAndSave(QStringLiteral("main"))).answerMessage(Answer::Yes);
    item("saveAsItem")->trigger();
    EXPECT_EQ(readFile(main), QByteArray("int x;"));
    EXPECT_EQ(mainWindow()->windowTitle(), main);

    // Now the document's own file: the name is offered again and Save As under it asks nothing.
    dialogs.clearShown();
    // New text makes the save visible: with "int x;" unchanged, the file would look the same
    // whether or not it was written.
    editor()->replaceText(QStringLiteral("int y;"));
    dialogs.answerModal([](QDialog *dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("nameField"))->text(), QStringLiteral("main"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
    });
    item("saveAsItem")->trigger();
    EXPECT_EQ(readFile(main), QByteArray("int y;"));
    // The record was cleared before this save, so an empty list means neither a question nor an
    // error came up.
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // After New C File the text has no file: the old one is asked about again.
    item("newCFileItem")->trigger();
    dialogs.answerModal(typeAndSave(QStringLiteral("main"))).answerMessage(Answer::No);
    item("saveAsItem")->trigger();
    EXPECT_EQ(readFile(main), QByteArray("int y;"));
    // The save before added no message, so the single entry is the question asked after New C
    // File, though the path is the one last saved to.
    EXPECT_EQ(dialogs.messages(), QStringList{question});
}

} // namespace
