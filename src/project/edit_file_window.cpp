/*
 * Edits one plain-text file at a time in a code box below a menu bar. Its main state is the chosen
 * path and the box's modified flag: opening sets the path, picks the highlighting, loads the text
 * and clears the flag, and saving writes to that path and clears the flag again. The flag then
 * decides whether closing asks a question and whether there is anything to keep as a recovery
 * copy. Recovered text goes in on top of the freshly read file, as an edit.
 */
#include "edit_file_window.h"

#include "platform/code_box.h"
#include "platform/errors.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/questions.h"
#include "platform/window_layout.h"
#include "storage/recovery_keeper.h"
#include "storage/text_holder.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace vantrel {

namespace {
const QSize ClientSize(427, 250);

// Makefiles get the makefile highlighting, C files and codings the C one, Filer.list none.
CodeLanguage languageOfFile(const QString &path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    // A file named makefile has no suffix, so its whole name is compared. Otherwise the last
    // suffix decides, in either case: Main.C gives "c" and C highlighting, makefile.bak gives
    // "bak" and none.
    if (file.fileName().compare(QLatin1String("makefile"), Qt::CaseInsensitive) == 0 || suffix == QLatin1String("mak"))
        return CodeLanguage::Makefile;
    if (suffix == QLatin1String("srccde") || suffix == QLatin1String("c") || suffix == QLatin1String("h"))
        return CodeLanguage::C;
    return CodeLanguage::None;
}
} // namespace

EditFileWindow::EditFileWindow(Forms &forms, RecoverySession &recovery)
    : Form(forms,
           {QStringLiteral("EditFileWindow"), QStringLiteral("Edit a file"), ClientSize, FormBorder::Sizeable, false})
{
    menuBar_ = placeMenuBar(this, QStringLiteral("menuBar"));
    QMenu *file = menuBar_->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    QAction *open = file->addAction(QStringLiteral("Open"));
    open->setObjectName(QStringLiteral("openItem"));
    QAction *save = file->addAction(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("saveItem"));

    textBox_ = new CodeBox(CodeLanguage::None,
                           CodeBoxFeatures{.lineNumbers = true, .find = true, .dialogs = &forms.dialogs()}, this);
    textBox_->setObjectName(QStringLiteral("textBox"));
    // The editor keeps its size below the menu bar.
    menuHeight_ = menuBarHeight(menuBar_);
    // resizeEvent() uses both child widgets and menuHeight_, so they are set before this. With a
    // bar 20 high the window becomes 427 by 270 and the box still gets 427 by 250.
    resize(ClientSize + QSize(0, menuHeight_));

    openDialog.parent = this;
    openDialog.filter = QStringLiteral("makefile (makefile);;Filer.list (Filer.list);;Pre Coding (*.SrcCde)");
    // The dialog takes only the first three letters of the default extension "makefile".
    openDialog.defaultSuffix = QStringLiteral("mak");

    Dialogs &dialogs = forms.dialogs();
    connectGuarded(dialogs, open, &QAction::triggered, this, [this] { onOpenChosen(); });
    connectGuarded(dialogs, save, &QAction::triggered, this, [this] { onSaveChosen(); });

    recoveryKeeper_ = new RecoveryKeeper(
        recovery, RecoveredBox::FileEditor, textBox_,
        [this]() -> std::optional<RecoveryCopy> {
            if (!textBox_->isModified())
                return std::nullopt;
            const TextBox box(textBox_, TextBoxKind::Code);
            RecoveryCopy copy;
            copy.box = RecoveredBox::FileEditor;
            copy.path = fileName_;
            // New text has no form to record. The copy then goes without one, and
            // takeRecoveredText() skips adoptForm().
            if (!box.holdsNewText())
                copy.form = box.form();
            return copy;
        },
        this);
    // A save or a discard leaves nothing unsaved: the copy goes.
    connect(textBox_, &CodeBox::modificationChanged, recoveryKeeper_, &RecoveryKeeper::changed);
}

void EditFileWindow::resizeEvent(QResizeEvent *event)
{
    menuBar_->setGeometry(0, 0, width(), menuHeight_);
    textBox_->setGeometry(0, menuHeight_, width(), height() - menuHeight_);
    Form::resizeEvent(event);
}

void EditFileWindow::onOpenChosen()
{
    const FileDialogResult chosen = forms().dialogs().openFile(openDialog);
    // A cancelled dialog leaves the path, the text and the remembered filter as they were.
    if (!chosen.accepted())
        return;
    openDialog.selectedFilter = chosen.selectedFilter;
    openFile(chosen.path);
}

void EditFileWindow::openFile(const QString &path)
{
    // The name counts as chosen even when it cannot be read: a following Save writes to it.
    fileName_ = path;
    textBox_->setLanguage(languageOfFile(fileName_));
    TextBox(textBox_, TextBoxKind::Code).load(fileName_);
    // Cleared after the load, so that the text as read counts as the saved state. A load that
    // raises never gets here.
    textBox_->setModified(false);
}

void EditFileWindow::takeRecoveredText(const QString &path, const QByteArray &text, const std::optional<FileForm> &form)
{
    Forms::showNonModal(this);
    // Edits already in the box are settled first, because the rest of the method replaces both
    // path and text.
    if (!mayClose())
        abortSilently();
    TextBox box(textBox_, TextBoxKind::Code);
    // Three cases: a file that is there is read again; a path whose file is gone is kept as the
    // target of the next Save, with an empty box and the recorded form; an empty path leaves the
    // text nameless and the form unused.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        openFile(path);
    } else {
        fileName_ = path;
        textBox_->setLanguage(languageOfFile(fileName_));
        box.clear();
        if (form && !path.isEmpty())
            box.adoptForm(*form);
    }
    // Must follow openFile(), which clears the modified flag: the recovered text has to count as
    // unsaved, so that mayClose() asks about it.
    textBox_->replaceAllAsEdit(text);
}

void EditFileWindow::writeRecoveryCopyNow() { recoveryKeeper_->writeNow(); }

void EditFileWindow::onSaveChosen()
{
    // Without a path nothing is written and the modified flag stays set, which mayClose() reads as
    // a save that did not happen.
    if (fileName_.isEmpty()) {
        forms().dialogs().information(this, QStringLiteral("Invalid Save, you havent opened a file yet"));
        return;
    }
    // A failed write raises its own message, with the system's reason.
    TextBox(textBox_, TextBoxKind::Code).save(fileName_, &forms().dialogs());
    textBox_->setModified(false);
}

bool EditFileWindow::mayClose()
{
    if (!textBox_->isModified())
        return true;
    switch (askSaveChanges(forms().dialogs(), this)) {
    // The flag, not the return from onSaveChosen(), tells whether the text was saved: with no file
    // name that call returns normally and the edits are still there.
    case Answer::Yes: onSaveChosen(); return !textBox_->isModified();
    case Answer::No: discardEdits(); return true;
    default: return false;
    }
}

void EditFileWindow::discardEdits()
{
    // The box shows the file as it is on disk when the window comes back.
    try {
        if (fileName_.isEmpty())
            textBox_->clear();
        else
            TextBox(textBox_, TextBoxKind::Code).load(fileName_);
    } catch (const Error &) {
        // A file that cannot be read any more must not stop the close the user agreed to, nor
        // leave the dropped edits in view, so the box is emptied.
        textBox_->clear();
    }
    textBox_->setModified(false);
}

void EditFileWindow::closeEvent(QCloseEvent *event)
{
    // Starts as false, so an error raised inside mayClose(), such as a failed save, keeps the
    // window open with its edits.
    bool allowed = false;
    runGuarded(forms().dialogs(), [&] { allowed = mayClose(); });
    if (allowed)
        Form::closeEvent(event);
    else
        event->ignore();
}

} // namespace vantrel
