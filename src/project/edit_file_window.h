#pragma once

#include "platform/dialogs.h"
#include "platform/form.h"
#include "storage/recovery_copy.h"

class QMenuBar;

namespace vantrel {

class CodeBox;
class RecoveryKeeper;
class RecoverySession;

// "Edit a file": a plain-text editor for the makefile, Filer.list and coding files.
class EditFileWindow : public Form {
    Q_OBJECT
public:
    // Unsaved edits have a recovery copy in the session's folder.
    EditFileWindow(Forms &forms, RecoverySession &recovery);

    // The open dialog; it remembers the filter entry of its last confirmed use.
    FileDialogRequest openDialog;
    // The file being edited: the name last confirmed in openDialog, empty until then.
    QString fileName() const { return fileName_; }

    void onOpenChosen();
    // Writes the box to the file; a failed write raises with its reason and the edits stay unsaved.
    void onSaveChosen();

    // Unsaved edits are asked about ("Save Changes?"): Yes saves, No drops them; false when they
    // are kept (Cancel, or a save that failed). Nothing is asked without unsaved edits.
    bool mayClose();
    // Shows the window with a text brought back from a recovery copy, as unsaved edits of its
    // file (path, empty when it had none): the file is read first where it is there, else the text
    // is saved in the form given (nothing: as new text).
    void takeRecoveredText(const QString &path, const QByteArray &text, const std::optional<FileForm> &form);
    // Writes the recovery copy of unsaved edits now: at an end the user did not ask for.
    void writeRecoveryCopyNow();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Closes when mayClose() allows it.
    void closeEvent(QCloseEvent *event) override;

private:
    void discardEdits();
    void openFile(const QString &path);

    QMenuBar *menuBar_;
    CodeBox *textBox_;
    QString fileName_;
    int menuHeight_ = 0;
    RecoveryKeeper *recoveryKeeper_;
};

} // namespace vantrel
