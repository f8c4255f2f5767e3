/*
 * Converts between a CodingPackage and the three display boxes, and supplies the file dialog
 * request that the derived windows keep. package() and showPackage() are each other's reverse, so
 * a change to how one treats a field must be made in the other too.
 */
#include "package_window.h"

#include "coding_package.h"

#include "platform/code_box.h"
#include "platform/forms.h"
#include "platform/window_layout.h"
#include "storage/text_holder.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace vantrel {

PackageWindow::PackageWindow(Forms &forms, const FormStyle &style) : Form(forms, style)
{
    // The user only looks at a package's values: they come from the remove window or a file.
    nameField_ = placeControl<QLineEdit>(this, QStringLiteral("nameField"), QRect(0, 8, 417, 21));
    codeBox_ = placeControl<CodeBox>(this, QStringLiteral("codeBox"), QRect(1, 34, 416, 111), CodeLanguage::C);
    descriptionBox_ = placeControl<QPlainTextEdit>(this, QStringLiteral("descriptionBox"), QRect(1, 154, 416, 111));
    for (QWidget *box : {static_cast<QWidget *>(nameField_), static_cast<QWidget *>(codeBox_),
                         static_cast<QWidget *>(descriptionBox_)})
        disableReadably(box);
}

CodingPackage PackageWindow::package() const
{
    // The code leaves as the box's UTF-8 bytes and the description as separate lines, the same
    // forms showPackage takes in.
    return {nameField_->text(), codeBox_->heldUtf8(), TextBox(descriptionBox_, TextBoxKind::Code).lines()};
}

void PackageWindow::showPackage(const CodingPackage &package)
{
    nameField_->setText(package.name);
    // replaceUtf8 lifts a read-only state for the change and puts it back, and it empties the undo
    // history, so nothing of the previous package can be undone into view.
    codeBox_->replaceUtf8(package.code);
    TextBox(descriptionBox_, TextBoxKind::Code).assignLines(package.descriptionLines);
}

FileDialogRequest packageDialog(QWidget *window)
{
    FileDialogRequest request;
    request.parent = window;
    request.filter = QStringLiteral("Pre Coding Package (*.pcp)");
    request.defaultSuffix = QStringLiteral("pcp");
    return request;
}

} // namespace vantrel
