// Unsaved text after an end nobody asked about: the next start offers the recovery copy, and Exit
// asks about every window before any closes.
#include "user_flow.h"

#include "app/recovery_offer.h"
#include "editor/document.h"
#include "project/edit_file_window.h"
#include "project/project_opening.h"
#include "storage/recovery_copy.h"

#include <QDir>
#include <QFileInfo>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// A test here types into a box, calls killAndStartAgain(), queues the answer and then calls
// offerRecoveredChanges() itself, so it can look at the folder or change files between the restart
// and the question.
class Recovery : public UserFlow {
protected:
    void SetUp() override
    {
        QDir().mkpath(project + u"/src"_s);
        writeFile(project + u"/make.bat"_s, "@echo off\r\n");
        writeFile(cFile, "int main;\n"); // LF breaks, kept by a save
        writeFile(makefile, "all:\r\n");
    }
    // The windows are looked up again through the current window set on each call, so a test needs
    // no reference held across restart().
    MainWindow &main() const { return *windows->mainWindow(); }
    EditFileWindow &fileEditor() const { return windows->window<EditFileWindow>(); }
    CodeBox *fileEditorBox() const { return control<CodeBox>("EditFileWindow", "textBox"); }

    void openCFile()
    {
        openProject(*windows, main(), existingProjectOpening(project));
        main().documents().openDocument(cFile);
    }
    // SCI_ADDTEXT inserts at the caret, hence the jump to the end first. It takes a byte count and
    // adds the bytes as they are, so the breaks in the text must already be the ones the box
    // should hold.
    static void typeAtEnd(CodeBox *box, const QByteArray &text)
    {
        box->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        box->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
        QCoreApplication::processEvents();
    }
    // The program killed once its copies are written: nothing closes, nothing is asked.
    void killAndStartAgain()
    {
        // Written at once rather than after the pause that follows typing. This has to come before
        // restart(), while the windows still hold the typed text.
        main().writeRecoveryCopiesNow();
        restart();
    }
    QStringList copiesInFolder() const { return QDir(recoveryFolder()).entryList({u"*.copy"_s}, QDir::Files); }

    // Members are initialised in the order they are declared, so project must stay above the two
    // paths built from it.
    const QString project = env.path(u"Demo"_s);
    const QString cFile = project + u"/src/main.c"_s;
    const QString makefile = project + u"/makefile"_s;
};

TEST_F(Recovery, YesBringsTheTextBackAsUnsavedChangesOfItsFileInItsProject)
{
    openCFile();
    typeAtEnd(editor(), "int typed;\r\n");
    killAndStartAgain();
    // Taken before the offer, so that the names can be compared with those the new run writes.
    const QStringList leftByTheKilledRun = copiesInFolder();
    ASSERT_EQ(leftByTheKilledRun.size(), 1);

    // The answer is queued before the offer, because the question is put inside that call.
    dialogs.answerMessage(Answer::Yes);
    offerRecoveredChanges(*windows);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(u"Vantrel found changes to %1 that were not saved ("_s.arg(cFile)))
        << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[0].endsWith(u"). Recover them?"_s));
    EXPECT_EQ(editorText(), u"int main;\r\nint typed;\r\n"_s);
    EXPECT_FALSE(main().document().isSaved());
    EXPECT_EQ(caption(), cFile);
    EXPECT_TRUE(enabled("openCFileItem")) << "the project is open";
    // This run keeps its own copy before the killed run's goes.
    EXPECT_EQ(copiesInFolder().size(), 1);
    // Still one copy but under another name: the new run has written its own and the old one is
    // gone.
    EXPECT_NE(copiesInFolder(), leftByTheKilledRun);

    // One undo must take off the whole recovery, so the recovered text has to go in as a single
    // step on top of the file's text.
    editor()->undo(); // the file's own text comes back
    EXPECT_EQ(editorText(), u"int main;\r\n"_s);
    editor()->redo();
    menu("saveItem");
    // The box held CRLF breaks, the typed one included; the save turns both back into the LF that
    // the file had.
    EXPECT_EQ(readFile(cFile), "int main;\nint typed;\n") << "saved in the file's own form";
    EXPECT_TRUE(copiesInFolder().isEmpty()) << "the copy of saved text stays";
}

TEST_F(Recovery, NoPutsTheCopyInTheTrashAndItIsNotOfferedAgain)
{
    openCFile();
    typeAtEnd(editor(), "int typed;");
    killAndStartAgain();
    dialogs.answerMessage(Answer::No);
    offerRecoveredChanges(*windows);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(editor()->isEnabled()) << "nothing opened";
    EXPECT_TRUE(copiesInFolder().isEmpty());
    // The declined copy is moved, not deleted, so the user can still get the text back.
    EXPECT_EQ(QDir(env.trashFiles()).entryList(QDir::Files).size(), 1);

    restart();
    offerRecoveredChanges(*windows);
    // No answer is queued for this second offer, since no question may come.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Recovery, ANewCFileComesBackWithoutANameInItsProject)
{
    openCFile();
    menu("newCFileItem");
    typeAtEnd(editor(), "void draft();");
    killAndStartAgain();
    dialogs.answerMessage(Answer::Yes);
    offerRecoveredChanges(*windows);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(u"Vantrel found changes to a new C file that were not saved"_s));
    EXPECT_EQ(editorText(), u"void draft();"_s);
    EXPECT_TRUE(editor()->isEnabled());
    EXPECT_FALSE(main().document().hasName());
    EXPECT_FALSE(main().document().isSaved());
    // An unnamed document has no path that could lead to its project, yet the project must be open
    // again.
    EXPECT_TRUE(enabled("openCFileItem"));
}

TEST_F(Recovery, AFileThatWentAwayIsSavedInTheFormItWasReadIn)
{
    openCFile();
    typeAtEnd(editor(), "int typed;\r\n");
    killAndStartAgain();
    // Removed after the restart and before the offer, so the LF form can no longer be learned from
    // the disk. It has to be known without the file, or the save below would write other breaks.
    QFile::remove(cFile);
    dialogs.answerMessage(Answer::Yes);
    offerRecoveredChanges(*windows);
    EXPECT_EQ(editorText(), u"int main;\r\nint typed;\r\n"_s);
    EXPECT_TRUE(main().document().hasName());
    menu("saveItem");
    EXPECT_EQ(readFile(cFile), "int main;\nint typed;\n");
}

TEST_F(Recovery, EditAFileComesBackWithItsFile)
{
    dialogs.answerOpenFile(makefile);
    // Called directly, without showing the window first; the path comes from the queued answer.
    fileEditor().onOpenChosen();
    typeAtEnd(fileEditorBox(), "\tvmake\r\n");
    killAndStartAgain();
    dialogs.answerMessage(Answer::Yes);
    offerRecoveredChanges(*windows);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(u"Vantrel found changes to %1 "_s.arg(makefile)));
    EXPECT_TRUE(fileEditor().isVisible());
    EXPECT_EQ(fileEditor().fileName(), makefile);
    EXPECT_EQ(fileEditorBox()->heldText(), u"all:\r\n\tvmake\r\n"_s);
    EXPECT_TRUE(fileEditorBox()->isModified());
    fileEditor().onSaveChosen();
    // This file had CRLF breaks from the start, so here the saved bytes match the held text
    // exactly.
    EXPECT_EQ(readFile(makefile), "all:\r\n\tvmake\r\n");
    EXPECT_TRUE(copiesInFolder().isEmpty());
}

// Exit asks about the C file and "Edit a file" before any window closes; Cancel at either
// question keeps everything as it was, the main window included.
TEST_F(Recovery, ExitAsksAboutEveryWindowFirstAndCancelKeepsTheProgram)
{
    struct Row {
        const char *name;
        std::vector<Answer> answers; // the C file's question, then Edit a file's
        bool ends;
    };
    // The first row has one answer because Cancel at the first question must keep the second from
    // being asked.
    const std::vector<Row> rows = {
        {"Cancel for the C file", {Answer::Cancel}, false},
        {"Cancel for Edit a file", {Answer::No, Answer::Cancel}, false},
        {"No to both", {Answer::No, Answer::No}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // No row saves, so the files from SetUp still hold their first text and each row starts
        // alike.
        restart();
        openCFile();
        typeAtEnd(editor(), "int typed;");
        dialogs.answerOpenFile(makefile);
        fileEditor().onOpenChosen();
        windows->showNonModal(u"EditFileWindow"_s);
        typeAtEnd(fileEditorBox(), "x");
        // Without copies on disk, the check below that a cancelled Exit keeps them could not pass.
        main().writeRecoveryCopiesNow();
        for (Answer answer : row.answers)
            dialogs.answerMessage(answer);
        menu("exitItem");
        // One question for each answer: one in the first row, two in the others.
        EXPECT_EQ(dialogs.messages(), QStringList(qsizetype(row.answers.size()), u"Save Changes?"_s));
        EXPECT_TRUE(dialogs.finished());
        EXPECT_EQ(main().isVisible(), !row.ends);
        EXPECT_TRUE(fileEditor().isVisible() || row.ends);
        // The two values must differ: with ends false the copy must exist, with ends true it must
        // be gone.
        for (RecoveredBox box : {RecoveredBox::Editor, RecoveredBox::FileEditor})
            EXPECT_NE(QFileInfo::exists(main().recovery().copyPath(box)), row.ends)
                << "copies go with a clean end only";
        if (!row.ends) {
            // In the second row the C file was already answered with No when Cancel came, so that
            // No must not have thrown its text away.
            EXPECT_EQ(editorText(), u"int main;\r\nint typed;"_s);
            EXPECT_TRUE(fileEditorBox()->isModified());
        }
    }
}

} // namespace
