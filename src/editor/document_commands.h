#pragma once

#include "platform/dialogs.h"
#include "storage/text_codec.h"

#include <optional>

namespace vantrel {

class EditorHost;
class Forms;

// The main window's commands on the edited C file, and Make. They reach the main window through
// the editor host; the state is the editor's text and enabled state (a document is open) and the
// document (its path, whether it has a name, whether it is saved). Every
// command runs inside the handler guard: a file error ends it with the standard exception report,
// a refusal with the silent abort.
//
// Text put into the editor by these commands (loading a file, emptying it) is not an edit: the
// commands set "Make" themselves where they mean to. Everything else that changes the text,
// typing or the panel's "Add", greys "Make".
class DocumentCommands {
public:
    // openDialog is the main window's "Open a C File" dialog request; it must outlive this object.
    DocumentCommands(Forms &forms, EditorHost &host, const FileDialogRequest &openDialog);

    void onEditorChanged();
    // Writes the document to its path, or asks for a name when it has none.
    void onSaveChosen();
    void onSaveAsChosen();
    // On a changed document first asks whether to save it; the load replaces the whole text, and
    // the document is saved until its first edit.
    void onOpenCFileChosen();
    void onNewCFileChosen();
    // With nothing unsaved at stake, including when no document is open, shows the new-project
    // wizard and closes the document.
    void onNewProjectChosen();
    void onMakeChosen();
    // Before a build: a named document that changed since it was written is saved, as Save does.
    void saveBeforeBuild();
    // Opens a file as "Open a C File" does once it is chosen, asking "Save Changes?" first when the
    // document has unsaved changes (Cancel ends the command silently): loads it, names the document
    // after it and opens it for editing, saved. A file that cannot be read raises and changes nothing.
    void openDocument(const QString &path);
    // Puts a text brought back from a recovery copy into the editor as unsaved changes of its file
    // (path; empty: a document without a name), after asking about unsaved changes as
    // openDocument does. A file that is there is read first, so the text keeps its file's form;
    // else the text is saved in the form given (nothing: as new text).
    void takeRecoveredText(const QString &path, const QByteArray &text, const std::optional<FileForm> &form);
    // Whether the document holds changes that are not written: an open document changed since it
    // was last written, other than an empty one without a name.
    bool hasUnsavedText() const;
    // The edited document is saved to this file (the same file by another path included).
    bool isDocumentFile(const QString &path) const;
    // Whether the close may go ahead. A changed document is saved, discarded or kept as the user
    // answers; a cancelled or failed save keeps the window open unless the editor is empty.
    bool closeQuery();

private:
    // An open document changed since it was last written.
    bool changed() const;
    Answer askSaveChanges() const;
    // Save: true when the document was written.
    bool saveDocument();
    // Save As: true when the Save File dialog wrote the document.
    bool saveAs();
    // Asks about unsaved changes before the document is replaced; Cancel ends the command.
    void offerToSaveChanges();
    void loadDocument(const QString &path);
    void emptyEditor();
    void startNewProject();

    Forms &forms_;
    EditorHost &host_;
    const FileDialogRequest &openDialog_;
    bool commandSetsText_ = false;
};

} // namespace vantrel
