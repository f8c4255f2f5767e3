/*
 * Receives a coding through takeCoding, shows it in the inherited boxes and writes it to a file
 * the user chooses. takeCoding must come before Save, because onSaveClicked packs whatever the
 * boxes hold at that moment. Both Save and Cancel hide the window without emptying the boxes.
 */
#include "make_package_window.h"

#include "coding_package.h"

#include "platform/code_box.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/questions.h"
#include "platform/window_layout.h"
#include "storage/text_holder.h"

#include <QLineEdit>
#include <QPushButton>

namespace vantrel {

MakePackageWindow::MakePackageWindow(Forms &forms)
    : PackageWindow(forms, {QStringLiteral("MakePackageWindow"), QStringLiteral("Make a Coding Package"),
                            QSize(420, 303), FormBorder::Dialog, true})
{
    saveButton_ =
        placeControl<QPushButton>(this, QStringLiteral("saveButton"), QRect(256, 274, 75, 25), QStringLiteral("Save"));
    cancelButton_ = placeControl<QPushButton>(this, QStringLiteral("cancelButton"), QRect(334, 274, 75, 25),
                                              QStringLiteral("Cancel"));
    saveDialog = packageDialog(this);

    connectGuarded(forms.dialogs(), saveButton_, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    connectGuarded(forms.dialogs(), cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

void MakePackageWindow::onSaveClicked()
{
    // A name already taken goes back to the dialog unless the user agrees to replace that file.
    FileDialogResult chosen;
    // Two ways lead out of the loop: cancelling, which returns before anything is written, and a
    // path that mayReplaceFile accepts.
    do {
        chosen = forms().dialogs().saveFile(saveDialog);
        if (!chosen.accepted())
            return;
    } while (!mayReplaceFile(forms().dialogs(), this, chosen.path));
    // If the write throws, hide() is not reached, so the window stays open with the coding still
    // in its boxes.
    writePackage(chosen.path, package(), this);
    hide();
}

void MakePackageWindow::onCancelClicked() { hide(); }

void MakePackageWindow::takeCoding(const QString &name, const QStringList &codeLines,
                                   const QStringList &descriptionLines)
{
    TextBox(codeBox_, TextBoxKind::Code).assignLines(codeLines);
    TextBox(descriptionBox_, TextBoxKind::RtfDescription).assignLines(descriptionLines);
    nameField_->setText(name);
}

} // namespace vantrel
