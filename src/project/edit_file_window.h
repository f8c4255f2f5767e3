#pragma once

#include "platform/dialogs.h"
#include "platform/form.h"

class QMenuBar;

namespace vantrel {

class CodeBox;

// "Edit a file": a plain-text editor for the makefile, Filer.list and coding files.
class EditFileWindow : public Form {
    Q_OBJECT
public:
    explicit EditFileWindow(Forms &forms);

    // The open dialog; it remembers the filter entry of its last confirmed use.
    FileDialogRequest openDialog;
    // The file being edited: the name last confirmed in openDialog, empty until then.
    QString fileName() const { return fileName_; }

    void onOpenChosen();
    // Writes the box to the file; a failed write raises with its reason and the edits stay unsaved.
    void onSaveChosen();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Unsaved edits are asked about ("Save Changes?"): Yes saves and closes when the save worked,
    // No drops them and closes, Cancel keeps the window open.
    void closeEvent(QCloseEvent *event) override;

private:
    bool mayClose();
    void discardEdits();

    QMenuBar *menuBar_;
    CodeBox *textBox_;
    QString fileName_;
    int menuHeight_ = 0;
};

} // namespace vantrel
