/*
 * Collects the details of a handheld program and writes them into the project named in the "Setup
 * a new project" window. Compile appends the fields as a block of lines to a read-only preview and
 * enables Save. Save asks before replacing files, writes the preview and the makefile, opens the
 * project for editing, writes an empty Filer.list and then resets the form. The preview is the
 * only source of root.inf, so fields changed after Compile do not reach the file.
 */
#include "program_info_window.h"

#include "makefile_template.h"
#include "new_project_window.h"
#include "project_opening.h"

#include "platform/code_box.h"
#include "platform/filtered_edit.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"
#include "storage/file_io.h"
#include "storage/text_holder.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrel {

namespace {

constexpr int RootInfWidth = 257;
constexpr int MakefileHeight = 201;

// The letters in both cases and the ten digits; a space is not among them, as the label beside the
// field says.
const QString ProgramNameChars = QStringLiteral("qazxswedcvfrtgbnhyujmkiolpQAZXSWEDCVFRTGBNHYUJMKIOLP1234567890");

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
              LabelWrap wrap = LabelWrap::None)
{
    return fittedLabel(parent, QString::fromLatin1(name), text, geometry, wrap);
}

} // namespace

ProgramInfoWindow::ProgramInfoWindow(Forms &forms, ProjectHost &host)
    : Form(forms, {QStringLiteral("ProgramInfoWindow"), QStringLiteral("Setup root.inf"), QSize(600, 509),
                   FormBorder::Sizeable, true}),
      host_(host)
{
    rootInfBox_ = placeControl<QPlainTextEdit>(this, QStringLiteral("rootInfBox"), QRect(343, 0, RootInfWidth, 308));
    rootInfBox_->setReadOnly(true);
    rootInfBox_->setLineWrapMode(QPlainTextEdit::NoWrap);

    programTypeBox_ = placeControl<QComboBox>(this, QStringLiteral("programTypeBox"), QRect(112, 8, 97, 21));
    programTypeBox_->setEditable(true);
    // Text typed by the user is not added to the list as a new entry.
    programTypeBox_->setInsertPolicy(QComboBox::NoInsert);
    programTypeBox_->addItems({QStringLiteral("root"), QStringLiteral("application"), QStringLiteral("game")});
    // "root" shows, but nothing is chosen until the user picks an entry.
    programTypeBox_->setCurrentIndex(-1);
    // Must come after setCurrentIndex(-1), which empties the edit text. Setting the text leaves
    // the index at -1, and that is what onCompileClicked() tests.
    programTypeBox_->setEditText(QStringLiteral("root"));

    desktopNameField_ = placeControl<QLineEdit>(this, QStringLiteral("desktopNameField"), QRect(208, 48, 121, 21));
    programNameField_ = placeControl<FilteredEdit>(this, QStringLiteral("programNameField"), QRect(208, 88, 121, 21));
    programNameField_->setValidChars(ProgramNameChars);
    versionField_ = placeControl<QLineEdit>(this, QStringLiteral("versionField"), QRect(208, 128, 121, 21));
    systemVersionField_ = placeControl<QLineEdit>(this, QStringLiteral("systemVersionField"), QRect(208, 168, 121, 21));
    copyrightField_ = placeControl<QLineEdit>(this, QStringLiteral("copyrightField"), QRect(104, 208, 225, 21));
    compileButton_ = placeControl<QPushButton>(this, QStringLiteral("compileButton"), QRect(176, 240, 75, 25),
                                               QStringLiteral("Compile"));
    saveButton_ =
        placeControl<QPushButton>(this, QStringLiteral("saveButton"), QRect(256, 240, 75, 25), QStringLiteral("Save"));
    // There is nothing to write until Compile has put a block into the preview.
    saveButton_->setEnabled(false);

    makefileBox_ = placeControl<CodeBox>(this, QStringLiteral("makefileBox"), QRect(0, 308, 600, MakefileHeight),
                                         CodeLanguage::Makefile);
    makefileBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Filled only here: a save does not reset this box, so the user's changes to the makefile are
    // still there for the next project.
    TextBox(makefileBox_, TextBoxKind::Code).assignLines(makefileTemplate());

    label(this, "programTypeLabel", QStringLiteral("Select Program Type:"), QRect(8, 16, 102, 13));
    label(this, "desktopNameLabel", QStringLiteral("Type the name to appear on Desktop:"), QRect(24, 48, 180, 13));
    label(this, "programNameLabel", QStringLiteral("Type the Actual Program name:\n(No Spaces)"),
          QRect(48, 88, 149, 26));
    label(this, "versionLabel", QStringLiteral("Type Program Version eg: 1.1.23:"), QRect(40, 128, 158, 13));
    label(this, "systemVersionLabel", QStringLiteral("Type Minimum CYOS Version EG: 1.2.53:"), QRect(0, 168, 195, 13));
    label(this, "copyrightLabel", QStringLiteral("Copyright Info here:"), QRect(0, 208, 92, 13));
    QLabel *note =
        label(this, "makefileNote",
              QStringLiteral("The box below contains the Scripts for your program, You MUST edit them and set them "
                             "up to compile the program correctly"),
              QRect(0, 272, 329, 33), LabelWrap::Words);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    setTabChain({rootInfBox_, programTypeBox_, desktopNameField_, programNameField_, versionField_, systemVersionField_,
                 copyrightField_, compileButton_, saveButton_, makefileBox_});

    Dialogs &dialogs = forms.dialogs();
    connectGuarded(dialogs, compileButton_, &QPushButton::clicked, this, [this] { onCompileClicked(); });
    connectGuarded(dialogs, saveButton_, &QPushButton::clicked, this, [this] { onSaveClicked(); });
}

void ProgramInfoWindow::resizeEvent(QResizeEvent *event)
{
    // The makefile box keeps to the bottom edge, the root.inf box to the right edge above it.
    const int bottomTop = height() - MakefileHeight;
    makefileBox_->setGeometry(0, bottomTop, width(), MakefileHeight);
    // Only the width of the makefile box and the height of the root.inf box follow the window. At
    // 800 by 600 the split lies at 600 - 201 = 399: the makefile box is 800 by 201 below it, the
    // root.inf box 257 by 399 starting at x = 543.
    rootInfBox_->setGeometry(width() - RootInfWidth, 0, RootInfWidth, bottomTop);
    Form::resizeEvent(event);
}

void ProgramInfoWindow::onCompileClicked()
{
    // The box shows "root" from the start, so the text cannot tell whether the user chose it; the
    // index can.
    if (programTypeBox_->currentIndex() < 0) {
        forms().dialogs().information(this,
                                      QStringLiteral("Cannot Continue!, You Havent Selected your Root Information"));
        return;
    }
    const QString empty;
    TextBox rootInf(rootInfBox_, TextBoxKind::Code);
    for (const QString &line :
         {programTypeBox_->currentText(), desktopNameField_->text(), programNameField_->text(), empty, empty, empty,
          empty, versionField_->text(), systemVersionField_->text(), copyrightField_->text()})
        rootInf.add(line);
    saveButton_->setEnabled(true);
}

bool ProgramInfoWindow::mayReplaceProjectFiles(const QString &projectFolder)
{
    // Gathers the names of the files a save would overwrite, so that one question covers them
    // together.
    QStringList found;
    for (const QString &name : {QStringLiteral("makefile"), QStringLiteral("res/root.inf")})
        if (QFileInfo::exists(projectFolder + u'/' + name))
            found << name;
    // The size is 0 for a missing file as well as for an empty one. Neither holds anything to
    // lose, and an empty one is what a save itself leaves behind.
    if (QFileInfo(projectFolder + QStringLiteral("/res/Filer.list")).size() > 0)
        found << QStringLiteral("res/Filer.list");
    if (found.isEmpty())
        return true;
    // Both values go into a single arg() call, so a "%2" inside the folder's name is not taken for
    // the second place.
    const QString question = QStringLiteral("The project %1 already has %2. Replace them?")
                                 .arg(projectFolder, found.join(QStringLiteral(", ")));
    return forms().dialogs().message(this, question, confirmationCaption(), MessageButtons::YesNo,
                                     MessageIcon::Question) == Answer::Yes;
}

void ProgramInfoWindow::onSaveClicked()
{
    // Read from the fields of the other window at the moment of the save, not from the open
    // project: a name changed there in the meantime changes where the files go.
    const QString folder = forms().window<NewProjectWindow>().projectFolder();
    if (!mayReplaceProjectFiles(folder))
        return;
    TextBox rootInf(rootInfBox_, TextBoxKind::Code);
    // These two writes come before close(), so an error in either leaves the window open with its
    // fields and preview untouched.
    rootInf.save(folder + QStringLiteral("/res/root.inf"));
    TextBox(makefileBox_, TextBoxKind::Code).save(folder + QStringLiteral("/makefile"));
    close();
    ProjectOpening opening;
    // No folder is set in this opening, so openProject() leaves the project's folders as they are
    // and only switches on the C editor and the "Open a C File" item.
    opening.enableEditor = true;
    opening.enableOpenCFile = true;
    openProject(forms(), host_, opening);
    // Replaces whatever list was there; mayReplaceProjectFiles() has asked about one that was not
    // empty.
    writeFileOrRaise(folder + QStringLiteral("/res/Filer.list"), QByteArray());
    // Only now that every file is written: a failed write leaves what the user typed to save again.
    for (QLineEdit *edit : {desktopNameField_, static_cast<QLineEdit *>(programNameField_), versionField_,
                            systemVersionField_, copyrightField_})
        edit->clear();
    saveButton_->setEnabled(false);
    // Without this the next Compile would add its block below the one already saved.
    rootInf.clear();
}

} // namespace vantrel
