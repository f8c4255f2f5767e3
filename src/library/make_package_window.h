#pragma once

#include "package_window.h"

class QPushButton;

namespace vantrel {

// "Make a Coding Package": saves the coding that the remove window put here into a package file.
class TForm10 : public PackageWindow {
    Q_OBJECT
public:
    explicit TForm10(Forms &forms);

    // Fills the name, code and description with the coding to be packed.
    void takeCoding(const QString &name, const QStringList &codeLines, const QStringList &descriptionLines);

    // "Save": writes the package into the chosen file, keeping whatever else the file holds, then
    // hides the window. Cancelling the dialog changes nothing; a failed write is raised.
    void Button2Click();
    // "Cancel"
    void Button1Click();

    // The save-file dialog.
    FileDialogRequest sd;

private:
    QPushButton *Button2;
    QPushButton *Button1;
};

} // namespace vantrel
