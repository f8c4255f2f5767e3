#pragma once

#include "platform/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {

class EditorHost;

// "Save File": names the edited document and writes it into the folder for new C files. Shown
// modally; it ends accepted when it saved and rejected when cancelled. Each showing starts in the
// name field with the name offered selected; Enter there saves, Escape cancels.
class SaveFileWindow : public Form {
    Q_OBJECT
public:
    SaveFileWindow(Forms &forms, EditorHost &host);

    // The folder, "/", the typed name and ".c", joined as they are. The folder is the project's
    // folder for new C files; while that is empty (no project yet) it is the working folder, never
    // the file-system root.
    QString filePath() const;

    // The file the document was read from or saved to, which Save replaces without asking; empty
    // for a document without a name.
    void setDocumentFile(const QString &path) { documentFile_ = path; }

    // Writes the editor to filePath(), makes that the main caption, ends the dialog as saved and
    // enables "Make". Another file of that name is replaced only when the user agrees; otherwise
    // the dialog stays open with the name selected. A failed write raises before anything changes
    // and the dialog stays open.
    void onSaveClicked();
    void onCancelClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    EditorHost &host_;
    QString documentFile_;
    QLabel *questionLabel_;
    QLineEdit *nameField_;
    QPushButton *saveButton_;
    QPushButton *cancelButton_;
};

} // namespace vantrel
