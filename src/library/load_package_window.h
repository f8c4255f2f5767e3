#pragma once

#include "package_window.h"

class QPushButton;

namespace vantrel {

// "Load Precoding Package": reads a package file and hands its coding to the add window.
class LoadPackageWindow : public PackageWindow {
    Q_OBJECT
public:
    explicit LoadPackageWindow(Forms &forms);

    // "Load": reads the chosen package into the three boxes and moves the window to where the
    // package was saved. A file that holds no package is reported and changes nothing; a part the
    // package lacks comes out empty, never left from the package loaded before.
    void onLoadClicked();
    // The same with a file already chosen.
    void loadPackage(const QString &path);
    // "Add": fills the add window's name, code and description, then hides and empties this one.
    void onAddClicked();
    // "Cancel"
    void onCancelClicked();

    // The open-file dialog.
    FileDialogRequest openDialog;

private:
    QPushButton *loadButton_;
    QPushButton *addButton_;
    QPushButton *cancelButton_;
};

} // namespace vantrel
