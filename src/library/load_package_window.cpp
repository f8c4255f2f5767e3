/*
 * Lets the user pick a package file, look at its coding in the boxes inherited from PackageWindow,
 * and pass it on to AddCodingWindow. The Load button runs onLoadClicked, which asks for a path and
 * leaves the reading to loadPackage. Add starts disabled, is enabled by a successful read and is
 * disabled again once the coding has been handed over.
 */
#include "load_package_window.h"

#include "add_coding_window.h"
#include "coding_package.h"

#include "platform/code_box.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"
#include "storage/text_holder.h"
#include "storage/window_placement.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrel {

LoadPackageWindow::LoadPackageWindow(Forms &forms)
    : PackageWindow(forms, {QStringLiteral("LoadPackageWindow"), QStringLiteral("Load Precoding Package"),
                            QSize(419, 312), FormBorder::Dialog, true})
{
    loadButton_ =
        placeControl<QPushButton>(this, QStringLiteral("loadButton"), QRect(4, 280, 75, 25), QStringLiteral("Load"));
    addButton_ =
        placeControl<QPushButton>(this, QStringLiteral("addButton"), QRect(256, 280, 75, 25), QStringLiteral("Add"));
    addButton_->setEnabled(false);
    cancelButton_ = placeControl<QPushButton>(this, QStringLiteral("cancelButton"), QRect(336, 280, 75, 25),
                                              QStringLiteral("Cancel"));
    openDialog = packageDialog(this);

    connectGuarded(forms.dialogs(), loadButton_, &QPushButton::clicked, this, [this] { onLoadClicked(); });
    connectGuarded(forms.dialogs(), addButton_, &QPushButton::clicked, this, [this] { onAddClicked(); });
    connectGuarded(forms.dialogs(), cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

void LoadPackageWindow::onLoadClicked()
{
    const FileDialogResult chosen = forms().dialogs().openFile(openDialog);
    if (!chosen.accepted())
        return;
    loadPackage(chosen.path);
}

void LoadPackageWindow::loadPackage(const QString &path)
{
    // Reading comes before any change to the window, so the throw below leaves the boxes and the
    // Add button as they were.
    const std::optional<PackageFile> read = readPackage(path);
    if (!read)
        throw Error(QStringLiteral("\"%1\" is not a coding package").arg(path));
    addButton_->setEnabled(true);
    if (!read->coding)
        return;
    // A loaded package moves this window to where the package window stood, in its own state.
    restorePlacement(read->file, packageSection(), this, PlacementOptions(PlacementState) | PlacementPosition);
    showPackage(*read->coding);
}

void LoadPackageWindow::onAddClicked()
{
    // The boxes are where this window keeps the loaded coding, so it is handed over before
    // showPackage({}) empties them.
    forms().window<AddCodingWindow>().takeCoding(nameField_->text(), TextBox(codeBox_, TextBoxKind::Code).lines(),
                                                 TextBox(descriptionBox_, TextBoxKind::RtfDescription).text());
    hide();
    // With the boxes about to be emptied, Add has nothing to hand over until the next loadPackage.
    addButton_->setEnabled(false);
    showPackage({});
}

void LoadPackageWindow::onCancelClicked() { hide(); }

} // namespace vantrel
