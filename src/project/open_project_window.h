#pragma once

#include "platform/form.h"

class QFrame;
class QPushButton;

namespace vantrel {

class DirectoryList;
class DriveComboBox;
class FileListBox;
class ProjectHost;

// "OpenFile": makes an existing project, recognised by its make.bat, the current one.
class OpenProjectWindow : public Form {
    Q_OBJECT
public:
    OpenProjectWindow(Forms &forms, ProjectHost &host);

    void onFileClicked();
    void onOpenClicked();

private:
    ProjectHost &host_;
    FileListBox *fileList_;
    DirectoryList *folderList_;
    QFrame *bottomPanel_;
    QPushButton *openButton_;
    DriveComboBox *driveBox_;
};

} // namespace vantrel
