/*
 * Lets the user browse to a project folder and makes it the current project. The drive box steers
 * the folder list, and the folder list in turn steers the file list, which shows make.bat alone.
 * Clicking that file enables Open, which builds the opening from the folder and passes it to
 * openProject().
 */
#include "open_project_window.h"

#include "project_opening.h"

#include "platform/directory_list.h"
#include "platform/drive_combo_box.h"
#include "platform/file_list_box.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"

#include <QFrame>
#include <QPushButton>

namespace vantrel {

OpenProjectWindow::OpenProjectWindow(Forms &forms, ProjectHost &host)
    : Form(forms, {QStringLiteral("OpenProjectWindow"), QStringLiteral("OpenFile"), QSize(420, 302), FormBorder::Dialog,
                   false}),
      host_(host)
{
    fileList_ = placeControl<FileListBox>(this, QStringLiteral("fileList"), QRect(256, 0, 164, 232));
    fileList_->setMask(QStringLiteral("make.bat"));

    folderList_ = placeControl<DirectoryList>(this, QStringLiteral("folderList"), QRect(0, 0, 257, 232));

    bottomPanel_ = placeControl<QFrame>(this, QStringLiteral("bottomPanel"), QRect(0, 232, 420, 70));
    bottomPanel_->setFrameStyle(QFrame::NoFrame);

    openButton_ = placeControl<QPushButton>(bottomPanel_, QStringLiteral("openButton"), QRect(172, 40, 75, 25),
                                            QStringLiteral("Open"));
    openButton_->setEnabled(false);

    driveBox_ = placeControl<DriveComboBox>(bottomPanel_, QStringLiteral("driveBox"), QRect(138, 7, 145, 19));

    // The button and the drive box are children of the panel, so they get a tab chain of their
    // own.
    setTabChain({fileList_, folderList_, bottomPanel_});
    setTabChain({openButton_, driveBox_});

    // Drive, folder and file lists follow one another.
    fileList_->setDirectory(folderList_->directory());
    // The first folder is passed on by hand, because the signals that do this later are not
    // connected yet.
    driveBox_->setDirectory(folderList_->directory());
    Dialogs &dialogs = forms.dialogs();
    connectGuarded(dialogs, folderList_, &DirectoryList::directoryChanged, this, [this](const QString &folder) {
        fileList_->setDirectory(folder);
        driveBox_->setDirectory(folder);
    });
    // Only the folder list is told of a new drive; its directoryChanged signal then brings the
    // file list along.
    connectGuarded(dialogs, driveBox_, &DriveComboBox::driveChanged, this,
                   [this](const QString &folder) { folderList_->setDirectory(folder); });
    connectGuarded(dialogs, fileList_, &FileListBox::fileClicked, this, [this] { onFileClicked(); });
    connectGuarded(dialogs, openButton_, &QPushButton::clicked, this, [this] { onOpenClicked(); });
}

void OpenProjectWindow::onFileClicked() { openButton_->setEnabled(true); }

void OpenProjectWindow::onOpenClicked()
{
    // The folder comes from the folder list, not from the clicked file. If this raises, the window
    // stays open with Open still enabled.
    openProject(forms(), host_, existingProjectOpening(folderList_->directory()));
    close();
    forms().dialogs().information(this, QStringLiteral("Open your C file through the main menu."));
    // The next use has to start with a click on a make.bat again.
    openButton_->setEnabled(false);
}

} // namespace vantrel
