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

TForm8::TForm8(Forms &forms, ProjectHost &host)
    : Form(forms, {QStringLiteral("TForm8"), QStringLiteral("OpenFile"), QSize(420, 302), FormBorder::Dialog, false}),
      host_(host)
{
    FileListBox1 = placeControl<FileListBox>(this, QStringLiteral("FileListBox1"), QRect(256, 0, 164, 232));
    FileListBox1->setMask(QStringLiteral("make.bat"));

    Dir1 = placeControl<DirectoryList>(this, QStringLiteral("Dir1"), QRect(0, 0, 257, 232));

    Panel1 = placeControl<QFrame>(this, QStringLiteral("Panel1"), QRect(0, 232, 420, 70));
    Panel1->setFrameStyle(QFrame::NoFrame);

    Button1 =
        placeControl<QPushButton>(Panel1, QStringLiteral("Button1"), QRect(172, 40, 75, 25), QStringLiteral("Open"));
    Button1->setEnabled(false);

    DriveComboBox1 = placeControl<DriveComboBox>(Panel1, QStringLiteral("DriveComboBox1"), QRect(138, 7, 145, 19));

    setTabChain({FileListBox1, Dir1, Panel1});
    setTabChain({Button1, DriveComboBox1});

    // Drive, folder and file lists follow one another.
    FileListBox1->setDirectory(Dir1->directory());
    DriveComboBox1->setDirectory(Dir1->directory());
    Dialogs &dialogs = forms.dialogs();
    connectGuarded(dialogs, Dir1, &DirectoryList::directoryChanged, this, [this](const QString &folder) {
        FileListBox1->setDirectory(folder);
        DriveComboBox1->setDirectory(folder);
    });
    connectGuarded(dialogs, DriveComboBox1, &DriveComboBox::driveChanged, this,
                   [this](const QString &folder) { Dir1->setDirectory(folder); });
    connectGuarded(dialogs, FileListBox1, &FileListBox::fileClicked, this, [this] { FileListBox1Click(); });
    connectGuarded(dialogs, Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm8::FileListBox1Click() { Button1->setEnabled(true); }

void TForm8::Button1Click()
{
    openProject(forms(), host_, existingProjectOpening(Dir1->directory()));
    close();
    forms().dialogs().information(this, QStringLiteral("Open your C file through the main menu."));
    Button1->setEnabled(false);
}

} // namespace vantrel
