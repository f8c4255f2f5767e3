#pragma once

#include "package_window.h"

class QPushButton;

namespace vantrel {

// "Make a Coding Package": saves the coding that the remove window put here into a package file.
class MakePackageWindow : public PackageWindow {
    Q_OBJECT
public:
    explicit MakePackageWindow(Forms &forms);

    // Fills the name, code and description with the coding to be packed.
    void takeCoding(const QString &name, const QStringList &codeLines, const QStringList &descriptionLines);

    // "Save": writes the package into the chosen file, keeping whatever else the file holds, then
    // hides the window. Cancelling the dialog changes nothing; a failed write is raised.
    void onSaveClicked();
    // "Cancel"
    void onCancelClicked();

    // The save-file dialog.
    FileDialogRequest saveDialog;

private:
    QPushButton *saveButton_;
    QPushButton *cancelButton_;
};

} // namespace vantrel
