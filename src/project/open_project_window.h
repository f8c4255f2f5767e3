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
class TForm8 : public Form {
    Q_OBJECT
public:
    TForm8(Forms &forms, ProjectHost &host);

    void FileListBox1Click();
    void Button1Click();

private:
    ProjectHost &host_;
    FileListBox *FileListBox1;
    DirectoryList *Dir1;
    QFrame *Panel1;
    QPushButton *Button1;
    DriveComboBox *DriveComboBox1;
};

} // namespace vantrel
