#include "new_project_window.h"

#include "program_info_window.h"
#include "project_host.h"
#include "project_opening.h"

#include "platform/directory_edit.h"
#include "platform/errors.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"
#include "storage/project.h"
#include "storage/text_holder.h"
#include "storage/window_state_store.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrel {

namespace {
// File-format keys of the settings file, kept byte for byte since files already written hold them:
// the section of this window and the key its projects folder is written under ("DirectoryEdit1_Text").
const QString ProjectsFolderSection = QStringLiteral("Projectdirectory");
const QString ProjectsFolderKey = QStringLiteral("DirectoryEdit1");
} // namespace

NewProjectWindow::NewProjectWindow(Forms &forms, ProjectHost &host)
    : Form(forms, {QStringLiteral("NewProjectWindow"), QStringLiteral("Setup a new project"), QSize(270, 117),
                   FormBorder::Dialog, true}),
      host_(host)
{
    projectsFolderField_ = placeControl<DirectoryEdit>(this, QStringLiteral("projectsFolderField"),
                                                       QRect(41, 8, 185, 21), forms.dialogs());
    projectsFolderField_->setText(QStringLiteral("Select your Projects Directory"));

    createButton_ = placeControl<QPushButton>(this, QStringLiteral("createButton"), QRect(94, 88, 75, 25),
                                              QStringLiteral("Create"));

    // The two record fields lie under the project name, which is made last so that it covers them.
    makeFilePathField_ = placeControl<QLineEdit>(this, QStringLiteral("makeFilePathField"), QRect(72, 56, 121, 21),
                                                 QStringLiteral("makeFilePathField"));
    saveFolderField_ = placeControl<QLineEdit>(this, QStringLiteral("saveFolderField"), QRect(72, 56, 121, 21));
    projectNameField_ = placeControl<QLineEdit>(this, QStringLiteral("projectNameField"), QRect(73, 56, 121, 21),
                                                QStringLiteral("New Project"));

    makeFileBox_ = placeControl<QPlainTextEdit>(this, QStringLiteral("makeFileBox"), QRect(43, 121, 185, 40));
    makeFileBox_->hide();
    TextBox(makeFileBox_, TextBoxKind::Code)
        .assignLines({QStringLiteral("@echo off"), QStringLiteral("vmake new -p2 %1")});

    projectNameLabel_ =
        fittedLabel(this, QStringLiteral("projectNameLabel"),
                    QStringLiteral("What directory do you want to make under this directory"), QRect(2, 40, 263, 13));

    // The record fields and the make.bat box are views out of sight: Tab passes them by.
    for (QWidget *view : {static_cast<QWidget *>(makeFilePathField_), static_cast<QWidget *>(saveFolderField_),
                          static_cast<QWidget *>(makeFileBox_)})
        view->setFocusPolicy(Qt::NoFocus);
    setTabChain({projectsFolderField_, createButton_, projectNameField_});
    saveFolderField_->setText(host.project().saveFolder());
    connect(&host.project(), &Project::saveFolderChanged, saveFolderField_, &QLineEdit::setText);

    stateStore_ = new WindowStateStore(this, forms.dialogs());
    stateStore_->fileName = settingsFileName();
    stateStore_->section = ProjectsFolderSection;
    stateStore_->storedTexts = {{ProjectsFolderKey, projectsFolderField_}};
    stateStore_->placementOptions = {};
    stateStore_->setActive(true);
    preventResize(this);

    Dialogs &dialogs = forms.dialogs();
    connectGuarded(dialogs, projectsFolderField_, &DirectoryEdit::afterDialog, this,
                   [this] { onProjectsFolderChosen(); });
    connectGuarded(dialogs, createButton_, &QPushButton::clicked, this, [this] { onCreateClicked(); });
}

QString NewProjectWindow::projectFolder() const
{
    return projectsFolderField_->text() + u'/' + projectNameField_->text();
}

QString NewProjectWindow::whatToDoWithoutFolder() const
{
    if (!QFileInfo(projectsFolderField_->text()).isDir())
        return QStringLiteral("Choose the folder for your projects with the button beside the field, then press "
                              "Create again.");
    return QStringLiteral("Check the project's name and that you may make folders in %1, then press Create again.")
        .arg(projectsFolderField_->text());
}

void NewProjectWindow::onProjectsFolderChosen() { createButton_->setEnabled(true); }

void NewProjectWindow::onCreateClicked()
{
    const QString folder = projectFolder();
    // A folder that exists already or whose parent is missing is passed over; the change of
    // working folder below reports a project folder that is not there.
    QDir().mkdir(folder);
    QDir().mkdir(folder + QStringLiteral("/src"));
    QDir().mkdir(folder + QStringLiteral("/res"));
    QDir().mkdir(folder + QStringLiteral("/tmp"));
    const QString makeBat = folder + QStringLiteral("/make.bat");
    makeFilePathField_->setText(makeBat);
    if (!QFileInfo(folder).isDir())
        throw folderNotFound(folder, whatToDoWithoutFolder());
    ProjectOpening opening;
    opening.workingFolder = folder;
    // make.bat is written once the working folder is the project's: a relative path counts from there.
    opening.inWorkingFolder = [this, makeBat] { TextBox(makeFileBox_, TextBoxKind::Code).save(makeBat); };
    opening.saveFolder = folder + QStringLiteral("/src");
    opening.makeFolder = folder;
    opening.projectFolder = folder;
    openProject(forms(), host_, opening);
    close();
    Forms::showNonModal(&forms().window<ProgramInfoWindow>());
    createButton_->setEnabled(false);
}

} // namespace vantrel
