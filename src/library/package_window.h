#pragma once

#include "platform/dialogs.h"
#include "platform/form.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace vantrel {

class CodeBox;
class TFormStorage;

// What the two package windows share: the name field, the code box and the description box of a
// package, and the stored-properties component that writes and reads them (Active off, on the
// package section and properties).
class PackageWindow : public Form {
    Q_OBJECT
protected:
    PackageWindow(Forms &forms, const FormStyle &style);

    QLineEdit *Edit1;
    CodeBox *RichEdit1;
    QPlainTextEdit *RichEdit2;
    TFormStorage *FormStorage1;
};

// The file dialog of both package windows: "Pre Coding Package" matching "*.pcp".
FileDialogRequest packageDialog(QWidget *window);

struct PackageContents {
    // The file holds a name, code lines or description lines of a package.
    bool holdsPackage = false;
    // The stored "FormVersion"; 0 when absent or unreadable.
    int formVersion = 0;
};

// What a package file holds under a main section; a missing file holds nothing.
PackageContents packageContents(const QString &path, const QString &section);

} // namespace vantrel
