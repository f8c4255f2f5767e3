#pragma once

#include "platform/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vantrel {
class CodeBox;
}
class QPushButton;

namespace vantrel {

class CodingLibrary;

// "Add Pre Coding": enters a coding and saves it into the library under the chosen type.
class AddCodingWindow : public Form {
    Q_OBJECT
public:
    AddCodingWindow(Forms &forms, CodingLibrary &library);

    // Fills the name, code and description with a coding that a package brought.
    void takeCoding(const QString &name, const QStringList &codeLines, const QString &description);

    // "&Save": writes both files of the coding, then appends its name to the type's list. A name
    // that cannot be part of a path is refused; an existing coding is replaced only when the user
    // agrees; a failed write leaves the list as it was.
    void onSaveClicked();
    // "&Close"
    void onCloseClicked();
    // "Install": the package load window.
    void onInstallClicked();

private:
    CodingLibrary &library_;
    QGroupBox *frame_;
    QLineEdit *nameField_;
    QGroupBox *commandsGroup_;
    QPushButton *saveButton_;
    QPushButton *closeButton_;
    QLabel *typeLabel_;
    QComboBox *typeBox_;
    QGroupBox *installGroup_;
    QPushButton *installButton_;
    QGroupBox *codeGroup_;
    CodeBox *codeBox_;
    QGroupBox *descriptionGroup_;
    QPlainTextEdit *descriptionBox_;
};

} // namespace vantrel
