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
    void Save1Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QMenuBar *MainMenu1;
    CodeBox *RichEdit1;
    QString fileName_;
    int menuHeight_ = 0;
};

} // namespace vantrel
