#include "package_window.h"

#include "platform/code_box.h"
#include "platform/forms.h"
#include "platform/window_layout.h"
#include "storage/form_storage.h"
#include "storage/ini_file.h"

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

    FormStorage1 = new TFormStorage(this, forms.dialogs());
    FormStorage1->setActive(false);
    FormStorage1->IniSection = QStringLiteral("i will kill you for looking inside this file");
    FormStorage1->StoredProps = {QStringLiteral("RichEdit1.Lines"), QStringLiteral("RichEdit2.Lines"),
                                 QStringLiteral("Edit1.Text")};
}

FileDialogRequest packageDialog(QWidget *window)
{
    FileDialogRequest request;
    request.parent = window;
    request.filter = QStringLiteral("Pre Coding Package (*.pcp)");
    request.defaultSuffix = QStringLiteral("pcp");
    return request;
}

PackageContents packageContents(const QString &path, const QString &section)
{
    const IniFile file = IniFile::read(path);
    PackageContents contents;
    contents.holdsPackage = file.value(section, u"Edit1_Text").has_value() ||
                            file.hasSection(QString(section + QStringLiteral(".RichEdit1_Lines"))) ||
                            file.hasSection(QString(section + QStringLiteral(".RichEdit2_Lines")));
    contents.formVersion = numberValue(file.value(section, u"FormVersion"));
    return contents;
}

} // namespace vantrel
