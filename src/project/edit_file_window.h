#pragma once

#include "platform/dialogs.h"
#include "platform/form.h"

class QMenuBar;

namespace vantrel {

class CodeBox;

// "Edit a file": a plain-text editor for the makefile, Filer.list and coding files.
class TForm7 : public Form {
    Q_OBJECT
public:
    explicit TForm7(Forms &forms);

    // The open dialog; it remembers the filter entry of its last confirmed use.
    FileDialogRequest op1;
    // The file being edited: the name last confirmed in op1, empty until then.
    QString fileName() const { return fileName_; }

    void Open1Click();
    // Writes the box to the file; a failed write raises with its reason and the edits stay unsaved.
    void Save1Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Unsaved edits are asked about ("Save Changes?"): Yes saves and closes when the save worked,
    // No drops them and closes, Cancel keeps the window open.
    void closeEvent(QCloseEvent *event) override;

private:
    bool mayClose();
    void discardEdits();

    QMenuBar *MainMenu1;
    CodeBox *RichEdit1;
    QString fileName_;
    int menuHeight_ = 0;
};

} // namespace vantrel
