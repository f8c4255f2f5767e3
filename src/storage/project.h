#pragma once

#include <QObject>
#include <QString>

namespace vantrel {

// The open project: the folders the program's commands work in. New Project, Open a Project,
// "Setup root.inf" and the command line set them (through openProject); the document commands,
// Save File, "Make", Build and the windows read them here. Every folder is empty until a project
// is set up or opened, but the working folder, which starts as the process's.
class Project : public QObject {
    Q_OBJECT
public:
    explicit Project(QObject *parent = nullptr);

    // The project's own folder, which holds make.bat: what "Make" hands to the desktop and where
    // Build runs.
    const QString &folder() const { return folder_; }
    void setFolder(const QString &folder);

    // Where "Save File" puts new C files: the project's src folder once one is set up, the project
    // folder itself once one is opened.
    const QString &saveFolder() const { return saveFolder_; }
    void setSaveFolder(const QString &folder);

    // The process's working folder, against which relative paths count, as an absolute path.
    const QString &workingFolder() const { return workingFolder_; }
    // Makes a folder the working folder. A folder that does not exist raises the input/output
    // error ("... folder not found") and changes nothing.
    void setWorkingFolder(const QString &folder);

signals:
    void folderChanged(const QString &folder);
    void saveFolderChanged(const QString &folder);
    void workingFolderChanged(const QString &folder);

private:
    QString folder_;
    QString saveFolder_;
    QString workingFolder_;
};

} // namespace vantrel
