#pragma once

#include "platform/dialogs.h"
#include "platform/form.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace vantrel {

class CodeBox;
struct CodingPackage;

// What the two package windows share: the name field, the code box and the description box that
// show a package, only to be read.
class PackageWindow : public Form {
    Q_OBJECT
public:
    // The package the boxes show.
    CodingPackage package() const;

protected:
    PackageWindow(Forms &forms, const FormStyle &style);

    // Shows a package in the boxes; an empty window shows an empty package.
    void showPackage(const CodingPackage &package);

    QLineEdit *nameField_;
    CodeBox *codeBox_;
    QPlainTextEdit *descriptionBox_;
};

// The file dialog of both package windows: "Pre Coding Package" matching "*.pcp".
FileDialogRequest packageDialog(QWidget *window);

} // namespace vantrel
