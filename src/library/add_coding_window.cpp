/*
 * Builds the form for entering a coding and passes what was typed to the library's catalogue. Text
 * arrives by typing or through takeCoding(), and both ways end in the same fields, which
 * onSaveClicked() reads afresh. Saving runs in a fixed order: the name is checked, the list and
 * folder are settled, a replacement is confirmed, and only then is saveCoding() called, so
 * stopping at an earlier step writes nothing.
 */
#include "add_coding_window.h"

#include "coding_catalog.h"
#include "coding_files.h"
#include "coding_library.h"
#include "coding_saving.h"
#include "coding_types.h"
#include "load_package_window.h"

#include "platform/code_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"
#include "storage/text_holder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrel {

// Each rectangle is relative to the control's parent, so moving a group box moves its contents
// with it. Every pointer member is set here, and the handlers rely on that without checking for
// null.
AddCodingWindow::AddCodingWindow(Forms &forms, CodingLibrary &library)
    : Form(forms, {QStringLiteral("AddCodingWindow"), QStringLiteral("Add Pre Coding"), QSize(427, 393),
                   FormBorder::Dialog, true}),
      library_(library)
{
    // The blanks put the note to the right of the name field, on the group box's top edge.
    frame_ = placeControl<QGroupBox>(this, QStringLiteral("frame"), QRect(0, 0, 427, 393),
                                     QStringLiteral("Name of Coding") + QString(34, u' ') +
                                         QStringLiteral("NOTE: DO NOT USE THE SAME NAME TWICE"));
    nameField_ = placeControl<QLineEdit>(frame_, QStringLiteral("nameField"), QRect(16, 16, 121, 21));

    codeGroup_ = placeControl<QGroupBox>(frame_, QStringLiteral("codeGroup"), QRect(8, 56, 417, 201),
                                         QStringLiteral("Add Your Coding Here"));
    // The commands group ends at y 89 in the frame, covering the top 33 pixels of the code group,
    // which starts at 56. The code box begins 40 down, at y 96, and so stays clear of it.
    codeBox_ = placeControl<CodeBox>(codeGroup_, QStringLiteral("codeBox"), QRect(8, 40, 401, 153), CodeLanguage::C);

    // Created after codeGroup_ so that it is drawn over its top.
    commandsGroup_ = placeControl<QGroupBox>(frame_, QStringLiteral("commandsGroup"), QRect(144, 16, 273, 73),
                                             QStringLiteral("Finishing Options"));
    saveButton_ = placeControl<QPushButton>(commandsGroup_, QStringLiteral("saveButton"), QRect(7, 16, 66, 25),
                                            QStringLiteral("&Save"));
    closeButton_ = placeControl<QPushButton>(commandsGroup_, QStringLiteral("closeButton"), QRect(79, 16, 66, 25),
                                             QStringLiteral("&Close"));
    typeLabel_ = fittedLabel(commandsGroup_, QStringLiteral("typeLabel"), QStringLiteral("Select Coding Type:"),
                             QRect(12, 52, 96, 13));
    typeBox_ = placeControl<QComboBox>(commandsGroup_, QStringLiteral("typeBox"), QRect(112, 48, 153, 21));
    setUpTypeBox(typeBox_);
    installGroup_ = placeControl<QGroupBox>(commandsGroup_, QStringLiteral("installGroup"), QRect(152, 0, 113, 49),
                                            QStringLiteral("Install from package"));
    installButton_ = placeControl<QPushButton>(installGroup_, QStringLiteral("installButton"), QRect(16, 16, 75, 25),
                                               QStringLiteral("Install"));

    descriptionGroup_ = placeControl<QGroupBox>(frame_, QStringLiteral("descriptionGroup"), QRect(8, 264, 417, 121),
                                                QStringLiteral("Info about this coding"));
    descriptionBox_ =
        placeControl<QPlainTextEdit>(descriptionGroup_, QStringLiteral("descriptionBox"), QRect(8, 16, 401, 97));
    drawGroupBoxes(frame_);
    fitGroupBoxCaption(frame_);

    // The order differs from the order of creation: focus goes from the name through the commands
    // group before it reaches the code and description. The call must follow the creation of all
    // seven controls.
    setTabChain({nameField_, saveButton_, closeButton_, typeBox_, installButton_, codeBox_, descriptionBox_});

    Dialogs &dialogs = forms.dialogs();
    // onSaveClicked() reports a bad name by throwing, so the buttons are connected through
    // connectGuarded, which is given the dialogs, rather than by a plain connect.
    connectGuarded(dialogs, saveButton_, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    connectGuarded(dialogs, closeButton_, &QPushButton::clicked, this, [this] { onCloseClicked(); });
    connectGuarded(dialogs, installButton_, &QPushButton::clicked, this, [this] { onInstallClicked(); });
}

void AddCodingWindow::onSaveClicked()
{
    const QString name = nameField_->text();
    // Checked first, because the name goes on to the existence check and the save; the fields keep
    // their text for correction.
    if (const QString problem = codingNameProblem(name); !problem.isEmpty())
        throw Error(problem);

    // A chosen entry gives the list; the folder is the text shown, even when the user changed it.
    const int position = typeBox_->currentIndex();
    // With no valid entry chosen, such as index -1, both the list and the folder fall back to the
    // custom type, and text typed in the box is not used.
    const bool chosen = isCodingTypePosition(position);
    const CodingPlace place{chosen ? position : CustomPosition,
                            chosen ? typeBox_->currentText() : codingTypeName(CustomPosition)};
    CodingCatalog &catalog = library_.catalog();
    if (codingExists(catalog, place, name)) {
        const Answer answer = forms().dialogs().message(
            this, QStringLiteral("A coding named \"%1\" already exists in \"%2\". Replace it?").arg(name, place.folder),
            confirmationCaption(), MessageButtons::YesNo, MessageIcon::Question);
        // Any answer but Yes leaves the stored coding and the typed text as they were.
        if (answer != Answer::Yes)
            return;
    }
    // Typed text goes in the kit's code page; one that cannot be is asked about.
    saveCoding(catalog, place, name, TextBox(codeBox_, TextBoxKind::Code),
               TextBox(descriptionBox_, TextBoxKind::PlainText), forms().dialogs());
}

// Hiding does not clear the fields, so unsaved text is still there if this same window is shown
// again.
void AddCodingWindow::onCloseClicked() { hide(); }

// Shown non-modally, so this window stays usable while the package window is open.
void AddCodingWindow::onInstallClicked() { Forms::showNonModal(&forms().window<LoadPackageWindow>()); }

// Replaces whatever the three fields held, without asking. The chosen type is left alone, and
// nothing is stored until the user saves.
void AddCodingWindow::takeCoding(const QString &name, const QStringList &codeLines, const QString &description)
{
    nameField_->setText(name);
    TextBox(codeBox_, TextBoxKind::Code).assignLines(codeLines);
    TextBox(descriptionBox_, TextBoxKind::PlainText).setText(description);
}

} // namespace vantrel
