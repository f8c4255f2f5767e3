#include "document_commands.h"

#include "document.h"
#include "editor_host.h"
#include "folder_opener.h"
#include "save_file_window.h"

#include "platform/code_box.h"
#include "platform/errors.h"
#include "platform/forms.h"
#include "platform/questions.h"
#include "storage/project.h"
#include "storage/text_holder.h"

#include <QDialog>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace vantrel {

namespace {

const QString SaveBeforeNewFile =
    QStringLiteral("You Havent Save the Current File that is open, You must save the file before Making a new C File");
const QString MakeExplained =
    QStringLiteral("I will now open the folder where the make.bat file is, execute it throught there, "
                   "[i do this because it prevents problems when compiling]");

} // namespace

DocumentCommands::DocumentCommands(Forms &forms, EditorHost &host, const FileDialogRequest &openDialog)
    : forms_(forms), host_(host), openDialog_(openDialog)
{}

bool DocumentCommands::changed() const { return !host_.document().isSaved() && host_.editor()->isEnabled(); }

Answer DocumentCommands::askSaveChanges() const
{
    return vantrel::askSaveChanges(forms_.dialogs(), host_.mainWindow());
}

void DocumentCommands::onEditorChanged()
{
    if (!commandSetsText_)
        host_.document().setSaved(false);
}

bool DocumentCommands::saveDocument()
{
    Document &document = host_.document();
    if (!document.hasName())
        return saveAs();
    TextBox(host_.editor(), TextBoxKind::Code).save(document.path(), &forms_.dialogs());
    document.setSaved(true);
    return true;
}

void DocumentCommands::onSaveChosen() { saveDocument(); }

bool DocumentCommands::saveAs()
{
    // The dialog writes the file and gives the document its path and saved state itself.
    SaveFileWindow &saveWindow = forms_.window<SaveFileWindow>();
    saveWindow.setDocumentFile(host_.document().hasName() ? host_.document().path() : QString());
    if (forms_.dialogs().execModal(&saveWindow) != QDialog::Accepted)
        return false;
    host_.document().setNamed(true);
    host_.document().noteFileUsed();
    return true;
}

void DocumentCommands::onSaveAsChosen() { saveAs(); }

void DocumentCommands::onOpenCFileChosen()
{
    offerToSaveChanges();
    const FileDialogResult chosen = forms_.dialogs().openFile(openDialog_);
    if (!chosen.accepted())
        return;
    loadDocument(chosen.path);
}

void DocumentCommands::offerToSaveChanges()
{
    // Loading replaces the whole text, so unsaved work is offered for saving first.
    if (changed()) {
        const Answer answer = askSaveChanges();
        if (answer == Answer::Cancel || (answer == Answer::Yes && !saveDocument()))
            abortSilently();
    }
}

void DocumentCommands::loadDocument(const QString &path)
{
    CodeBox *editor = host_.editor();
    {
        QScopedValueRollback<bool> loading(commandSetsText_, true);
        TextBox(editor, TextBoxKind::Code).load(path);
    }
    host_.document().setPath(path);
    editor->setEnabled(true);
    host_.document().setNamed(true);
    // The file on disk is the editor's text: saved, until the first edit.
    host_.document().setSaved(true);
    host_.document().noteFileUsed();
}

void DocumentCommands::openDocument(const QString &path)
{
    offerToSaveChanges();
    loadDocument(path);
}

void DocumentCommands::takeRecoveredText(const QString &path, const QByteArray &text,
                                         const std::optional<FileForm> &form)
{
    offerToSaveChanges();
    CodeBox *editor = host_.editor();
    Document &document = host_.document();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        loadDocument(path);
    } else {
        emptyEditor();
        editor->setEnabled(true);
        if (!path.isEmpty()) {
            document.setPath(path);
            if (form)
                TextBox(editor, TextBoxKind::Code).adoptForm(*form);
        }
        document.setNamed(!path.isEmpty());
    }
    // An edit, as typing it would be: the document is changed, and Undo brings the file's text back.
    editor->replaceAllAsEdit(text);
    document.setSaved(false);
}

bool DocumentCommands::hasUnsavedText() const
{
    return changed() && (host_.document().hasName() || !host_.editor()->isEmpty());
}

bool DocumentCommands::isDocumentFile(const QString &path) const
{
    const Document &document = host_.document();
    if (!document.hasName())
        return false;
    const QFileInfo documentFile(document.path());
    const QFileInfo other(path);
    return documentFile.absoluteFilePath() == other.absoluteFilePath() ||
           (documentFile.exists() && documentFile.canonicalFilePath() == other.canonicalFilePath());
}

void DocumentCommands::saveBeforeBuild()
{
    if (changed() && host_.document().hasName())
        saveDocument();
}

void DocumentCommands::emptyEditor()
{
    QScopedValueRollback<bool> emptying(commandSetsText_, true);
    TextBox(host_.editor(), TextBoxKind::Code).clear();
}

void DocumentCommands::onNewCFileChosen()
{
    if (changed()) {
        if (!host_.document().hasName()) {
            forms_.dialogs().information(host_.mainWindow(), SaveBeforeNewFile);
            abortSilently();
        }
        const Answer answer = askSaveChanges();
        // Saved, the text is kept: the next New C File empties the editor without asking.
        if (answer == Answer::Yes)
            saveDocument();
        if (answer != Answer::No)
            abortSilently();
    }
    // The editor's enabled state stays: with no document open it stays disabled.
    emptyEditor();
    host_.document().setNamed(false);
    host_.document().setSaved(false);
}

void DocumentCommands::startNewProject()
{
    host_.showNewProjectWindow();
    emptyEditor();
    host_.editor()->setEnabled(false);
    host_.document().setNamed(false);
}

void DocumentCommands::onNewProjectChosen()
{
    if (changed()) {
        if (!host_.document().hasName()) {
            // The user chooses New Project again once the file has a name.
            saveAs();
            return;
        }
        if (askSaveChanges() != Answer::Yes)
            return;
        saveDocument();
    }
    startNewProject();
}

void DocumentCommands::onMakeChosen()
{
    forms_.dialogs().information(host_.mainWindow(), MakeExplained);
    const QString folder = host_.project().folder();
    // A desktop without a file manager for folders opens nothing; the user still needs to know
    // where the project is, also when the opener only says so once it has ended.
    const Error cannotOpen(QStringLiteral("The desktop could not open the folder %1").arg(folder),
                           QStringLiteral("Open the folder in a file manager to build the project from its make.bat."));
    Dialogs &dialogs = forms_.dialogs();
    if (!openFolder(forms_.shell(), folder,
                    [&dialogs, cannotOpen] { dialogs.exceptionReport(cannotOpen.message(), cannotOpen.detail()); }))
        throw cannotOpen;
}

bool DocumentCommands::closeQuery()
{
    if (!changed())
        return true;
    if (!host_.document().hasName() && host_.editor()->isEmpty()) {
        // An empty document has nothing to lose: Save File is offered and the program ends
        // whatever its outcome.
        saveAs();
        return true;
    }
    // Typed text is asked about first, named or not, so that it can also be discarded.
    switch (askSaveChanges()) {
    case Answer::Yes:
        // A failed write raises before the close is allowed; a cancelled or failed Save File
        // keeps the window and the text.
        return saveDocument();
    case Answer::No: return true;
    default: return false;
    }
}

} // namespace vantrel
