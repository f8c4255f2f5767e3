#include "new_project_window.h"

#include "program_info_window.h"
#include "project_opening.h"

#include "platform/directory_edit.h"
#include "platform/errors.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"
#include "storage/form_storage.h"
#include "storage/text_holder.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrel {

TForm5::TForm5(Forms &forms, ProjectHost &host)
    : Form(forms, {QStringLiteral("TForm5"), QStringLiteral("Setup a new project"), QSize(270, 117), FormBorder::Dialog,
                   true}),
      host_(host)
{
    DirectoryEdit1 =
        placeControl<DirectoryEdit>(this, QStringLiteral("DirectoryEdit1"), QRect(41, 8, 185, 21), forms.dialogs());
    DirectoryEdit1->setText(QStringLiteral("Select your Projects Directory"));

    Button1 =
        placeControl<QPushButton>(this, QStringLiteral("Button1"), QRect(94, 88, 75, 25), QStringLiteral("Create"));

    // The two record fields lie under the project name, which is made last so that it covers them.
    Edit2 = placeControl<QLineEdit>(this, QStringLiteral("Edit2"), QRect(72, 56, 121, 21), QStringLiteral("Edit2"));
    SaveDir = placeControl<QLineEdit>(this, QStringLiteral("SaveDir"), QRect(72, 56, 121, 21));
    Edit1 =
        placeControl<QLineEdit>(this, QStringLiteral("Edit1"), QRect(73, 56, 121, 21), QStringLiteral("New Project"));

    RichEdit1 = placeControl<QPlainTextEdit>(this, QStringLiteral("RichEdit1"), QRect(43, 121, 185, 40));
    RichEdit1->hide();
    TextBox(RichEdit1, TextBoxKind::RichPlain)
        .assignLines({QStringLiteral("@echo off"), QStringLiteral("vmake new -p2 %1")});

    Label1 =
        fittedLabel(this, QStringLiteral("Label1"),
                    QStringLiteral("What directory do you want to make under this directory"), QRect(2, 40, 263, 13));

    setTabChain({DirectoryEdit1, Button1, Edit1, Edit2, SaveDir, RichEdit1});

    FormStorage1 = new TFormStorage(this, forms.dialogs());
    FormStorage1->IniFileName = settingsFileName();
    FormStorage1->IniSection = QStringLiteral("Projectdirectory");
    FormStorage1->StoredProps = {QStringLiteral("DirectoryEdit1.Text")};
    FormStorage1->Options = {};
    FormStorage1->setActive(true);
    preventResize(this);

    Dialogs &dialogs = forms.dialogs();
    connectGuarded(dialogs, DirectoryEdit1, &DirectoryEdit::afterDialog, this, [this] { DirectoryEdit1AfterDialog(); });
    connectGuarded(dialogs, Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

QString TForm5::projectFolder() const { return DirectoryEdit1->text() + u'/' + Edit1->text(); }

QString TForm5::saveFolder() const { return SaveDir->text(); }

void TForm5::setSaveFolder(const QString &folder) { SaveDir->setText(folder); }

QString TForm5::whatToDoWithoutFolder() const
{
    if (!QFileInfo(DirectoryEdit1->text()).isDir())
        return QStringLiteral("Choose the folder for your projects with the button beside the field, then press "
                              "Create again.");
    return QStringLiteral("Check the project's name and that you may make folders in %1, then press Create again.")
        .arg(DirectoryEdit1->text());
}

void TForm5::DirectoryEdit1AfterDialog() { Button1->setEnabled(true); }

void TForm5::Button1Click()
{
    const QString folder = projectFolder();
    // A folder that exists already or whose parent is missing is passed over; the change of
    // working folder below reports a project folder that is not there.
    QDir().mkdir(folder);
    QDir().mkdir(folder + QStringLiteral("/src"));
    QDir().mkdir(folder + QStringLiteral("/res"));
    QDir().mkdir(folder + QStringLiteral("/tmp"));
    Edit2->setText(folder + QStringLiteral("/make.bat"));
    if (!QFileInfo(folder).isDir())
        throw folderNotFound(folder, whatToDoWithoutFolder());
    ProjectOpening opening;
    opening.workingFolder = folder;
    // make.bat is written once the working folder is the project's: a relative path counts from there.
    opening.inWorkingFolder = [this] { TextBox(RichEdit1, TextBoxKind::RichPlain).save(Edit2->text()); };
    opening.saveFolder = folder + QStringLiteral("/src");
    opening.makeFolder = folder;
    openProject(forms(), host_, opening);
    close();
    Forms::showNonModal(&forms().window<TForm4>());
    Button1->setEnabled(false);
}

} // namespace vantrel
