#pragma once

#include <QLineEdit>

namespace vantrel {

class Dialogs;

// A text field for a folder with a browse button inside it. The button runs the folder dialog;
// a confirmed folder's full path becomes the text, and afterDialog is raised either way.
class DirectoryEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DirectoryEdit(Dialogs &dialogs, QWidget *parent = nullptr);

    QAction *browseButton() const { return browse_; }

    // What the button does. The dialog starts in the folder the text names, if it is one.
    void browse();

signals:
    // The folder dialog closed; folder is empty and accepted false when it was cancelled.
    void afterDialog(const QString &folder, bool accepted);

private:
    Dialogs &dialogs_;
    QAction *browse_;
};

} // namespace vantrel
