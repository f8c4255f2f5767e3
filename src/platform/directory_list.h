#pragma once

#include <QListWidget>

namespace vantrel {

// Makes a folder the process's working folder: the absolute form of the path, cleaned. False, and
// nothing changed, when the path is empty or no folder that can be entered.
bool makeWorkingFolder(const QString &path);

// A list of a folder's ancestors and subfolders. Its directory is the process's working folder:
// setting it changes the working folder, and activating an entry opens that folder.
class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    // Starts on the process's working folder.
    explicit DirectoryList(QWidget *parent = nullptr);

    // The full path of the open folder, without a trailing slash except for the root.
    QString directory() const { return directory_; }

    // Opens a folder and makes it the working folder. A folder that does not exist raises the
    // input/output error and changes nothing.
    void setDirectory(const QString &path);

signals:
    void directoryChanged(const QString &directory);

private:
    // setDirectory without the error: false, and nothing changed, when the folder cannot be opened.
    bool open(const QString &path);
    void fill();

    QString directory_;
};

} // namespace vantrel
