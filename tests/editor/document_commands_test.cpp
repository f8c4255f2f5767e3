/*
 * Drives the main window's document commands through its menu items, editor and close, with the
 * dialogs' answers queued in advance and a recording shell in place of the desktop. A table gives
 * the state before an event, the answers, and the state, text, caption, files and windows expected
 * after it; one parameterised test runs the rows. The later tests follow single cases further:
 * writes that fail, the encoding and line breaks of the saved bytes, what Make opens and reports,
 * and a file's hard links and mode. Answers are queued before the command that needs them, because
 * its dialogs take them while it is still running.
 */
#include "editor_fixture.h"

#include "editor/folder_opener.h"
#include "storage/ini_file.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

const QString Typed = QStringLiteral("int a;\r\n\tint b;");
// Differs from Typed, so that a write to doc.c, or a missing one, shows in the file's bytes.
const QByteArray OldBytes = "old\r\n";
// The editor's form of other.c: the file on disk has bare LF line breaks, the text held in the
// editor has CR LF.
const QString OpenedText = QStringLiteral("/* other */\r\nint c;\r\n");

enum class Event { Type, AddFromPanel, Save, SaveAs, Open, NewCFile, NewProject, Close };

// What the user answers, in order.
enum class Step {
    Yes,
    No,
    Cancel,            // "Save Changes?"
    Message,           // the OK message of New C File
    // The name is typed without an extension; the file expected from it is new.c in the project's
    // src folder.
    SaveFileSaves,     // the Save File dialog: name "new", Save
    SaveFileCancelled, // the Save File dialog: Cancel
    OpenChosen,        // "Open a C File": other.c
    OpenCancelled,
};

// TypedOver expects one x in front of the old text, which stays whole. Added expects the old text,
// a line break, the panel's code and one more line break.
enum class TextAfter { Kept, TypedOver, Added, Empty, Opened };
// The order matters: the test uses the value as an index into its list of paths, so Previous (0)
// is doc.c, SavedAs (1) is new.c and Opened (2) is other.c.
enum class CaptionAfter { Previous, SavedAs, Opened };
// Bits, tested with & against Row::written. The enum is unscoped so that its values convert to
// that int; 3 would expect both files to be written.
enum Written { NoFile = 0, Document = 1, NewFile = 2 };
// None expects the main window still visible and the wizard hidden. WizardShown expects both
// visible, since only Closed hides the main window.
enum class Outcome { None, WizardShown, Closed };

struct State {
    bool editor;
    // Set through the document's saved flag before the event, but read back from the Make item
    // after it, so a row also checks that the item follows the flag.
    bool make;
    // 1 means that the document has a name; the test compares with 1, so another value counts as
    // no name.
    int hasFileName;
};

// One case of the table. The defaults describe an event that leaves the text, the caption and the
// files alone, so a row that stops after its second state expects just that.
struct Row {
    const char *name;
    Event event;
    State before;
    // Has to name the dialogs exactly and in order: an answer left unused at the end fails the
    // row.
    std::vector<Step> script;
    State after;
    TextAfter text = TextAfter::Kept;
    CaptionAfter caption = CaptionAfter::Previous;
    int written = NoFile;
    Outcome outcome = Outcome::None;
};

// The digits follow the order of State's fields: E for editor, M for make, F for hasFileName.
// E1M0F1 is thus an enabled editor with Make greyed and a named document, which is how a changed,
// named file looks.
constexpr State E0M0F0{false, false, 0};
constexpr State E0M1F1{false, true, 1};
constexpr State E1M0F0{true, false, 0};
constexpr State E1M0F1{true, false, 1};
constexpr State E1M1F1{true, true, 1};
constexpr State E0M1F0{false, true, 0};
constexpr State E1M1F0{true, true, 0};

using enum Event;
using enum Step;

// "Save Changes?" is expected only in rows that start with the editor enabled and Make greyed;
// with the editor disabled nothing is asked, even when Make is greyed. The commands differ in what
// follows the answer. After Yes, Open, New Project and Close go on once the text is written, while
// New C File stops with the text kept. After No, Open, New C File and Close go on, while New
// Project stops. An unnamed changed document gets a plain message from New C File and only the
// Save File dialog from New Project.
const Row StateTable[] = {
    {"Change_GreysMake", Type, E1M1F1, {}, E1M0F1, TextAfter::TypedOver},
    {"Change_AddFromThePanelGreysMake", AddFromPanel, E1M1F1, {}, E1M0F1, TextAfter::Added},

    {"Save_Named_WritesTheCaptionsPath", Save, E1M0F1, {}, E1M1F1, TextAfter::Kept, CaptionAfter::Previous, Document},
    {"Save_Unnamed_AsksForANameNotThePreviousPath",
     Save,
     E1M0F0,
     {SaveFileSaves},
     E1M1F1,
     TextAfter::Kept,
     CaptionAfter::SavedAs,
     NewFile},
    {"Save_Unnamed_CancelledStaysUnnamed", Save, E1M0F0, {SaveFileCancelled}, E1M0F0},
    {"Save_NoDocumentOpen_WritesTheDisabledEditor",
     Save,
     E0M0F0,
     {SaveFileSaves},
     E0M1F1,
     TextAfter::Kept,
     CaptionAfter::SavedAs,
     NewFile},
    {"SaveAs_Saved", SaveAs, E1M1F1, {SaveFileSaves}, E1M1F1, TextAfter::Kept, CaptionAfter::SavedAs, NewFile},
    {"SaveAs_Cancelled", SaveAs, E1M0F1, {SaveFileCancelled}, E1M0F1},

    {"Open_LoadsASavedDocument", Open, E0M0F0, {OpenChosen}, E1M1F1, TextAfter::Opened, CaptionAfter::Opened},
    {"Open_SavedDocument_NoQuestion", Open, E1M1F0, {OpenChosen}, E1M1F1, TextAfter::Opened, CaptionAfter::Opened},
    {"Open_Cancelled", Open, E1M1F1, {OpenCancelled}, E1M1F1},
    {"Open_ChangedNamed_YesSavesThenOpens",
     Open,
     E1M0F1,
     {Yes, OpenChosen},
     E1M1F1,
     TextAfter::Opened,
     CaptionAfter::Opened,
     Document},
    {"Open_ChangedNamed_NoOpensWithoutSaving",
     Open,
     E1M0F1,
     {No, OpenChosen},
     E1M1F1,
     TextAfter::Opened,
     CaptionAfter::Opened},
    {"Open_ChangedNamed_Cancel", Open, E1M0F1, {Cancel}, E1M0F1},
    {"Open_ChangedUnnamed_YesNamesThenOpens",
     Open,
     E1M0F0,
     {Yes, SaveFileSaves, OpenChosen},
     E1M1F1,
     TextAfter::Opened,
     CaptionAfter::Opened,
     NewFile},
    {"Open_ChangedUnnamed_YesButNamingCancelled", Open, E1M0F0, {Yes, SaveFileCancelled}, E1M0F0},

    {"NewCFile_ChangedNamed_Cancel", NewCFile, E1M0F1, {Cancel}, E1M0F1},
    {"NewCFile_ChangedNamed_YesWritesAndKeepsText",
     NewCFile,
     E1M0F1,
     {Yes},
     E1M1F1,
     TextAfter::Kept,
     CaptionAfter::Previous,
     Document},
    {"NewCFile_ChangedNamed_NoEmpties", NewCFile, E1M0F1, {No}, E1M0F0, TextAfter::Empty},
    {"NewCFile_ChangedUnnamed_ShowsTheMessage", NewCFile, E1M0F0, {Message}, E1M0F0},
    {"NewCFile_Saved_Empties", NewCFile, E1M1F1, {}, E1M0F0, TextAfter::Empty},
    {"NewCFile_NoDocumentOpen_EditorStaysDisabled", NewCFile, E0M1F1, {}, E0M0F0, TextAfter::Empty},

    {"NewProject_Saved_ShowsTheWizard",
     NewProject,
     E1M1F1,
     {},
     E0M1F0,
     TextAfter::Empty,
     CaptionAfter::Previous,
     NoFile,
     Outcome::WizardShown},
    {"NewProject_ChangedNamed_YesWritesThenShowsTheWizard",
     NewProject,
     E1M0F1,
     {Yes},
     E0M1F0,
     TextAfter::Empty,
     CaptionAfter::Previous,
     Document,
     Outcome::WizardShown},
    {"NewProject_ChangedNamed_No", NewProject, E1M0F1, {No}, E1M0F1},
    {"NewProject_ChangedNamed_Cancel", NewProject, E1M0F1, {Cancel}, E1M0F1},
    {"NewProject_ChangedUnnamed_OnlySaveAs",
     NewProject,
     E1M0F0,
     {SaveFileSaves},
     E1M1F1,
     TextAfter::Kept,
     CaptionAfter::SavedAs,
     NewFile},
    {"NewProject_NoDocumentOpen_ShowsTheWizard",
     NewProject,
     E0M0F0,
     {},
     E0M0F0,
     TextAfter::Empty,
     CaptionAfter::Previous,
     NoFile,
     Outcome::WizardShown},

    {"Close_Saved", Close, E1M1F1, {}, E1M1F1, TextAfter::Kept, CaptionAfter::Previous, NoFile, Outcome::Closed},
    {"Close_NoDocumentOpen",
     Close,
     E0M0F0,
     {},
     E0M0F0,
     TextAfter::Kept,
     CaptionAfter::Previous,
     NoFile,
     Outcome::Closed},
    {"Close_ChangedUnnamed_YesSavedThenCloses",
     Close,
     E1M0F0,
     {Yes, SaveFileSaves},
     E1M1F1,
     TextAfter::Kept,
     CaptionAfter::SavedAs,
     NewFile,
     Outcome::Closed},
    {"Close_ChangedUnnamed_YesButNamingCancelledStays", Close, E1M0F0, {Yes, SaveFileCancelled}, E1M0F0},
    {"Close_ChangedUnnamed_NoClosesWithoutWriting",
     Close,
     E1M0F0,
     {No},
     E1M0F0,
     TextAfter::Kept,
     CaptionAfter::Previous,
     NoFile,
     Outcome::Closed},
    {"Close_ChangedUnnamed_CancelStays", Close, E1M0F0, {Cancel}, E1M0F0},
    {"Close_ChangedNamed_YesWritesAndCloses",
     Close,
     E1M0F1,
     {Yes},
     E1M1F1,
     TextAfter::Kept,
     CaptionAfter::Previous,
     Document,
     Outcome::Closed},
    {"Close_ChangedNamed_NoClosesWithoutWriting",
     Close,
     E1M0F1,
     {No},
     E1M0F1,
     TextAfter::Kept,
     CaptionAfter::Previous,
     NoFile,
     Outcome::Closed},
    {"Close_ChangedNamed_CancelStays", Close, E1M0F1, {Cancel}, E1M0F1},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Row &row, std::ostream *out) { *out << row.name; }

// Turns a Row's values into actions: setState() prepares the files, editor and document, script()
// queues the answers, and run() performs the event. They have to be called in that order.
class DocumentStateTable : public EditorTest, public ::testing::WithParamInterface<Row> {
protected:
    QString documentPath() const { return env.path(QStringLiteral("doc.c")); }
    QString otherPath() const { return env.path(QStringLiteral("other.c")); }
    // Lies in the folder that the base fixture set as the save folder, which is where a name typed
    // in the Save File dialog ends up.
    QString newPath() const { return projectSrc() + QStringLiteral("/new.c"); }

    void setState(const State &state)
    {
        writeFile(documentPath(), OldBytes);
        // Written with bare LF, so that opening it shows the change to CR LF in the editor, and a
        // stray write of the editor's text would change the bytes.
        writeFile(otherPath(), "/* other */\nint c;\n");
        // The text goes in before the flags are set: an edit greys Make, as the Type row expects,
        // so a saved flag set earlier might not last.
        editor()->replaceText(Typed);
        editor()->setEnabled(state.editor);
        document().setSaved(state.make);
        document().setNamed(state.hasFileName == 1);
        // The caption keeps the previous path also while the document has no name.
        document().setPath(documentPath());
        // A project is open, so "Open a C File" can be used.
        item("openCFileItem")->setEnabled(true);
    }

    // Only queues the answers; nothing is shown until run() triggers the command. The order of the
    // steps is the order in which the dialogs are expected.
    void script(const std::vector<Step> &steps)
    {
        for (Step step : steps) {
            switch (step) {
            case Yes: dialogs.answerMessage(Answer::Yes); break;
            case No: dialogs.answerMessage(Answer::No); break;
            case Cancel: dialogs.answerMessage(Answer::Cancel); break;
            case Message: dialogs.answerMessage(); break;
            case SaveFileSaves: dialogs.answerModal(typeAndSave(QStringLiteral("new"))); break;
            case SaveFileCancelled: dialogs.answerModal(clickCancel()); break;
            case OpenChosen: dialogs.answerOpenFile(otherPath()); break;
            // An empty path stands for a file dialog that was cancelled.
            case OpenCancelled: dialogs.answerOpenFile({}); break;
            }
        }
    }

    void run(Event event)
    {
        switch (event) {
        // The caret is still at the start after replaceText(), so the x lands in front of the
        // text.
        case Type: QTest::keyClicks(editor(), QStringLiteral("x")); break;
        case AddFromPanel:
            // The preview box is filled first, because its text is what the Add button puts into
            // the editor.
            control<CodeBox>("MainWindow", "previewBox")->replaceText(QStringLiteral("x();"));
            QTest::mouseClick(control<QPushButton>("MainWindow", "addButton"), Qt::LeftButton);
            break;
        case Save: item("saveItem")->trigger(); break;
        case SaveAs: item("saveAsItem")->trigger(); break;
        case Open: item("openCFileItem")->trigger(); break;
        case NewCFile: item("newCFileItem")->trigger(); break;
        case NewProject: item("newProjectItem")->trigger(); break;
        // The result of close() is not used here; the test judges by whether the window is still
        // visible.
        case Close: mainWindow()->close(); break;
        }
    }
};

TEST_P(DocumentStateTable, EventHasItsEffect)
{
    const Row &row = GetParam();
    setState(row.before);
    script(row.script);
    run(row.event);

    // Catches a question that was left out: its answer would still be waiting in the queue.
    EXPECT_TRUE(dialogs.finished()) << "not every scripted dialog was shown";
    for (const ShownDialog &shown : dialogs.shown()) {
        // The buttons tell the two messages apart: the question offers Yes, No and Cancel, the New
        // C File message does not. A Save File dialog matches none of these branches, so its
        // wording is not checked here.
        if (shown.kind == DialogKind::Message && shown.buttons == MessageButtons::YesNoCancel) {
            EXPECT_EQ(shown.text, QStringLiteral("Save Changes?"));
            EXPECT_EQ(shown.caption, QStringLiteral("Confimation"));
            EXPECT_EQ(shown.icon, MessageIcon::Question);
        } else if (shown.kind == DialogKind::Message) {
            EXPECT_EQ(shown.text,
                      QStringLiteral("You Havent Save the Current File that is open, You must save the file "
                                     "before Making a new C File"));
            EXPECT_EQ(shown.caption, QStringLiteral("Cybiko SDK"));
        } else if (shown.kind == DialogKind::OpenFile) {
            EXPECT_EQ(shown.caption, QStringLiteral("Open the Make.bat for your Project,  Not the c File"));
            EXPECT_EQ(shown.request.filter, QStringLiteral("C Source (*.c)"));
        }
    }

    EXPECT_EQ(editor()->isEnabled(), row.after.editor);
    // Reads the menu item and not the document's flag, so the link between the two is tested as
    // well.
    EXPECT_EQ(item("makeItem")->isEnabled(), row.after.make);
    EXPECT_EQ(document().hasName(), row.after.hasFileName == 1);

    const QString typedBefore = Typed;
    switch (row.text) {
    case TextAfter::Kept: EXPECT_EQ(editorText(), typedBefore); break;
    case TextAfter::TypedOver: EXPECT_EQ(editorText(), QStringLiteral("x") + typedBefore); break;
    case TextAfter::Added: EXPECT_EQ(editorText(), typedBefore + QStringLiteral("\r\nx();\r\n")); break;
    case TextAfter::Empty: EXPECT_EQ(editorText(), QString()); break;
    case TextAfter::Opened: EXPECT_EQ(editorText(), OpenedText); break;
    }
    // In the order of CaptionAfter, whose value is the index.
    const QString captions[] = {documentPath(), newPath(), otherPath()};
    EXPECT_EQ(mainWindow()->windowTitle(), captions[static_cast<int>(row.caption)]);

    // Typed is plain ASCII, so these bytes are the same in UTF-8 and in Windows-1252 and the check
    // does not depend on the encoding chosen.
    const QByteArray typedBytes = Typed.toUtf8();
    // Also checked when nothing should be written. In the unnamed Save row the caption still shows
    // doc.c, yet the text has to go to new.c and doc.c has to keep its old bytes.
    EXPECT_EQ(readFile(documentPath()), (row.written & Document) ? typedBytes : OldBytes);
    // The cast matters: written & NewFile gives 2, and true compared with 2 would be unequal.
    EXPECT_EQ(QFileInfo::exists(newPath()), bool(row.written & NewFile));
    if (row.written & NewFile) {
        EXPECT_EQ(readFile(newPath()), typedBytes);
    }
    EXPECT_EQ(readFile(otherPath()), QByteArray("/* other */\nint c;\n")) << "opening never writes";

    EXPECT_EQ(windows->form(QStringLiteral("NewProjectWindow"))->isVisible(), row.outcome == Outcome::WizardShown);
    EXPECT_EQ(mainWindow()->isVisible(), row.outcome != Outcome::Closed);
    // The coding lists and the window's placement are stored only when the close goes ahead (the
    // recent files at each change, in a section of their own).
    EXPECT_EQ(IniFile::read(env.settingsFile()).hasSection(u"PreCodingLists"), row.outcome == Outcome::Closed);
}

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Rows, DocumentStateTable, ::testing::ValuesIn(StateTable),
                         [](const ::testing::TestParamInfo<Row> &row) { return std::string(row.param.name); });

} // namespace

namespace {

// A write that fails: the file's folder is a regular file.
class FailedWrites : public EditorTest {
protected:
    // Leaves an enabled editor with unsaved text and a path that cannot be written, the state in
    // which a command asks "Save Changes?". The document has no name yet; a test that needs one
    // sets it.
    FailedWrites()
    {
        // A path below a regular file cannot be created whatever the permissions are, so the
        // failure does not depend on which user runs the tests.
        writeFile(env.path(QStringLiteral("blocker")), "not a folder");
        editor()->replaceText(QStringLiteral("unsaved"));
        editor()->setEnabled(true);
        item("openCFileItem")->setEnabled(true);
        document().setPath(blockedPath());
    }
    QString blockedPath() const { return env.path(QStringLiteral("blocker/doc.c")); }
    QString report() const { return QStringLiteral("Cannot create file %1.").arg(blockedPath()); }

    // Checks what a failed command has to leave as the constructor set it, and that no queued
    // answer is left. Whether the document has a name is left to the caller, because the tests
    // differ in that.
    void expectNothingChanged()
    {
        EXPECT_EQ(editorText(), QStringLiteral("unsaved"));
        EXPECT_TRUE(editor()->isEnabled());
        EXPECT_FALSE(item("makeItem")->isEnabled());
        EXPECT_EQ(mainWindow()->windowTitle(), blockedPath());
        EXPECT_TRUE(mainWindow()->isVisible());
        EXPECT_FALSE(windows->form(QStringLiteral("NewProjectWindow"))->isVisible());
        EXPECT_TRUE(dialogs.finished());
    }
};

// Runs five commands one after another on the same window. This works only because a failed
// command leaves the state as it was, which is checked after each one, so the next starts from the
// same point.
TEST_F(FailedWrites, NamedDocumentReportsAndTheRestOfTheCommandDoesNotHappen)
{
    const struct {
        const char *name;
        Answer answer; // to "Save Changes?"; Ok: no question
        std::function<void()> run;
    } commands[] = {
        {"Save", Answer::Ok, [this] { item("saveItem")->trigger(); }},
        {"New C File", Answer::Yes, [this] { item("newCFileItem")->trigger(); }},
        {"New Project", Answer::Yes, [this] { item("newProjectItem")->trigger(); }},
        {"Open a C File", Answer::Yes, [this] { item("openCFileItem")->trigger(); }},
        {"close", Answer::Yes, [this] { mainWindow()->close(); }},
    };
    document().setNamed(true);
    for (const auto &command : commands) {
        SCOPED_TRACE(command.name);
        dialogs.clearShown();
        // A command that asks needs two answers, first to the question and then to the failure
        // report. Save asks nothing and takes only the second.
        if (command.answer != Answer::Ok)
            dialogs.answerMessage(command.answer);
        dialogs.answerMessage();
        command.run();
        // The last message, because "Save Changes?" may have come before it.
        EXPECT_EQ(dialogs.messages().constLast(), report());
        EXPECT_EQ(dialogs.shown().back().icon, MessageIcon::Stop);
        EXPECT_TRUE(document().hasName());
        expectNothingChanged();
    }
}

// The failure happens inside the Save File dialog: the close asks its question, Yes opens the
// dialog, Save fails and reports, and the dialog is still there with the name typed. Cancelling it
// then gives up the close as well.
TEST_F(FailedWrites, ClosingAnUnnamedDocumentKeepsTheDialogOpenThenCancelKeepsTheWindow)
{
    // The save folder is itself the regular file, so blocker/main.c cannot be created.
    openProject().setSaveFolder(env.path(QStringLiteral("blocker")));
    const QString failedPath = env.path(QStringLiteral("blocker/main.c"));
    // Runs while close() is still waiting in the dialog. It captures locals by reference, which is
    // fine as they live until after close() returns.
    dialogs.answerMessage(Answer::Yes).answerModal([&](QDialog *dialog) {
        typeAndSave(QStringLiteral("main"))(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("nameField"))->text(), QStringLiteral("main"));
        EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Save Changes?"),
                                                   QStringLiteral("Cannot create file %1.").arg(failedPath)}));
        clickCancel()(dialog);
    });
    // Answers the failure report that comes up during the click on Save. It has to be queued
    // before close(), since the report is shown inside that call.
    dialogs.answerMessage();
    EXPECT_FALSE(mainWindow()->close());
    EXPECT_FALSE(document().hasName());
    expectNothingChanged();
}

TEST_F(FailedWrites, AFileThatCannotBeOpenedChangesNothing)
{
    document().setNamed(true);
    // Named and saved, so Open goes straight to the file dialog without a question. Make is
    // therefore enabled here and expectNothingChanged(), which expects it greyed, cannot be used.
    document().setSaved(true);
    const QString missing = env.path(QStringLiteral("missing.c"));
    dialogs.answerOpenFile(missing).answerMessage();
    item("openCFileItem")->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Cannot open file %1.").arg(missing)});
    // The detail is the system's own text for a missing file, so the folder has to exist and only
    // the file be absent.
    EXPECT_EQ(dialogs.shown().back().detail, QStringLiteral("No such file or directory"));
    EXPECT_EQ(editorText(), QStringLiteral("unsaved"));
    EXPECT_EQ(mainWindow()->windowTitle(), blockedPath());
    EXPECT_TRUE(document().hasName());
}

using Documents = EditorTest;

// New text goes in Windows-1252 while every character fits; a character that does not asks once
// whether to save as UTF-8, and No writes nothing. A file read as UTF-8 stays UTF-8.
TEST_F(Documents, NewTextIsWindows1252UnlessTheUserAgreesToUtf8)
{
    editor()->setEnabled(true);
    QTest::keyClicks(editor(), QStringLiteral("caf"));
    // Sends the text with the event itself, so a character can be entered without naming a key for
    // it.
    QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QStringLiteral("\u00e9"), Qt::NoModifier);
    QTest::keyClicks(editor(), QStringLiteral(" "));
    dialogs.answerModal(typeAndSave(QStringLiteral("new")));
    item("saveItem")->trigger();
    const QString path = projectSrc() + QStringLiteral("/new.c");
    // One byte, e9, for the accented letter; in UTF-8 it would be the two bytes c3 a9.
    EXPECT_EQ(readFile(path), QByteArray("caf\xe9 "));

    QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QStringLiteral("\u2192"), Qt::NoModifier);
    dialogs.answerMessage(Answer::No);
    item("saveItem")->trigger();
    EXPECT_EQ(
        dialogs.messages().last(),
        QStringLiteral("The text holds characters that Windows-1252, the kit's code page, cannot hold. Save %1 as "
                       "UTF-8?")
            .arg(path));
    // The file still holds the save before; the arrow exists only in the editor, so the next Save
    // has to ask again.
    EXPECT_EQ(readFile(path), QByteArray("caf\xe9 "));
    dialogs.answerMessage(Answer::Yes);
    item("saveItem")->trigger();
    // The whole text changes encoding, not just the new character: e9 becomes c3 a9 and the arrow
    // is e2 86 92.
    EXPECT_EQ(readFile(path), QByteArray("caf\xc3\xa9 \xe2\x86\x92"));
    // Asked once: from now on the file is UTF-8.
    QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QStringLiteral("\u00e9"), Qt::NoModifier);
    // Counted before the save, so that an equal count afterwards proves that no question came. The
    // letter typed would fit Windows-1252, but the file stays UTF-8.
    const qsizetype asked = dialogs.messages().size();
    item("saveItem")->trigger();
    EXPECT_EQ(dialogs.messages().size(), asked);
    EXPECT_EQ(readFile(path), QByteArray("caf\xc3\xa9 \xe2\x86\x92\xc3\xa9"));

    // A file read as UTF-8 stays UTF-8.
    const QString utf8 = projectSrc() + QStringLiteral("/utf8.c");
    writeFile(utf8, "int \xc3\xa9;\r\n");
    openCFile(utf8);
    QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QStringLiteral("\u00e9"), Qt::NoModifier);
    item("saveItem")->trigger();
    EXPECT_EQ(readFile(utf8), QByteArray("\xc3\xa9int \xc3\xa9;\r\n"));
}

TEST_F(Documents, SaveWritesWhatWasTypedByteForByte)
{
    editor()->setEnabled(true);
    editor()->setFocus();
    QTest::keyClicks(editor(), QStringLiteral("ab"));
    QTest::keyClick(editor(), Qt::Key_Return);
    // U+00A0 has to reach the file as the byte a0. Qt's toPlainText() turns it into an ordinary
    // space, so text fetched that way would fail here.
    QTest::keyClicks(editor(), QStringLiteral("c") + QChar(0x00A0) + QStringLiteral("d"));
    // Shift+Return makes a line break inside the paragraph; it is a line break in the file too.
    QTest::keyClick(editor(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor(), QStringLiteral("e"));
    EXPECT_FALSE(item("makeItem")->isEnabled());

    dialogs.answerModal(typeAndSave(QStringLiteral("typed")));
    item("saveItem")->trigger();
    const QString path = projectSrc() + QStringLiteral("/typed.c");
    // New text is written in the kit's code page, Windows-1252.
    EXPECT_EQ(readFile(path), QByteArray("ab\r\nc\xa0"
                                         "d\r\ne"));

    // A final line break is written once, as typed; the second Save goes to the caption's path.
    QTest::keyClick(editor(), Qt::Key_Return);
    // No answer is queued: the first Save gave the document its name, so this one must not open
    // the dialog.
    item("saveItem")->trigger();
    EXPECT_EQ(readFile(path), QByteArray("ab\r\nc\xa0"
                                         "d\r\ne\r\n"));
    EXPECT_TRUE(item("makeItem")->isEnabled());
}

TEST_F(Documents, AOneMegabyteLineOpensShowsAndSavesByteForByte)
{
    const QString path = env.path(QStringLiteral("table.c"));
    const QByteArray bytes = "char table[] = \"" + QByteArray(1024 * 1024, 'x') + "\";";
    writeFile(path, bytes);
    item("openCFileItem")->setEnabled(true);
    dialogs.answerOpenFile(path);
    item("openCFileItem")->trigger();
    // Paints at once, so that the long line is really laid out and drawn within the test.
    editor()->repaint();
    // Replaces the file behind the editor's back. The original bytes can then come back only from
    // the Save, which has to write although nothing was edited.
    writeFile(path, "overwritten");
    item("saveItem")->trigger();
    EXPECT_EQ(readFile(path), bytes);
}

TEST_F(Documents, AFileOpenedAndSavedKeepsItsLineBreaks)
{
    const QString path = env.path(QStringLiteral("lf.c"));
    // Bare LF breaks, none at the end, and a euro sign in UTF-8 as the last character: a save that
    // added a break or changed the encoding would show.
    writeFile(path, "int main()\n{\n\treturn 0;\n}\n\xe2\x82\xac");
    item("openCFileItem")->setEnabled(true);
    dialogs.answerOpenFile(path);
    item("openCFileItem")->trigger();
    item("saveItem")->trigger();
    EXPECT_EQ(readFile(path), QByteArray("int main()\n{\n\treturn 0;\n}\n\xe2\x82\xac"));

    // A line break typed in the editor is CR LF there, and the file's own kind in the file.
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClicks(editor(), QStringLiteral("x"));
    // The same break has two forms: CR LF in the held text here, a single LF in the file below.
    EXPECT_TRUE(editor()->heldText().endsWith(QStringLiteral("\u20ac\r\nx")));
    item("saveItem")->trigger();
    EXPECT_EQ(readFile(path), QByteArray("int main()\n{\n\treturn 0;\n}\n\xe2\x82\xac\nx"));
}

TEST_F(Documents, MakeShowsItsMessageThenOpensTheCommandAsItIs)
{
    const QString makeMessage =
        QStringLiteral("I will now open the folder where the make.bat file is, execute it throught "
                       "there, [i do this because it prevents problems when compiling]");
    // Spaces, quotes, a semicolon and a dollar sign would be split or expanded by a command shell;
    // the path has to arrive as one unchanged target.
    const QString odd = env.path(QStringLiteral("my proj; rm -rf \"$HOME\" 'x'"));
    const struct {
        QString command;
        // Empty for an empty folder: the message is still shown, but nothing is opened.
        QStringList opened;
    } cases[] = {
        {QString(), {}},
        {odd, {odd}},
        // A long project path reaches the desktop whole.
        {QStringLiteral("/") + QString(276, u'a'), {QStringLiteral("/") + QString(276, u'a')}},
    };
    // Enables Make, which could not be triggered while greyed. Make does not change the flag, so
    // once is enough for the three cases.
    document().setSaved(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        dialogs.clearShown();
        shell.opened.clear();
        openProject().setFolder(c.command);
        dialogs.answerMessage();
        item("makeItem")->trigger();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, makeMessage);
        EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Cybiko SDK"));
        QStringList opened;
        for (const auto &o : shell.opened) {
            opened << o.target;
            EXPECT_EQ(o.show, ShowNormal);
        }
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(Documents, MakeSaysSoWhenTheDesktopCouldNotOpenTheFolder)
{
    const QString folder = env.path(QStringLiteral("proj"));
    openProject().setFolder(folder);
    document().setSaved(true);
    shell.desktopCanOpen = false;
    // Two answers: one for the usual Make message, one for the report that the folder could not be
    // opened.
    dialogs.answerMessage().answerMessage();
    item("makeItem")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    const ShownDialog &report = dialogs.shown().back();
    EXPECT_EQ(report.text, QStringLiteral("The desktop could not open the folder %1.").arg(folder));
    EXPECT_EQ(report.icon, MessageIcon::Stop);
    EXPECT_FALSE(report.detail.isEmpty());
    EXPECT_TRUE(item("makeItem")->isEnabled());
}

// Here the opening seems to succeed and fails only afterwards. The recorded opening carries a
// callback, failedLater, and the test calls it to play an opener that ends without having opened
// anything.
TEST_F(Documents, MakeSaysSoWhenTheOpenerEndsHavingOpenedNothing)
{
    const QString folder = env.path(QStringLiteral("proj"));
    openProject().setFolder(folder);
    item("makeItem")->setEnabled(true);
    dialogs.answerMessage();
    item("makeItem")->trigger();
    ASSERT_EQ(shell.opened.size(), 1u);
    ASSERT_TRUE(shell.opened[0].failedLater);
    EXPECT_EQ(dialogs.shown().size(), 1u); // the opener has not ended yet

    // Queued only now, because the report must not appear before the callback runs.
    dialogs.answerMessage();
    shell.opened[0].failedLater();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("The desktop could not open the folder %1.").arg(folder));
    EXPECT_EQ(dialogs.shown().back().icon, MessageIcon::Stop);
}

} // namespace

namespace {

// A C file from a Windows installation is saved in Windows-1252 as it came; a character typed that
// Windows-1252 cannot hold is asked about once: No writes nothing, Yes makes the file UTF-8.
TEST_F(Documents, AWindows1252FileStaysWindows1252UntilTheUserAgreesToUtf8)
{
    const QString path = env.path(QStringLiteral("latin.c"));
    // Not valid UTF-8: e9 starts a three-byte sequence and the space after it cannot continue one,
    // so the text has to be read as Windows-1252. There 80 is the euro sign.
    writeFile(path, "/* caf\xe9 \x80 */\r\n");
    openCFile(path);
    editor()->setFocus();
    QTest::keyClicks(editor(), QStringLiteral("x"));
    item("saveItem")->trigger();
    EXPECT_EQ(readFile(path), QByteArray("x/* caf\xe9 \x80 */\r\n"));

    // The caret stands after the x typed before, so the arrow goes between the x and the comment.
    QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QStringLiteral("\u2192"), Qt::NoModifier);
    const QString question =
        QStringLiteral("The text was read as Windows-1252, which cannot hold every character now in it. Save %1 as "
                       "UTF-8?")
            .arg(path);
    dialogs.answerMessage(Answer::No);
    item("saveItem")->trigger();
    // Compares the whole list, which also shows that the first Save, whose text fitted, asked
    // nothing.
    EXPECT_EQ(dialogs.messages(), QStringList{question});
    EXPECT_EQ(readFile(path), QByteArray("x/* caf\xe9 \x80 */\r\n"));
    // A refused save leaves the document changed, so Make stays greyed.
    EXPECT_FALSE(item("makeItem")->isEnabled());

    dialogs.answerMessage(Answer::Yes);
    item("saveItem")->trigger();
    // The old characters are converted too: e9 becomes c3 a9 and 80 becomes e2 82 ac.
    EXPECT_EQ(readFile(path), QByteArray("x\xe2\x86\x92/* caf\xc3\xa9 \xe2\x82\xac */\r\n"));
    EXPECT_TRUE(item("makeItem")->isEnabled());
    QTest::keyClicks(editor(), QStringLiteral("y"));
    item("saveItem")->trigger();
    // Two in all, the one answered No and the one answered Yes; the save after the y added none.
    EXPECT_EQ(dialogs.messages().size(), 2) << "asked once only";
}

// Save rewrites the file the user opened, not a new file in its place: its other names (hard links)
// see the new text, and its mode stays.
TEST_F(Documents, SaveKeepsTheFilesOtherNamesAndMode)
{
    const QString path = env.path(QStringLiteral("main.c"));
    const QString other = env.path(QStringLiteral("linked.c"));
    writeFile(path, "int x;\r\n");
    // Gives the same file a second name. Hard links work only within one file system, and both
    // paths are in the test's own folder.
    ASSERT_TRUE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    openCFile(path);
    editor()->setFocus();
    QTest::keyClicks(editor(), QStringLiteral("y"));
    item("saveItem")->trigger();
    // Read through the other name: had Save put a new file at the path, this name would still show
    // the old text.
    EXPECT_EQ(readFile(other), QByteArray("yint x;\r\n"));

    // With one name left the file is replaced by a new one, which takes the old one's mode.
    QFile::remove(other);
    QTest::keyClicks(editor(), QStringLiteral("z"));
    item("saveItem")->trigger();
    EXPECT_EQ(readFile(path), QByteArray("yzint x;\r\n"));
    // Longer than the mode set above, because Qt reports the current user's rights as well as the
    // owner's, and here they are the same user.
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                            QFileDevice::WriteUser | QFileDevice::ReadGroup);
}

} // namespace
