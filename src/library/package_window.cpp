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
    Edit1 = placeControl<QLineEdit>(this, QStringLiteral("Edit1"), QRect(0, 8, 417, 21));
    RichEdit1 = placeControl<CodeBox>(this, QStringLiteral("RichEdit1"), QRect(1, 34, 416, 111), CodeLanguage::C);
    RichEdit2 = placeControl<QPlainTextEdit>(this, QStringLiteral("RichEdit2"), QRect(1, 154, 416, 111));
    for (QWidget *box :
         {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(RichEdit1), static_cast<QWidget *>(RichEdit2)})
        disableReadably(box);
}

CodingPackage PackageWindow::package() const
{
    return {Edit1->text(), RichEdit1->heldUtf8(), TextBox(RichEdit2, TextBoxKind::RichPlain).lines()};
}

void PackageWindow::showPackage(const CodingPackage &package)
{
    Edit1->setText(package.name);
    if (package.code.isEmpty())
        RichEdit1->clear();
    else
        RichEdit1->replaceUtf8(package.code);
    TextBox(RichEdit2, TextBoxKind::RichPlain).assignLines(package.descriptionLines);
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
