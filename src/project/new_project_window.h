#pragma once

#include "platform/form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantrel {

class DirectoryEdit;
class ProjectHost;
class WindowStateStore;

// "Setup a new project": makes the project folder with src, res, tmp and make.bat, points the
// program at it and hands over to "Setup root.inf". The projects directory is remembered in the
// settings file. Two record fields under the project name show the new project's make.bat and the
// open project's folder for new C files (the Project model's); they take no focus.
class NewProjectWindow : public Form {
    Q_OBJECT
public:
    NewProjectWindow(Forms &forms, ProjectHost &host);

    // The new project's folder: the projects directory + "/" + the project name, read afresh from
    // the two fields, joined as they stand.
    QString projectFolder() const;

    void onProjectsFolderChosen();
    void onCreateClicked();

private:
    // The detail under the report of a project folder that could not be made.
    QString whatToDoWithoutFolder() const;

    ProjectHost &host_;
    DirectoryEdit *projectsFolderField_;
    QPushButton *createButton_;
    QLineEdit *projectNameField_;
    QLineEdit *makeFilePathField_;
    QLineEdit *saveFolderField_;
    QPlainTextEdit *makeFileBox_;
    QLabel *projectNameLabel_;
    WindowStateStore *stateStore_;
};

} // namespace vantrel
