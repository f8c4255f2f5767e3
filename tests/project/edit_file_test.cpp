/*
 * Drives the edit-file window through its menu actions with scripted dialog answers, then compares
 * the text in the box, the bytes on disk and the messages shown. Open, Save and Close ask their
 * questions before they return, so the answers must be queued first. The window remembers the last
 * file name that was confirmed, and Save writes there, even when reading that file had failed.
 */
#include "project/edit_file_window.h"
#include "project_windows.h"

#include "platform/code_box.h"
#include "storage/text_holder.h"

#include <Qsci/qscilexer.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

using namespace vantrel;
using namespace vantrel::test;

namespace {

class EditAFile : public ProjectWindows {
protected:
    // The cast is not checked at run time, so the name passed to form() must belong to an
    // EditFileWindow.
    EditFileWindow *editor() const { return static_cast<EditFileWindow *>(form("EditFileWindow")); }
    CodeBox *box() const { return control<CodeBox>("EditFileWindow", "textBox"); }
    void open() const { control<QAction>("EditFileWindow", "openItem")->trigger(); }
    void save() const { control<QAction>("EditFileWindow", "saveItem")->trigger(); }
    const QString invalidSave = QStringLiteral("Invalid Save, you havent opened a file yet");
};

TEST_F(EditAFile, MenuAndOpenDialog)
{
    auto *bar = control<QMenuBar>("EditFileWindow", "menuBar");
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu *file = bar->actions().constFirst()->menu();
    EXPECT_EQ(file->title(), QStringLiteral("File"));
    QStringList items;
    for (QAction *item : file->actions())
        items << item->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("Open"), QStringLiteral("Save")}));
    // Entries are separated by two semicolons, and the comparison also fixes their order.
    EXPECT_EQ(editor()->openDialog.filter.split(QStringLiteral(";;")),
              (QStringList{QStringLiteral("makefile (makefile)"), QStringLiteral("Filer.list (Filer.list)"),
                           QStringLiteral("Pre Coding (*.SrcCde)")}));
}

TEST_F(EditAFile, FileMenuShowsInTheBarAboveTheWholeClientArea)
{
    // The geometry is checked on a shown window, because the bar places its items and the box gets
    // its size as part of the layout.
    editor()->show();
    auto *bar = control<QMenuBar>("EditFileWindow", "menuBar");
    const QRect file = bar->actionGeometry(bar->actions().constFirst());
    EXPECT_TRUE(!file.isEmpty() && bar->rect().contains(file)) << file.height() << " in " << bar->height();
    // The box takes what the bar leaves: with a bar 20 high in a window 300 high it starts at y =
    // 20 and is 280 high.
    EXPECT_EQ(box()->geometry(), QRect(0, bar->height(), editor()->width(), editor()->height() - bar->height()));
}

TEST_F(EditAFile, SaveBeforeAnyConfirmedOpenShowsItsMessage)
{
    // An empty name stands for a cancelled dialog, so no file is set and Save has nowhere to
    // write.
    dialogs.answerOpenFile(QString());
    open();
    dialogs.answerMessage();
    save();
    EXPECT_EQ(dialogs.messages(), QStringList{invalidSave});
}

TEST_F(EditAFile, OpenAndSaveKeepTheFileAndTheEntryOfTheLastConfirmedUse)
{
    const QString filer = env.path(QStringLiteral("Filer.list"));
    // The last line has no line end, which matters for the line added further down.
    writeFile(filer, "a.pic\r\nb.spl");
    dialogs.answerOpenFile(filer, QStringLiteral("Filer.list (Filer.list)"));
    open();
    EXPECT_EQ(box()->heldText(), QStringLiteral("a.pic\r\nb.spl"));

    // A cancelled Open keeps the file and the entry; the next dialog starts on that entry.
    dialogs.answerOpenFile(QString());
    open();
    EXPECT_EQ(dialogs.shown().back().request.selectedFilter, QStringLiteral("Filer.list (Filer.list)"));
    // The unfinished last line is ended first and the added one stays open: "b.spl" becomes
    // "b.spl\r\nc.help", with nothing after it.
    TextBox(box(), TextBoxKind::Code).add(QStringLiteral("c.help"));
    save();
    EXPECT_EQ(readFile(filer), "a.pic\r\nb.spl\r\nc.help");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(EditAFile, AnUnreadableNameStillBecomesTheFileAndAFailedSaveSaysWhy)
{
    // Put in the box without any file, so that a failed Open which emptied the box would be
    // noticed.
    box()->replaceText(QStringLiteral("kept"));
    const QString typed = env.path(QStringLiteral("new.SrcCde"));
    // Two answers are needed: the file name, then the message that it cannot be read.
    dialogs.answerOpenFile(typed).answerMessage();
    open();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Cannot open file %1.").arg(typed)});
    EXPECT_EQ(box()->heldText(), QStringLiteral("kept"));
    // The name was taken over although nothing could be read from it, so Save creates the file
    // from the text still in the box.
    save();
    EXPECT_EQ(readFile(typed), "kept");

    // The folder "gone" does not exist, so reading and writing both fail and each brings up a
    // message of its own.
    const QString lost = env.path(QStringLiteral("gone/makefile"));
    dialogs.answerOpenFile(lost).answerMessage().answerMessage();
    open();
    save();
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Cannot create file %1.").arg(lost));
    EXPECT_EQ(dialogs.shown().back().detail, QStringLiteral("No such file or directory"));
}

// Closing the window, by its title bar or Alt+F4, asks about unsaved edits as the main window does.
TEST_F(EditAFile, ClosingWithUnsavedEditsAsks)
{
    const QString path = env.path(QStringLiteral("makefile"));
    const struct {
        const char *name;
        Answer answer;
        bool closes;
        QByteArray onDisk;
        QString shown;
    } cases[] = {
        {"Cancel keeps the window and the edits", Answer::Cancel, false, "all:\r\n",
         QStringLiteral("all:\r\nclean:\r\n")},
        {"Yes saves and closes", Answer::Yes, true, "all:\r\nclean:\r\n", QStringLiteral("all:\r\nclean:\r\n")},
        {"No drops the edits and closes", Answer::No, true, "all:\r\n", QStringLiteral("all:\r\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew each round, because the Yes case leaves its saved edits on disk.
        writeFile(path, "all:\r\n");
        editor()->show();
        dialogs.answerOpenFile(path);
        // Opening again replaces the edits that the Cancel case leaves in the box, and has to
        // count as unchanged for the close that follows.
        open();
        // Nothing changed: no question.
        editor()->close();
        EXPECT_FALSE(editor()->isVisible());
        editor()->show();

        // The text already ends with a line end, so the new line gets one too: "all:\r\n" becomes
        // "all:\r\nclean:\r\n".
        TextBox(box(), TextBoxKind::Code).add(QStringLiteral("clean:"));
        dialogs.clearShown();
        dialogs.answerMessage(c.answer);
        editor()->close();
        ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save Changes?")});
        EXPECT_EQ(dialogs.shown().back().caption, QStringLiteral("Confimation"));
        EXPECT_EQ(dialogs.shown().back().buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(editor()->isVisible(), !c.closes);
        EXPECT_EQ(readFile(path), c.onDisk);
        // After No the box itself is back to the file's text, so the dropped edits do not return
        // when the window is shown again.
        EXPECT_EQ(box()->heldText(), c.shown);
        // Hiding sends no close event, so the edits left by the Cancel case do not raise the
        // question again.
        editor()->hide();
    }
}

TEST_F(EditAFile, EachFileIsHighlightedForWhatItHolds)
{
    const struct {
        const char *file;
        const char *lexer; // null: none
    } files[] = {
        {"makefile", "makefile"},
        {"Filer.list", nullptr},
        {"beep.SrcCde", "cpp"},
        {"Makefile", "makefile"},
    };
    // All files go through the same window, so the order matters: Filer.list has to take away the
    // makefile lexer, and the last entry has to replace the C++ one. That entry also shows that
    // the capital letter makes no difference.
    for (const auto &file : files) {
        const QString path = env.path(QString::fromLatin1(file.file));
        writeFile(path, "x\r\n");
        dialogs.answerOpenFile(path);
        open();
        if (file.lexer)
            EXPECT_STREQ(box()->lexer() ? box()->lexer()->lexer() : "none", file.lexer) << file.file;
        else
            EXPECT_EQ(box()->lexer(), nullptr) << file.file;
    }
}

TEST_F(EditAFile, AOneMegabyteLineComesBackByteForByte)
{
    const QString path = env.path(QStringLiteral("table.SrcCde"));
    // 1,048,576 letters and two bytes of line end, 1,048,578 bytes in all.
    const QByteArray line = QByteArray(1024 * 1024, 'x') + "\r\n";
    writeFile(path, line);
    editor()->show();
    dialogs.answerOpenFile(path);
    open();
    // Lets the pending layout and painting of the long line run before the box is examined.
    QApplication::processEvents();
    // The line end opens a second, empty line.
    EXPECT_EQ(box()->lines(), 2);
    // With other bytes on disk, a match below can only come from what Save wrote.
    writeFile(path, "overwritten");
    save();
    EXPECT_EQ(readFile(path), line);
}

} // namespace
