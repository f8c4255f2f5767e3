#pragma once

#include "package_window.h"

class QPushButton;

namespace vantrel {

// "Load Precoding Package": reads a package file and hands its coding to the add window.
class TForm9 : public PackageWindow {
    Q_OBJECT
public:
    explicit TForm9(Forms &forms);

    // "Load": reads the chosen package into the three boxes and moves the window to where the
    // package was saved. A file that holds no package is reported and changes nothing; a part the
    // package lacks comes out empty, never left from the package loaded before.
    void Button3Click();
    // The same with a file already chosen.
    void loadPackage(const QString &path);
    // "Add": fills the add window's name, code and description, then hides and empties this one.
    void Button2Click();
    // "Cancel"
    void Button1Click();

    // The open-file dialog.
    FileDialogRequest od1;

private:
    QPushButton *Button3;
    QPushButton *Button2;
    QPushButton *Button1;
};

} // namespace vantrel
